// Many small pictures side by side in one texture, packed in shelves: a GL driver draws a run
// of copies from one texture, with one blend mode, in one call.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "backends/sdl/SdlHandles.h"

namespace sdl {

class ShapeAtlas {
public:
    explicit ShapeAtlas(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Where the w x h picture (ARGB, row after row) now is; nullopt when it does not fit.
    std::optional<SDL_Rect> add(int w, int h, const std::vector<std::uint32_t>& pixels);
    SDL_Texture* texture() const { return texture_.get(); }
    // Lets every picture go; larger: the next texture is twice as wide and high (up to the
    // largest), as this one was too small for the pictures asked for.
    void empty(bool larger);

private:
    static constexpr int kFirstSide = 512, kLargestSide = 4096;

    struct Shelf {
        int y, h, x;  // x: where its free part starts
    };

    SDL_Renderer* renderer_;
    TexturePtr texture_;
    int side_ = kFirstSide;
    std::vector<Shelf> shelves_;
};

}  // namespace sdl
