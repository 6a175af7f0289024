#include "backends/sdl/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sdl {

namespace {

enum class Call : std::uint8_t { Copy, Fill, Triangle };

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{a.x, a.y, 0, 0};
    SDL_IntersectRect(&a, &b, &out);
    return out;
}

}  // namespace

std::uint64_t HashBytes(const void* bytes, std::size_t size, std::uint64_t hash) {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ (word * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        hash ^= hash >> 29;
    };
    for (; size >= 8; p += 8, size -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        mix(word);
    }
    if (size > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, size);
        mix(word ^ (std::uint64_t{size} << 56));
    }
    return hash;
}

void FrameTarget::beginRecord() {
    mode_ = Mode::Record;
    recorded_.clear();
}

// The calls both records start and end with draw the same in the same order; a pixel that
// none of the calls in between touches, in either record, sees the same calls. In between,
// records of one length are compared call by call, at the same places.
std::optional<SDL_Rect> FrameTarget::endRecord(const SDL_Rect& screen) {
    mode_ = Mode::Replay;
    if (shown_.empty()) return screen;
    const auto same = [](const Entry& a, const Entry& b) { return a.hash == b.hash; };
    const std::size_t shorter = std::min(recorded_.size(), shown_.size());
    std::size_t head = 0, tail = 0;
    while (head < shorter && same(recorded_[head], shown_[head])) ++head;
    while (tail < shorter - head && same(recorded_[recorded_.size() - 1 - tail], shown_[shown_.size() - 1 - tail]))
        ++tail;
    const std::size_t now = recorded_.size() - tail, before = shown_.size() - tail;
    SDL_Rect damage{0, 0, 0, 0};
    for (std::size_t i = head; i < std::max(now, before); ++i) {
        const bool both = i < now && i < before;
        if (both && now == before && same(recorded_[i], shown_[i])) continue;
        if (i < now) damage = unite(damage, recorded_[i].bounds);
        if (i < before) damage = unite(damage, shown_[i].bounds);
    }
    damage = intersect(damage, screen);
    if (damage.w <= 0 || damage.h <= 0) return std::nullopt;
    return damage;
}

template <class... Parts>
void FrameTarget::record(const SDL_Rect& bounds, const Parts&... parts) {
    std::uint64_t hash = kHashStart;
    ((hash = HashBytes(&parts, sizeof parts, hash)), ...);
    const SDL_Rect clip = clip_.value_or(SDL_Rect{0, 0, 0, 0});
    hash = HashBytes(&clip, sizeof clip, hash);
    recorded_.push_back({hash, clip_ ? intersect(bounds, *clip_) : bounds});
}

void FrameTarget::scissor(const std::optional<SDL_Rect>& rect) {
    scissor_ = rect;
    applyClip();
}

FrameTarget::Unscissored::Unscissored(FrameTarget& target) : target_(target), scissor_(target.scissor_) {
    target_.scissor(std::nullopt);
}

FrameTarget::Unscissored::~Unscissored() {
    target_.scissor(scissor_);
}

void FrameTarget::applyClip() {
    blocked_ = false;
    if (!drawing()) return;
    if (!clip_ && !scissor_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = clip_ && scissor_ ? intersect(*clip_, *scissor_) : clip_ ? *clip_ : *scissor_;
    blocked_ = rect.w <= 0 || rect.h <= 0;
    if (!blocked_) SDL_RenderSetClipRect(renderer_, &rect);
}

void FrameTarget::clip(const SDL_Rect* rect) {
    clip_ = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
    applyClip();
}

void FrameTarget::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, engine::Color tint) {
    if (drawing()) {
        if (blocked_) return;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(renderer_, texture, src, &dst);
        return;
    }
    // A texture's pixels never change while it lives, so its address stands for them.
    record(dst, Call::Copy, texture, src ? *src : SDL_Rect{-1, -1, -1, -1}, dst, tint);
}

void FrameTarget::fill(const SDL_Rect& rect, engine::Color color) {
    if (drawing()) {
        if (blocked_) return;
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    record(rect, Call::Fill, rect, color);
}

void FrameTarget::geometry(const SDL_Vertex* vertices, int count, SDL_BlendMode blend) {
    if (drawing()) {
        if (blocked_) return;
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, nullptr, vertices, count, nullptr, 0);
        return;
    }
    for (int i = 0; i + 2 < count; i += 3) {
        // To the whole pixel, where SDL's software rasterizer puts vertices: moves within one
        // change no pixel there (and less than a pixel with GL).
        std::int32_t at[6];
        SDL_Color colors[3];
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[i + k];
            at[2 * k] = static_cast<std::int32_t>(std::floor(v.position.x));
            at[2 * k + 1] = static_cast<std::int32_t>(std::floor(v.position.y));
            colors[k] = v.color;
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        // A pixel wider each way than what the rasterizer may touch.
        const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
        const SDL_Rect bounds{left, top, static_cast<int>(std::ceil(x1)) + 2 - left,
                              static_cast<int>(std::ceil(y1)) + 2 - top};
        record(bounds, Call::Triangle, blend, at, colors);
    }
}

}  // namespace sdl
