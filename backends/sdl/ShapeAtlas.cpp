#include "backends/sdl/ShapeAtlas.h"

#include <algorithm>

namespace sdl {

// On the lowest shelf it fits, unless that wastes more than half its height and a new shelf can
// be opened under the others.
std::optional<SDL_Rect> ShapeAtlas::add(int w, int h, const std::vector<std::uint32_t>& pixels) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) return std::nullopt;
    if (!texture_) {
        texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side_, side_));
        if (!texture_) return std::nullopt;
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);  // a stretched white stays white
    }
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.h >= h && shelf.x + w <= side_ && (!best || shelf.h < best->h)) best = &shelf;
    const int bottom = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().h;
    if ((!best || best->h > 2 * h) && bottom + h <= side_) {
        shelves_.push_back({bottom, h, 0});
        best = &shelves_.back();
    }
    if (!best) return std::nullopt;
    const SDL_Rect at{best->x, best->y, w, h};
    best->x += w;
    SDL_UpdateTexture(texture_.get(), &at, pixels.data(), w * 4);
    return at;
}

void ShapeAtlas::empty(bool larger) {
    texture_.reset();
    shelves_.clear();
    if (larger) side_ = std::min(side_ * 2, kLargestSide);
}

}  // namespace sdl
