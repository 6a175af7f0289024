#include "backends/sdl/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/sdl/Pixels.h"

namespace sdl {

namespace {

constexpr engine::Color kShadow{24, 18, 48, 46};

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A texture of w x h whose pixel (x, y) is color with alpha color.a * coverage(x + .5, y + .5).
template <class Coverage>
TexturePtr paint(SDL_Renderer* renderer, int w, int h, engine::Color color, const Coverage& coverage) {
    SurfacePtr surface = NewSurface(w, h);
    if (!surface) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint32_t>(std::lround(color.a * coverage(x + 0.5f, y + 0.5f)));
            row[x] = a << 24 | std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void copy(FrameTarget& target, SDL_Texture* texture, SDL_Rect src, int x, int y,
          engine::Color tint = {255, 255, 255, 255}) {
    if (src.w <= 0 || src.h <= 0) return;
    target.copy(texture, &src, {x, y, src.w, src.h}, tint);
}

bool inside(const std::array<SDL_FPoint, 10>& polygon, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const SDL_FPoint a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

// A texture made later may take a freed one's address, and the frame on screen was matched by
// addresses: it is drawn whole next.
template <class Map>
void Shapes::letGo(Map& textures) {
    textures.clear();
    target_.forgetShown();
}

void Shapes::fillRounded(const SDL_Rect& rect, int radius, engine::Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    const int r = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
    if (r > 0) {
        SDL_Texture* c = corner(r, color);
        const engine::Color alpha{255, 255, 255, color.a};
        if (rect.w == 2 * r && rect.h == 2 * r) {  // a dot: the corners make it whole
            copy(target_, c, {0, 0, 2 * r, 2 * r}, rect.x, rect.y, alpha);
            return;
        }
        const int right = rect.x + rect.w - r, bottom = rect.y + rect.h - r;
        copy(target_, c, {0, 0, r, r}, rect.x, rect.y, alpha);
        copy(target_, c, {r, 0, r, r}, right, rect.y, alpha);
        copy(target_, c, {0, r, r, r}, rect.x, bottom, alpha);
        copy(target_, c, {r, r, r, r}, right, bottom, alpha);
        fill({rect.x + r, rect.y, rect.w - 2 * r, r}, color);
        fill({rect.x + r, bottom, rect.w - 2 * r, r}, color);
    }
    fill({rect.x, rect.y + r, rect.w, rect.h - 2 * r}, color);
}

// A see-through fill is copied from a band of its colour under an alpha modulation: SDL's
// software renderer blends a filled rectangle one channel at a time (1.7 ms for a window of
// 540 x 960), a copy of an opaque texture four times faster.
void Shapes::fill(const SDL_Rect& rect, engine::Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    SDL_Texture* band = color.a == 255 ? nullptr : this->band(color, rect.w);
    if (!band) {
        target_.fill(rect, color);
        return;
    }
    if (target_.blendFill(rect, color)) return;  // the same pixels, straight into the window's
    for (int y = 0; y < rect.h; y += kBandRows)
        copy(target_, band, {0, 0, rect.w, std::min(kBandRows, rect.h - y)}, rect.x, rect.y + y,
             {255, 255, 255, color.a});
}

void Shapes::shadow(const SDL_Rect& rect, int radius, int blur, int drop) {
    const int r = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
    const int b = std::min(blur, r);
    const int d = std::clamp(drop, 0, b);
    if (b <= 0) return;
    const int corner = r + b;  // the straight edges fade over 2b, half of it outside rect
    const SDL_Rect o{rect.x - b, rect.y - b + d, rect.w + 2 * b, rect.h + 2 * b};
    SDL_Texture* c = shadowCorner(r, b, d);
    const int right = o.x + o.w - corner, bottom = o.y + o.h - corner;
    copy(target_, c, {0, 0, corner, corner}, o.x, o.y);
    copy(target_, c, {corner, 0, corner, corner}, right, o.y);
    copy(target_, c, {0, corner, corner, corner}, o.x, bottom);
    copy(target_, c, {corner, corner, corner, corner}, right, bottom);
    const int across = o.w - 2 * corner, down = o.h - 2 * corner;
    SDL_Texture* h = shadowEdge(b, across, false);
    SDL_Texture* v = shadowEdge(b, down, true);
    copy(target_, h, {0, 0, across, b - d}, o.x + corner, o.y);
    copy(target_, h, {0, 3 * b - d, across, b + d}, o.x + corner, rect.y + rect.h);
    copy(target_, v, {0, 0, b, down}, o.x, o.y + corner);
    copy(target_, v, {3 * b, 0, b, down}, rect.x + rect.w, o.y + corner);
}

void Shapes::star(int x, int y, int size, engine::Color color) {
    if (size <= 0) return;
    const Uint32 packed = Uint32{color.r} << 24 | Uint32{color.g} << 16 | Uint32{color.b} << 8 | color.a;
    TexturePtr& texture = stars_[{size, packed}];
    if (!texture) {
        std::array<SDL_FPoint, 10> points;
        const float outer = size * 0.5f, inner = outer * 0.48f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
            const float r = i % 2 ? inner : outer;
            points[i] = {outer + r * std::sin(angle), outer * 1.06f - r * std::cos(angle)};
        }
        // 4 x 4 samples a pixel.
        texture = paint(renderer_, size, size, color, [&points](float px, float py) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(points, px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f);
            return hits / 16.0f;
        });
    }
    copy(target_, texture.get(), {0, 0, size, size}, x, y);
}

// In the shape's own colour: SDL blends an unmodulated copy several times faster than a
// colour-modulated one, and a shape's colours are few (the palette, pressed or not).
SDL_Texture* Shapes::corner(int radius, engine::Color color) {
    if (corners_.size() > kMaxCorners) letGo(corners_);
    const Uint32 rgb = Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b;
    TexturePtr& texture = corners_[{radius, rgb, color.a != 255}];
    if (!texture) {
        const float r = static_cast<float>(radius);
        texture = paint(renderer_, 2 * radius, 2 * radius, {color.r, color.g, color.b, 255},
                        [r](float x, float y) { return CircleCoverage(x - r, y - r, r); });
    }
    return texture.get();
}

// The four corners of the shadow of a 2r x 2r shape, less what the shape (raised by drop over
// its shadow) covers.
SDL_Texture* Shapes::shadowCorner(int radius, int blur, int drop) {
    TexturePtr& texture = shadowCorners_[{radius, blur, drop}];
    if (!texture) {
        const float r = static_cast<float>(radius), b = static_cast<float>(blur), R = r + b;
        const float shapeY = R - drop;  // the shape's corner centres
        const auto covered = [=](float x, float y) {
            if (y < shapeY || y >= R) return CircleCoverage(x - R, y - shapeY, r);
            return std::clamp(std::min(x - b, 2 * R - b - x) + 0.5f, 0.0f, 1.0f);  // its straight sides
        };
        texture = paint(renderer_, 2 * (radius + blur), 2 * (radius + blur), kShadow, [=](float x, float y) {
            return smoothstep((R - std::hypot(x - R, y - R)) / (2 * b)) * (1 - covered(x, y));
        });
    }
    return texture.get();
}

SDL_Texture* Shapes::band(engine::Color color, int width) {
    if (bands_.size() > kMaxBands) letGo(bands_);  // colours change only with shading or dimming
    auto& [have, texture] = bands_[Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b];
    if (!texture || have < width) {
        have = std::max(width, 256);
        texture.reset(
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, have, kBandRows));
        if (!texture) return nullptr;
        const std::vector<Uint32> pixels(static_cast<std::size_t>(have) * kBandRows,
                                         Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b);
        SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), have * 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    return texture.get();
}

// Long enough for the longest edge asked for so far; edges are copied from it unscaled.
SDL_Texture* Shapes::shadowEdge(int blur, int length, bool vertical) {
    auto& [have, texture] = shadowEdges_[{blur, vertical}];
    if (!texture || have < length) {
        have = std::max(length, 256);
        const float falloff = 2.0f * blur;
        // Outer edge first: top then bottom (or left then right) in one texture.
        const auto profile = [blur, falloff](float depth) {
            return smoothstep((depth < 2 * blur ? depth : 4 * blur - depth) / falloff);
        };
        texture = vertical
                      ? paint(renderer_, 4 * blur, have, kShadow, [&](float x, float) { return profile(x); })
                      : paint(renderer_, have, 4 * blur, kShadow, [&](float, float y) { return profile(y); });
    }
    return texture.get();
}

}  // namespace sdl
