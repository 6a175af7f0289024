#include "backends/sdl/FrameTarget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "backends/sdl/RectFill.h"
#include "backends/sdl/TriangleFill.h"

namespace sdl {

namespace {

enum class Call : std::uint8_t { Copy, Fill, Triangle };

// SDL_UnionRect's result, without a call into the library: the damage is gathered from
// thousands of these when she moves.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{a.x, a.y, 0, 0};
    SDL_IntersectRect(&a, &b, &out);
    return out;
}

// The pixels the vertices' triangles may touch.
SDL_Rect reach(const SDL_Vertex* vertices, int count) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x), y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x), y1 = std::max(y1, vertices[i].position.y);
    }
    // A pixel wider each way than what a rasterizer may touch.
    const int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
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

namespace {

constexpr std::size_t kMostRects = 4;  // each is one more pass over the frame's calls
constexpr std::size_t kMostClusters = 8;  // while the damage is gathered
constexpr long kJoinSlack = 32 * 32;   // pixels drawn for nothing rather than one more pass
constexpr long kLeastCover = 64 * 64;  // smaller opaque calls hide too little to be worth asking

bool contains(const SDL_Rect& outer, const SDL_Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
}

long area(const SDL_Rect& r) {
    return static_cast<long>(r.w) * r.h;
}

// What of r the opaque cover leaves to see, where that is one rectangle; r otherwise.
SDL_Rect cut(const SDL_Rect& r, const SDL_Rect& cover) {
    int left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
    const int cl = cover.x, ct = cover.y, cr = cover.x + cover.w, cb = cover.y + cover.h;
    if (cl <= left && cr >= right) {  // across its whole width
        if (ct <= top && cb > top)
            top = std::min(cb, bottom);
        else if (ct < bottom && cb >= bottom)
            bottom = std::max(ct, top);
    }
    if (top < bottom && ct <= top && cb >= bottom) {  // down its whole height
        if (cl <= left && cr > left)
            left = std::min(cr, right);
        else if (cl < right && cr >= right)
            right = std::max(cl, left);
    }
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

// The calls both records start and end with draw the same in the same order. Between them,
// calls found in both in the same order draw the same too; a pixel that no other call of
// either record touches sees the same calls, and so does one that an opaque call found in both
// hides after every other call touching it.
std::span<const SDL_Rect> FrameTarget::endRecord(const SDL_Rect& screen) {
    mode_ = Mode::Replay;
    damage_.clear();
    if (shown_.empty()) {
        damage_.push_back(screen);
        return damage_;
    }
    const std::size_t shorter = std::min(recorded_.size(), shown_.size());
    std::size_t head = 0, tail = 0;
    while (head < shorter && recorded_[head].hash == shown_[head].hash) ++head;
    while (tail < shorter - head &&
           recorded_[recorded_.size() - 1 - tail].hash == shown_[shown_.size() - 1 - tail].hash)
        ++tail;
    const std::size_t now = recorded_.size() - tail, before = shown_.size() - tail;
    covers_.clear();
    for (std::size_t k = 0; k < tail; ++k) {
        const Entry& e = recorded_[recorded_.size() - 1 - k];
        if (e.opaque && area(e.bounds) >= kLeastCover)
            covers_.push_back({e.bounds, recorded_.size() - 1 - k, shown_.size() - 1 - k});
    }
    matchMiddle(head, now, before);
    for (std::size_t i = head; i < now; ++i)
        if (!matchedNow_[i - head]) addDamage(recorded_[i].bounds, i, true, screen);
    for (std::size_t j = head; j < before; ++j)
        if (!matchedBefore_[j - head]) addDamage(shown_[j].bounds, j, false, screen);
    while (damage_.size() > kMostRects) joinClosest();
    // Overlapping rectangles would draw their common pixels twice.
    for (std::size_t i = 0; i < damage_.size(); ++i)
        for (std::size_t j = i + 1; j < damage_.size(); ++j)
            if (SDL_HasIntersection(&damage_[i], &damage_[j])) {
                damage_[i] = unite(damage_[i], damage_[j]);
                damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(j));
                j = i;  // the grown one may meet those already passed
            }
    return damage_;
}

// Pairs calls between the common start and end that draw the same, keeping their order: each
// new call takes the first unpaired one after the last pair, or, in records of one length, the
// one at its place.
void FrameTarget::matchMiddle(std::size_t head, std::size_t now, std::size_t before) {
    matchedNow_.assign(now - head, false);
    matchedBefore_.assign(before - head, false);
    const auto pair = [&](std::size_t i, std::size_t j) {
        matchedNow_[i - head] = matchedBefore_[j - head] = true;
        const Entry& e = recorded_[i];
        if (e.opaque && area(e.bounds) >= kLeastCover) covers_.push_back({e.bounds, i, j});
    };
    // As many calls as before, as in most frames: call by call at the same places.
    if (now == before) {
        for (std::size_t i = head; i < now; ++i)
            if (recorded_[i].hash == shown_[i].hash) pair(i, i);
        return;
    }
    byHash_.clear();
    for (std::size_t j = head; j < before; ++j) byHash_.emplace_back(shown_[j].hash, j);
    std::sort(byHash_.begin(), byHash_.end());
    std::size_t next = head;
    for (std::size_t i = head; i < now; ++i) {
        const auto it =
            std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(recorded_[i].hash, next));
        if (it == byHash_.end() || it->first != recorded_[i].hash) continue;
        pair(i, it->second);
        next = it->second + 1;
    }
}

void FrameTarget::addDamage(SDL_Rect bounds, std::size_t index, bool recordedNow, const SDL_Rect& screen) {
    // What the first rectangle holds already would join it and leave it as it is, however the
    // covers cut it: most of a moving heroine's triangles.
    if (!damage_.empty() && contains(damage_.front(), bounds)) return;
    for (const Cover& c : covers_)
        if ((recordedNow ? c.now : c.before) > index) {
            bounds = cut(bounds, c.bounds);
            if (bounds.w <= 0 || bounds.h <= 0) return;
        }
    bounds = intersect(bounds, screen);
    if (bounds.w <= 0 || bounds.h <= 0) return;
    for (SDL_Rect& d : damage_) {
        const SDL_Rect both = unite(d, bounds);
        if (area(both) <= area(d) + area(bounds) + kJoinSlack) {
            d = both;
            return;
        }
    }
    if (damage_.size() == kMostClusters) joinClosest();
    damage_.push_back(bounds);
}

// Joins the two damage rectangles whose union covers the fewest pixels that neither does.
void FrameTarget::joinClosest() {
    std::size_t a = 0, b = 1;
    long least = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < damage_.size(); ++i)
        for (std::size_t j = i + 1; j < damage_.size(); ++j) {
            const long waste = area(unite(damage_[i], damage_[j])) - area(damage_[i]) - area(damage_[j]);
            if (waste < least) least = waste, a = i, b = j;
        }
    damage_[a] = unite(damage_[a], damage_[b]);
    damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(b));
}

template <class... Parts>
void FrameTarget::record(const SDL_Rect& bounds, bool opaque, const Parts&... parts) {
    std::uint64_t hash = kHashStart;
    ((hash = HashBytes(&parts, sizeof parts, hash)), ...);
    const SDL_Rect clip = clip_.value_or(SDL_Rect{0, 0, 0, 0});
    hash = HashBytes(&clip, sizeof clip, hash);
    recorded_.push_back({hash, clip_ ? intersect(bounds, *clip_) : bounds, opaque});
    ++hashed_;
}

namespace {
bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
    return a.has_value() == b.has_value() && (!a || SDL_RectEquals(&*a, &*b));
}
}  // namespace

bool FrameTarget::repeat(std::uint64_t key) {
    keptFrom_ = recorded_.size();
    if (drawing() || kept_.key != key || !sameClip(kept_.clip, clip_)) return false;
    recorded_.insert(recorded_.end(), kept_.entries.begin(), kept_.entries.end());
    return true;
}

void FrameTarget::keep(std::uint64_t key) {
    if (drawing() || keptFrom_ > recorded_.size()) return;
    kept_.key = key;
    kept_.clip = clip_;
    kept_.entries.assign(recorded_.begin() + static_cast<std::ptrdiff_t>(keptFrom_), recorded_.end());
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
    drawn_.reset();
    if (!drawing()) return;
    if (!clip_ && !scissor_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect rect = clip_ && scissor_ ? intersect(*clip_, *scissor_) : clip_ ? *clip_ : *scissor_;
    blocked_ = rect.w <= 0 || rect.h <= 0;
    drawn_ = rect;
    if (!blocked_) SDL_RenderSetClipRect(renderer_, &rect);
}

// Calls that would draw nothing are not made: each costs a GL driver a draw of its own.
bool FrameTarget::hidden(const SDL_Rect& rect) const {
    return blocked_ || (drawn_ && !SDL_HasIntersection(&rect, &*drawn_));
}

void FrameTarget::clip(const SDL_Rect* rect) {
    clip_ = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
    applyClip();
}

void FrameTarget::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, engine::Color tint) {
    if (drawing()) {
        if (hidden(dst)) return;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(renderer_, texture, src, &dst);
        return;
    }
    // A texture's pixels never change while it lives, so its address stands for them.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    record(dst, blend == SDL_BLENDMODE_NONE, Call::Copy, texture, src ? *src : SDL_Rect{-1, -1, -1, -1}, dst, tint);
}

void FrameTarget::fill(const SDL_Rect& rect, engine::Color color) {
    if (drawing()) {
        if (hidden(rect)) return;
        if (color.a == 255)
            if (const auto writable = straight()) {
                const SDL_Rect inside = intersect(rect, *writable);
                if (inside.w <= 0 || inside.h <= 0 || FillRect(*surface_, inside, {color.r, color.g, color.b, 255}))
                    return;
            }
        if (white_) {
            copy(white_, &whiteAt_, rect, color);  // blended: an opaque tint replaces all the same
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &rect);
        return;
    }
    record(rect, color.a == 255, Call::Fill, rect, color);
}

bool FrameTarget::blendFill(const SDL_Rect& rect, engine::Color color) {
    if (!drawing() || !surface_ || surface_->format->format != SDL_PIXELFORMAT_RGB888) return false;
    if (hidden(rect)) return true;
    const auto writable = straight();
    if (!writable) return false;
    const SDL_Rect inside = intersect(rect, *writable);
    if (inside.w > 0 && inside.h > 0) BlendFill(*surface_, inside, {color.r, color.g, color.b, color.a});
    return true;
}

// While drawing the software renderer's own pixels (not into a texture): what of them a call
// may change, once what was asked of SDL before has landed; nullopt otherwise.
std::optional<SDL_Rect> FrameTarget::straight() {
    if (!surface_ || SDL_GetRenderTarget(renderer_)) return std::nullopt;
    SDL_RenderFlush(renderer_);
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    return drawn_ ? intersect(*drawn_, whole) : whole;
}

void FrameTarget::geometry(const SDL_Vertex* vertices, int count, SDL_BlendMode blend) {
    if (drawing()) {
        if (blocked_ || (drawn_ && hidden(reach(vertices, count)))) return;
        if (blend == SDL_BLENDMODE_NONE)
            if (const auto writable = straight(); writable && FillTriangles(*surface_, *writable, vertices, count))
                return;
        SDL_SetRenderDrawBlendMode(renderer_, blend);
        SDL_RenderGeometry(renderer_, nullptr, vertices, count, nullptr, 0);
        return;
    }
    for (int i = 0; i + 2 < count; i += 3) {
        // To the whole pixel, where SDL's software rasterizer puts vertices: moves within one
        // change no pixel there (and less than a pixel with GL).
        std::int32_t at[6];
        SDL_Color colors[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[i + k];
            at[2 * k] = static_cast<std::int32_t>(std::floor(v.position.x));
            at[2 * k + 1] = static_cast<std::int32_t>(std::floor(v.position.y));
            colors[k] = v.color;
        }
        const SDL_Rect bounds = reach(vertices + i, 3);
        record(bounds, false, Call::Triangle, blend, at, colors);
    }
}

}  // namespace sdl
