// Rounded rectangles, soft shadows and a star, drawn from small textures made once: corners
// are textures, straight parts are plain fills or unscaled copies, all on whole pixels.
#pragma once

#include <map>
#include <tuple>
#include <utility>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/SdlHandles.h"
#include "platform/Math.h"

namespace sdl {

class Shapes {
public:
    explicit Shapes(FrameTarget& target) : target_(target), renderer_(target.renderer()) {}

    // Anti-aliased corners of radius pixels (clamped to half the shorter side).
    void fillRounded(const SDL_Rect& rect, int radius, engine::Color color);
    // A soft shadow of rect dropped by drop pixels, blur pixels each way, drawn only where rect
    // does not cover it, so a translucent shape over it shows no dark band.
    void shadow(const SDL_Rect& rect, int radius, int blur, int drop);
    // A five-pointed star filling a square of size pixels at x, y.
    void star(int x, int y, int size, engine::Color color);

private:
    static constexpr int kBandRows = 64;
    static constexpr std::size_t kMaxBands = 32;
    static constexpr std::size_t kMaxCorners = 64;

    void fill(const SDL_Rect& rect, engine::Color color);
    template <class Map>
    void letGo(Map& textures);
    SDL_Texture* band(engine::Color color, int width);
    SDL_Texture* corner(int radius, engine::Color color);
    SDL_Texture* shadowCorner(int radius, int blur, int drop);
    SDL_Texture* shadowEdge(int blur, int length, bool vertical);

    FrameTarget& target_;
    SDL_Renderer* renderer_;  // makes the textures
    // By radius, colour and whether it is copied see-through: a texture always copied with the
    // same kind of modulation keeps SDL's blit set up for it, so changing a dot's alpha frame
    // by frame allocates nothing.
    std::map<std::tuple<int, Uint32, bool>, TexturePtr> corners_;
    std::map<std::tuple<int, int, int>, TexturePtr> shadowCorners_;
    std::map<std::pair<int, bool>, std::pair<int, TexturePtr>> shadowEdges_;  // by blur: length, texture
    std::map<std::pair<int, Uint32>, TexturePtr> stars_;
    std::map<Uint32, std::pair<int, TexturePtr>> bands_;  // by colour: width, texture
};

}  // namespace sdl
