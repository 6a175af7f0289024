// Work made ahead on a worker thread, taken in on the main thread once it is done.
#pragma once

#include <chrono>
#include <future>

namespace sdl {

// A browser runs the game on one thread: there the work is done when it is taken in.
#ifdef __EMSCRIPTEN__
inline constexpr std::launch kWorker = std::launch::deferred;
#else
inline constexpr std::launch kWorker = std::launch::async;
#endif
inline constexpr bool kHasWorker = kWorker == std::launch::async;

template <class T>
bool Ready(const std::future<T>& job) {
    return job.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace sdl
