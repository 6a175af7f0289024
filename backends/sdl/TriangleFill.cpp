#include "backends/sdl/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sdl {

namespace {

struct Point {
    float x, y;
};

// An edge as seen from its upper end, so two triangles sharing it work out the same crossings
// to the bit and leave no gap between them.
struct Edge {
    float x, y, slope;
    Edge(Point a, Point b) {
        if (b.y < a.y) std::swap(a, b);
        x = a.x, y = a.y, slope = b.y > a.y ? (b.x - a.x) / (b.y - a.y) : 0;
    }
    float at(float row) const { return x + (row - y) * slope; }
};

// The first pixel whose centre lies at or after v.
int firstCentreFrom(float v) {
    const float c = std::clamp(v - 0.5f, -1e8f, 1e8f);  // corners far outside the window stay ints
    const int i = static_cast<int>(c);
    return i + (static_cast<float>(i) < c);
}

void fill(SDL_Surface& surface, const SDL_Rect& clip, Point p[3], std::uint32_t colour) {
    if (p[1].y < p[0].y) std::swap(p[0], p[1]);
    if (p[2].y < p[1].y) std::swap(p[1], p[2]);
    if (p[1].y < p[0].y) std::swap(p[0], p[1]);
    // The long edge runs top to bottom; the middle corner decides which side it is on.
    const float side = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (side == 0) return;  // no area
    const Edge along(p[0], p[2]), upper(p[0], p[1]), lower(p[1], p[2]);
    const int top = std::max(firstCentreFrom(p[0].y), clip.y);
    const int middle = std::clamp(firstCentreFrom(p[1].y), top, clip.y + clip.h);
    const int bottom = std::min(firstCentreFrom(p[2].y), clip.y + clip.h);
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    const auto rows = [&](int from, int to, const Edge& bend) {
        for (int y = from; y < to; ++y) {
            const float centre = static_cast<float>(y) + 0.5f;
            const float a = along.at(centre), b = bend.at(centre);
            const int left = std::max(firstCentreFrom(side < 0 ? b : a), clip.x);
            const int right = std::min(firstCentreFrom(side < 0 ? a : b), clip.x + clip.w);
            if (left >= right) continue;
            auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
            std::fill(row + left, row + right, colour);
        }
    };
    rows(top, middle, upper);
    rows(middle, bottom, lower);
}

}  // namespace

bool FillTriangles(SDL_Surface& surface, const SDL_Rect& clip, const SDL_Vertex* vertices, int count) {
    if (surface.format->BytesPerPixel != 4) return false;
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Color& c = vertices[i].color;
        for (int k = 1; k < 3; ++k) {
            const SDL_Color& o = vertices[i + k].color;
            if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) return false;
        }
    }
    SDL_Rect inside{};
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    if (!SDL_IntersectRect(&clip, &whole, &inside)) return true;
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    for (int i = 0; i + 2 < count; i += 3) {
        // SDL's software renderer cuts corners to the whole pixel too.
        Point p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = {std::trunc(vertices[i + k].position.x), std::trunc(vertices[i + k].position.y)};
        const SDL_Color& c = vertices[i].color;
        fill(surface, inside, p, SDL_MapRGB(surface.format, c.r, c.g, c.b));
    }
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

}  // namespace sdl
