#include "backends/sdl/Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sdl {

namespace {

std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

std::uint32_t channel(std::uint32_t p, int shift) {
    return (p >> shift) & 0xFF;
}

void premultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (std::uint32_t* p = row(s, y); p < row(s, y) + s->w; ++p) {
            const std::uint32_t a = channel(*p, 24);
            *p = a << 24 | (channel(*p, 16) * a / 255) << 16 | (channel(*p, 8) * a / 255) << 8 |
                 channel(*p, 0) * a / 255;
        }
}

void unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (std::uint32_t* p = row(s, y); p < row(s, y) + s->w; ++p) {
            const std::uint32_t a = channel(*p, 24);
            if (a == 0) continue;
            const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, c * 255 / a); };
            *p = a << 24 | un(channel(*p, 16)) << 16 | un(channel(*p, 8)) << 8 | un(channel(*p, 0));
        }
}

SurfacePtr halve(SDL_Surface* src) {
    SurfacePtr dst = NewSurface(std::max(1, src->w / 2), std::max(1, src->h / 2), src->format->format);
    for (int y = 0; y < dst->h; ++y) {
        const std::uint32_t* a = row(src, std::min(2 * y, src->h - 1));
        const std::uint32_t* b = row(src, std::min(2 * y + 1, src->h - 1));
        std::uint32_t* out = row(dst.get(), y);
        for (int x = 0; x < dst->w; ++x) {
            const int x0 = std::min(2 * x, src->w - 1), x1 = std::min(2 * x + 1, src->w - 1);
            std::uint32_t p = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t sum = channel(a[x0], shift) + channel(a[x1], shift) +
                                          channel(b[x0], shift) + channel(b[x1], shift);
                p |= ((sum + 2) / 4) << shift;
            }
            out[x] = p;
        }
    }
    return dst;
}

}  // namespace

SurfacePtr NewSurface(int w, int h, Uint32 format) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, format));
    if (s) SDL_FillRect(s.get(), nullptr, 0);
    return s;
}

SurfacePtr ScaleSmooth(SurfacePtr src, int w, int h) {
    // Every step works on each channel alone, so any layout with alpha in the top byte (a PNG's
    // RGBA) is scaled where it lies, without a full-size copy; only the small result is converted.
    if (src && (src->format->BytesPerPixel != 4 || src->format->Amask != 0xFF000000u))
        src.reset(SDL_ConvertSurfaceFormat(src.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!src) return nullptr;
    const Uint32 format = src->format->format;
    SurfacePtr out = NewSurface(w, h, format);
    if (!out) return out;
    premultiply(src.get());
    while (src->w >= 2 * w && src->h >= 2 * h) src = halve(src.get());
    SDL_SoftStretchLinear(src.get(), nullptr, out.get(), nullptr);
    src.reset();
    unpremultiply(out.get());
    if (format != SDL_PIXELFORMAT_ARGB8888)
        out.reset(SDL_ConvertSurfaceFormat(out.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return out;
}

float CircleCoverage(float dx, float dy, float radius) {
    return std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

void RoundCorners(SDL_Surface* surface, int radius) {
    radius = std::min({radius, surface->w / 2, surface->h / 2});
    for (int y = 0; y < surface->h; ++y) {
        const int cy = y < radius ? radius : y >= surface->h - radius ? surface->h - radius : -1;
        if (cy < 0) continue;
        std::uint32_t* p = row(surface, y);
        for (int x = 0; x < surface->w; ++x) {
            const int cx = x < radius ? radius : x >= surface->w - radius ? surface->w - radius : -1;
            if (cx < 0) continue;
            const float cover = CircleCoverage(x + 0.5f - cx, y + 0.5f - cy, static_cast<float>(radius));
            const auto a = static_cast<std::uint32_t>(std::lround(channel(p[x], 24) * cover));
            p[x] = (p[x] & 0x00FFFFFF) | a << 24;
        }
    }
}

}  // namespace sdl
