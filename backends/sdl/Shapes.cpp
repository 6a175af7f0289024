#include "backends/sdl/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backends/sdl/Pixels.h"
#include "backends/sdl/RendererName.h"

namespace sdl {

namespace {

constexpr engine::Color kShadow{24, 18, 48, 46};

float smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

bool inside(const std::array<SDL_FPoint, 10>& polygon, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const SDL_FPoint a = polygon[i], b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The piece kept under key, made and kept when there is none.
template <class Map, class Make>
auto cached(Map& pieces, const typename Map::key_type& key, const Make& make) -> decltype(make()) {
    if (const auto it = pieces.find(key); it != pieces.end()) return it->second;
    const auto piece = make();
    if (piece) pieces.emplace(key, *piece);
    return piece;
}

}  // namespace

Shapes::Shapes(FrameTarget& target)
    : target_(target),
      software_(RendererIs(target.renderer(), "software")),
      atlas_(target.renderer()) {
    makeWhite();
}

Shapes::~Shapes() {
    target_.fillFrom(nullptr, {});
}

// A picture whose pixel (x, y) is color with alpha color.a * coverage(x + .5, y + .5).
template <class Coverage>
std::optional<Shapes::Piece> Shapes::paint(int w, int h, engine::Color color, const Coverage& coverage) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<std::uint32_t>(std::lround(color.a * coverage(x + 0.5f, y + 0.5f)));
            pixels[static_cast<std::size_t>(y) * w + x] =
                a << 24 | std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
        }
    if (software_) {
        TexturePtr texture(SDL_CreateTexture(target_.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!texture) return std::nullopt;
        SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        own_.push_back(std::move(texture));
        return Piece{own_.back().get(), {0, 0, w, h}};
    }
    std::optional<SDL_Rect> at = atlas_.add(w, h, pixels);
    if (!at) {
        letGo(true);
        at = atlas_.add(w, h, pixels);
    }
    if (!at) return std::nullopt;
    return Piece{atlas_.texture(), *at};
}

// Pieces made later take the places of those let go, and the frame on screen was matched by
// texture and place: it is drawn whole next.
void Shapes::letGo(bool full) {
    atlas_.empty(full);
    own_.clear();
    corners_.clear();
    shadowCorners_.clear();
    shadowEdges_.clear();
    stars_.clear();
    target_.forgetShown();
    makeWhite();
}

// The software renderer writes fills straight into the window's pixels.
void Shapes::makeWhite() {
    target_.fillFrom(nullptr, {});
    if (software_) return;
    const std::vector<std::uint32_t> white(4 * 4, 0xFFFFFFFF);
    // Its middle, so a stretched copy samples nothing around it.
    if (const auto at = atlas_.add(4, 4, white)) target_.fillFrom(atlas_.texture(), {at->x + 1, at->y + 1, 2, 2});
}

void Shapes::copy(const Piece& piece, const SDL_Rect& part, int x, int y, engine::Color tint) {
    if (part.w <= 0 || part.h <= 0) return;
    const SDL_Rect src{piece.at.x + part.x, piece.at.y + part.y, part.w, part.h};
    target_.copy(piece.texture, &src, {x, y, part.w, part.h}, tint);
}

// part of the piece, length long across (or down), in copies of at most the piece's length.
void Shapes::copyAlong(const Piece& piece, const SDL_Rect& part, int x, int y, int length, bool vertical) {
    const int step = vertical ? piece.at.h : piece.at.w;
    for (int done = 0; done < length; done += step) {
        const int n = std::min(step, length - done);
        copy(piece, vertical ? SDL_Rect{part.x, part.y, part.w, n} : SDL_Rect{part.x, part.y, n, part.h},
             vertical ? x : x + done, vertical ? y + done : y);
    }
}

void Shapes::fillRounded(const SDL_Rect& rect, int radius, engine::Color color) {
    if (rect.w <= 0 || rect.h <= 0 || color.a == 0) return;
    const int r = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
    if (r > 0) {
        // A dot is its corners. With GL a small shape is one copy of itself rather than seven
        // of its corners and fills, the same pixels; the software renderer blends the fills
        // straight, by another rounding than its copies'.
        const bool whole = (rect.w == 2 * r && rect.h == 2 * r) ||
                           (!software_ && rect.w <= kWholeSide && rect.h <= kWholeSide);
        const std::optional<Piece> c = whole ? rounded(rect.w, rect.h, r, color) : rounded(2 * r, 2 * r, r, color);
        if (!c) return;
        const engine::Color alpha{255, 255, 255, color.a};
        if (whole) {
            copy(*c, {0, 0, rect.w, rect.h}, rect.x, rect.y, alpha);
            return;
        }
        const int right = rect.x + rect.w - r, bottom = rect.y + rect.h - r;
        copy(*c, {0, 0, r, r}, rect.x, rect.y, alpha);
        copy(*c, {r, 0, r, r}, right, rect.y, alpha);
        copy(*c, {0, r, r, r}, rect.x, bottom, alpha);
        copy(*c, {r, r, r, r}, right, bottom, alpha);
        fill({rect.x + r, rect.y, rect.w - 2 * r, r}, color);
        fill({rect.x + r, bottom, rect.w - 2 * r, r}, color);
    }
    fill({rect.x, rect.y + r, rect.w, rect.h - 2 * r}, color);
}

void Shapes::fill(const SDL_Rect& rect, engine::Color color) {
    if (rect.w <= 0 || rect.h <= 0) return;
    // A see-through one is blended straight into the window's pixels where it can be.
    if (color.a == 255 || !target_.blendFill(rect, color)) target_.fill(rect, color);
}

void Shapes::shadow(const SDL_Rect& rect, int radius, int blur, int drop) {
    const int r = std::clamp(radius, 0, std::min(rect.w, rect.h) / 2);
    const int b = std::min(blur, r);
    const int d = std::clamp(drop, 0, b);
    if (b <= 0) return;
    const int corner = r + b;  // the straight edges fade over 2b, half of it outside rect
    const SDL_Rect o{rect.x - b, rect.y - b + d, rect.w + 2 * b, rect.h + 2 * b};
    // Each piece is used before the next is asked for: making one may let the others go.
    if (const std::optional<Piece> c = shadowCorner(r, b, d)) {
        const int right = o.x + o.w - corner, bottom = o.y + o.h - corner;
        copy(*c, {0, 0, corner, corner}, o.x, o.y);
        copy(*c, {corner, 0, corner, corner}, right, o.y);
        copy(*c, {0, corner, corner, corner}, o.x, bottom);
        copy(*c, {corner, corner, corner, corner}, right, bottom);
    }
    const int across = o.w - 2 * corner, down = o.h - 2 * corner;
    if (const std::optional<Piece> h = shadowEdge(b, false)) {
        copyAlong(*h, {0, 0, 0, b - d}, o.x + corner, o.y, across, false);
        copyAlong(*h, {0, 3 * b - d, 0, b + d}, o.x + corner, rect.y + rect.h, across, false);
    }
    if (const std::optional<Piece> v = shadowEdge(b, true)) {
        copyAlong(*v, {0, 0, b, 0}, o.x, o.y + corner, down, true);
        copyAlong(*v, {3 * b, 0, b, 0}, rect.x + rect.w, o.y + corner, down, true);
    }
}

void Shapes::star(int x, int y, int size, engine::Color color) {
    if (size <= 0) return;
    const Uint32 packed = Uint32{color.r} << 24 | Uint32{color.g} << 16 | Uint32{color.b} << 8 | color.a;
    const std::optional<Piece> piece = cached(stars_, {size, packed}, [&] {
        std::array<SDL_FPoint, 10> points;
        const float outer = size * 0.5f, inner = outer * 0.48f;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const float angle = static_cast<float>(i) * 3.14159265f / 5.0f;
            const float r = i % 2 ? inner : outer;
            points[i] = {outer + r * std::sin(angle), outer * 1.06f - r * std::cos(angle)};
        }
        // 4 x 4 samples a pixel.
        return paint(size, size, color, [&points](float px, float py) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(points, px - 0.375f + sx * 0.25f, py - 0.375f + sy * 0.25f);
            return hits / 16.0f;
        });
    });
    if (piece) copy(*piece, {0, 0, size, size}, x, y);
}

// In the shape's own colour: SDL blends an unmodulated copy several times faster than a
// colour-modulated one, and a shape's colours are few (the palette, pressed or not).
std::optional<Shapes::Piece> Shapes::rounded(int w, int h, int radius, engine::Color color) {
    if (corners_.size() > kMaxCorners) letGo(false);  // colours change only with shading or dimming
    const Uint32 rgb = Uint32{color.r} << 16 | Uint32{color.g} << 8 | color.b;
    const bool modulated = color.a != 255 && software_;
    return cached(corners_, {w, h, radius, rgb, modulated}, [&] {
        const float r = static_cast<float>(radius), right = static_cast<float>(w - radius),
                    bottom = static_cast<float>(h - radius);
        return paint(w, h, {color.r, color.g, color.b, 255}, [=](float x, float y) {
            if ((x >= r && x <= right) || (y >= r && y <= bottom)) return 1.0f;  // as its fills
            return CircleCoverage(x - (x < r ? r : right), y - (y < r ? r : bottom), r);
        });
    });
}

// The four corners of the shadow of a 2r x 2r shape, less what the shape (raised by drop over
// its shadow) covers.
std::optional<Shapes::Piece> Shapes::shadowCorner(int radius, int blur, int drop) {
    return cached(shadowCorners_, {radius, blur, drop}, [&] {
        const float r = static_cast<float>(radius), b = static_cast<float>(blur), R = r + b;
        const float shapeY = R - drop;  // the shape's corner centres
        const auto covered = [=](float x, float y) {
            if (y < shapeY || y >= R) return CircleCoverage(x - R, y - shapeY, r);
            return std::clamp(std::min(x - b, 2 * R - b - x) + 0.5f, 0.0f, 1.0f);  // its straight sides
        };
        return paint(2 * (radius + blur), 2 * (radius + blur), kShadow, [=](float x, float y) {
            return smoothstep((R - std::hypot(x - R, y - R)) / (2 * b)) * (1 - covered(x, y));
        });
    });
}

// Outer edge first: top then bottom (or left then right) in one piece.
std::optional<Shapes::Piece> Shapes::shadowEdge(int blur, bool vertical) {
    return cached(shadowEdges_, {blur, vertical}, [&] {
        const float falloff = 2.0f * blur;
        const auto profile = [blur, falloff](float depth) {
            return smoothstep((depth < 2 * blur ? depth : 4 * blur - depth) / falloff);
        };
        return vertical ? paint(4 * blur, kEdgeLength / 2, kShadow, [&](float x, float) { return profile(x); })
                        : paint(kEdgeLength, 4 * blur, kShadow, [&](float, float y) { return profile(y); });
    });
}

}  // namespace sdl
