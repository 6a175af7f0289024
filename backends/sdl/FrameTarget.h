// Where the frame's draw calls go: to the renderer, or only into a fingerprint of what they
// would draw. Every UI and stage draw call passes through here, so two frames with the same
// fingerprint show the same pixels and the second need not be drawn at all.
#pragma once

#include <cstdint>

#include "backends/sdl/SdlHandles.h"
#include "platform/Math.h"

namespace sdl {

inline constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
// A 64-bit FNV-1a hash of the bytes, going on from hash.
std::uint64_t Fnv1a(const void* bytes, std::size_t size, std::uint64_t hash = kFnvOffset);

class FrameTarget {
public:
    explicit FrameTarget(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Until endFingerprint(), calls change no pixel. From then until finish(), they draw the
    // frame just fingerprinted, so what was prepared for it may be reused.
    void beginFingerprint();
    std::uint64_t endFingerprint();
    void finish() { mode_ = Mode::Draw; }
    bool drawing() const { return mode_ != Mode::Fingerprint; }
    bool replaying() const { return mode_ == Mode::Replay; }
    SDL_Renderer* renderer() const { return renderer_; }

    void clip(const SDL_Rect* rect);
    // The texture (or part src of it, null: all) into dst, colours multiplied by tint's colour
    // and alpha.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst,
              engine::Color tint = {255, 255, 255, 255});
    // Opaque colours replace, see-through ones blend.
    void fill(const SDL_Rect& rect, engine::Color color);
    void geometry(const SDL_Vertex* vertices, int count, SDL_BlendMode blend);

private:
    void mix(const void* bytes, std::size_t size);
    template <class T>
    void mix(const T& value) {
        mix(&value, sizeof value);
    }

    SDL_Renderer* renderer_;
    enum class Mode { Draw, Fingerprint, Replay } mode_ = Mode::Draw;
    std::uint64_t hash_ = 0;
};

}  // namespace sdl
