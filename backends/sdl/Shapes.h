// Rounded rectangles, soft shadows and a star, drawn from small pictures made once and kept
// side by side in an atlas: corners are pictures, straight parts are plain fills or unscaled
// copies, all on whole pixels.
#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/ShapeAtlas.h"
#include "platform/Math.h"

namespace sdl {

class Shapes {
public:
    explicit Shapes(FrameTarget& target);
    ~Shapes();
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;

    // Anti-aliased corners of radius pixels (clamped to half the shorter side).
    void fillRounded(const SDL_Rect& rect, int radius, engine::Color color);
    // A soft shadow of rect dropped by drop pixels, blur pixels each way, drawn only where rect
    // does not cover it, so a translucent shape over it shows no dark band.
    void shadow(const SDL_Rect& rect, int radius, int blur, int drop);
    // A five-pointed star filling a square of size pixels at x, y.
    void star(int x, int y, int size, engine::Color color);

private:
    // A picture: the texture it is in (the atlas, or its own) and where.
    struct Piece {
        SDL_Texture* texture;
        SDL_Rect at;
    };
    // Longer shadow edges are copied in parts (each one more copy); those down are half as
    // long, as a shelf as tall as the first atlas would take all of it.
    static constexpr int kEdgeLength = 512;
    static constexpr std::size_t kMaxCorners = 64;
    static constexpr int kWholeSide = 64;  // with GL, shapes no larger are one piece

    void fill(const SDL_Rect& rect, engine::Color color);
    template <class Coverage>
    std::optional<Piece> paint(int w, int h, engine::Color color, const Coverage& coverage);
    void letGo(bool full);
    void makeWhite();
    void copy(const Piece& piece, const SDL_Rect& part, int x, int y, engine::Color tint = {255, 255, 255, 255});
    void copyAlong(const Piece& piece, const SDL_Rect& part, int x, int y, int length, bool vertical);
    std::optional<Piece> rounded(int w, int h, int radius, engine::Color color);
    std::optional<Piece> shadowCorner(int radius, int blur, int drop);
    std::optional<Piece> shadowEdge(int blur, bool vertical);

    FrameTarget& target_;
    // With GL one atlas holds every picture and a white one the fills are tinted copies of,
    // so a panel is one draw call. SDL's software renderer has no draw calls to save: there
    // each picture is a texture of its own, as it sets a texture up for one kind of modulation
    // at a time (changing it allocates) and copies from a large one touch more memory pages.
    const bool software_;
    ShapeAtlas atlas_;
    std::vector<TexturePtr> own_;
    // Pictures are copied unmodulated but for a rounded shape (or its corners) when it is
    // see-through: by size, radius, colour and whether it is see-through.
    std::map<std::tuple<int, int, int, Uint32, bool>, Piece> corners_;
    std::map<std::tuple<int, int, int>, Piece> shadowCorners_;
    std::map<std::pair<int, bool>, Piece> shadowEdges_;  // by blur, across or down
    std::map<std::pair<int, Uint32>, Piece> stars_;
};

}  // namespace sdl
