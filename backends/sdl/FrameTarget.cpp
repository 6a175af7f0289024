#include "backends/sdl/FrameTarget.h"

#include <cmath>

namespace sdl {

namespace {

enum class Call : std::uint8_t { Clip, NoClip, Copy, Fill, Geometry };

}  // namespace

void FrameTarget::beginFingerprint() {
    mode_ = Mode::Fingerprint;
    hash_ = kFnvOffset;
}

std::uint64_t FrameTarget::endFingerprint() {
    mode_ = Mode::Replay;
    return hash_;
}

std::uint64_t Fnv1a(const void* bytes, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

void FrameTarget::mix(const void* bytes, std::size_t size) {
    hash_ = Fnv1a(bytes, size, hash_);
}

void FrameTarget::clip(const SDL_Rect* rect) {
    if (drawing()) {
        SDL_RenderSetClipRect(renderer_, rect);
        return;
    }
    mix(rect ? Call::Clip : Call::NoClip);
    if (rect) mix(*rect);
}

void FrameTarget::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, engine::Color tint) {
    if (drawing()) {
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(renderer_, texture, src, &dst);
        return;
    }
    // A texture's pixels never change while it lives, so its address stands for them.
    mix(Call::Copy);
    mix(texture);
    mix(src ? *src : SDL_Rect{-1, -1, -1, -1});
    mix(dst);
    mix(tint);
}

void FrameTarget::fill(const SDL_Rect& rect, engine::Color color) {
    if (drawing()) {
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    mix(Call::Fill);
    mix(rect);
    mix(color);
}

void FrameTarget::geometry(const SDL_Vertex* vertices, int count, SDL_BlendMode blend) {
    if (drawing()) {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, nullptr, vertices, count, nullptr, 0);
        return;
    }
    mix(Call::Geometry);
    mix(blend);
    // To the half pixel the software rasterizer works in: finer moves change no pixel there
    // (and under a pixel with GL).
    for (int i = 0; i < count; ++i) {
        const SDL_Vertex& v = vertices[i];
        const std::int32_t at[2] = {static_cast<std::int32_t>(std::floor(v.position.x * 2)),
                                    static_cast<std::int32_t>(std::floor(v.position.y * 2))};
        mix(at);
        mix(v.color);
    }
}

}  // namespace sdl
