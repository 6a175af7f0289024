// Sprites from <assets>/<name>.png, each drawn from a copy made at the size it is shown, so
// frames copy it unscaled. Only these copies are kept: a new size (the window resized) reads
// the file again, so no full-size picture stays in memory.
#pragma once

#include <deque>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "backends/sdl/SdlHandles.h"

namespace engine {
class Log;
}

namespace sdl {

class Sprites {
public:
    // onWorker: a copy not made yet is read and scaled on a worker thread, one at a time (the
    // window's first frame would otherwise spend longer on its sprites than a frame lasts).
    Sprites(SDL_Renderer* renderer, std::string assetsDir, engine::Log& log, bool onWorker = false)
        : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(log), onWorker_(onWorker) {}
    ~Sprites();
    Sprites(const Sprites&) = delete;
    Sprites& operator=(const Sprites&) = delete;

    // The sprite at w x h pixels with corners rounded to radius; null when its file is
    // missing or damaged (one warning for each such sprite), or while it is being made.
    SDL_Texture* get(const std::string& name, int w, int h, int radius);
    // A copy of name is being made: get gives it once update has taken it in.
    bool pending(std::string_view name) const;
    // Takes in the copy made last, if it is done: once a frame, before it is drawn, so the
    // frame's record and its drawing see the same sprites.
    // True when it let go of every copy made (too many sizes): a texture made later may take a
    // freed one's address, so the frame on screen, matched by addresses, must be drawn whole.
    bool update();
    bool busy() const { return job_.has_value(); }
    // Waits for every copy being made and takes it in.
    void finish();
    // Sprites whose files could not be read are read again when next asked for.
    void retryMissing() { missing_.clear(); }

private:
    template <class Name>
    struct Sized {
        Name name;
        int w, h, radius;
    };
    using Key = Sized<std::string>;
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const Sized<A>& a, const Sized<B>& b) const {
            return of(a) < of(b);
        }
        template <class N>
        static auto of(const Sized<N>& s) {
            return std::tuple<std::string_view, int, int, int>(s.name, s.w, s.h, s.radius);
        }
    };
    // A copy made off the renderer: the scaled pixels, or why the file could not be read.
    struct Made {
        SurfacePtr pixels;
        std::string unreadable;
        std::string fault;  // libpng's, in a file it read whole
    };
    struct Job {
        Key key;
        std::future<Made> made;
    };

    static Made make(const std::string& path, int w, int h, int radius);
    SDL_Texture* keep(const Key& key, Made made);
    void takeIn(bool wait);

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    engine::Log& log_;
    bool onWorker_;
    std::set<std::string, std::less<>> missing_;
    std::set<std::string, std::less<>> faulted_;  // warned of once
    std::map<Key, TexturePtr, Less> sized_;
    std::optional<Job> job_;
    std::deque<Key> queued_;
};

}  // namespace sdl
