// What happened since it was last taken, for the driver's snapshots: the last kKept entries,
// and how many older ones were let go, so a long run without a snapshot stays small.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Journal {
public:
    static constexpr std::size_t kKept = 10000;

    void push(T entry) {
        if (entries_.size() == kKept) {
            entries_.pop_front();
            ++dropped_;
        }
        entries_.push_back(std::move(entry));
    }
    // Oldest first; adds the number let go since the last take to dropped.
    std::vector<T> take(std::size_t& dropped) {
        dropped += std::exchange(dropped_, 0);
        std::vector<T> out(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
        entries_.clear();
        return out;
    }

private:
    std::deque<T> entries_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
