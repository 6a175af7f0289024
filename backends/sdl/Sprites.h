// Sprites from <assets>/<name>.png, each drawn from a copy made at the size it is shown, so
// frames copy it unscaled. Only these copies are kept: a new size (the window resized) reads
// the file again, so no full-size picture stays in memory.
#pragma once

#include <map>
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
    Sprites(SDL_Renderer* renderer, std::string assetsDir, engine::Log& log)
        : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(log) {}

    // The sprite at w x h pixels with corners rounded to radius; null when its file is
    // missing or damaged (one warning for each such sprite).
    SDL_Texture* get(const std::string& name, int w, int h, int radius);

private:
    SurfacePtr load(const std::string& name);

    template <class Name>
    struct Sized {
        Name name;
        int w, h, radius;
    };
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

    SDL_Renderer* renderer_;
    std::string assetsDir_;
    engine::Log& log_;
    std::set<std::string, std::less<>> missing_;
    std::map<Sized<std::string>, TexturePtr, Less> sized_;
};

}  // namespace sdl
