// Where the frame's draw calls go: to the renderer, or into a record of what each would draw
// and where. Every UI and stage draw call passes through here, so comparing a frame's record
// with the one on screen tells which pixels can differ: none, and the frame is not drawn; a
// few, and only they are drawn again, every call clipped to them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "platform/Math.h"

namespace sdl {

inline constexpr std::uint64_t kHashStart = 14695981039346656037ull;
// A 64-bit hash of the bytes, going on from hash; eight bytes a step, as every frame hashes
// each of its calls and triangles.
std::uint64_t HashBytes(const void* bytes, std::size_t size, std::uint64_t hash = kHashStart);

class FrameTarget {
    enum class Mode { Draw, Record, Replay };

public:
    explicit FrameTarget(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Until endRecord(), calls change no pixel. From then until finish(), they draw the frame
    // just recorded, so what was prepared for it may be reused.
    void beginRecord();
    // A few rectangles covering every pixel the recorded frame may show differently from the
    // frame kept as shown (the screen when none is); none when it would show the same. Valid
    // until the next beginRecord().
    std::span<const SDL_Rect> endRecord(const SDL_Rect& screen);
    // The recorded frame is now on screen.
    void keepShown() { shown_.swap(recorded_); }
    // What is on screen is unknown: the next frame is drawn whole.
    void forgetShown() { shown_.clear(); }
    void finish() { mode_ = Mode::Draw; }
    bool drawing() const { return mode_ != Mode::Record; }
    bool replaying() const { return mode_ == Mode::Replay; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The surface a software renderer draws the screen into (null: none), where flat opaque
    // triangles and fills of one colour are written without it, several times faster.
    void drawStraightInto(SDL_Surface* surface) { surface_ = surface; }
    // Fills not written straight are drawn as copies of white (that part of texture; null:
    // none), tinted: a GL driver draws a run of copies from one texture in one call, and a fill
    // between them would end it.
    void fillFrom(SDL_Texture* texture, const SDL_Rect& white) {
        white_ = texture;
        whiteAt_ = white;
    }

    // While drawing, every call stays inside the scissor too (nullopt: none).
    void scissor(const std::optional<SDL_Rect>& rect);
    // Drawing into another texture (a cache) ignores the frame's scissor while it lives.
    class Unscissored {
    public:
        explicit Unscissored(FrameTarget& target);
        ~Unscissored();
        Unscissored(const Unscissored&) = delete;
        Unscissored& operator=(const Unscissored&) = delete;

    private:
        FrameTarget& target_;
        std::optional<SDL_Rect> scissor_;
    };

    // While it lives, calls neither draw nor stay in any record: only what they make for later
    // frames (textures) is kept.
    class Unrecorded {
    public:
        explicit Unrecorded(FrameTarget& target)
            : target_(target), mode_(target.mode_), clip_(target.clip_), size_(target.recorded_.size()) {
            target_.mode_ = Mode::Record;
        }
        ~Unrecorded() {
            target_.recorded_.resize(size_);
            target_.mode_ = mode_;
            target_.clip_ = clip_;
        }
        Unrecorded(const Unrecorded&) = delete;
        Unrecorded& operator=(const Unrecorded&) = delete;

    private:
        FrameTarget& target_;
        Mode mode_;
        std::optional<SDL_Rect> clip_;
        std::size_t size_;
    };

    void clip(const SDL_Rect* rect);
    std::optional<SDL_Rect> currentClip() const { return clip_; }
    // The texture (or part src of it, null: all) into dst, colours multiplied by tint's colour
    // and alpha.
    void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst,
              engine::Color tint = {255, 255, 255, 255});
    // Opaque colours replace, see-through ones blend.
    void fill(const SDL_Rect& rect, engine::Color color);
    // While drawing into the software renderer's surface: blends a see-through colour over rect
    // straight into it, the pixels of an opaque texture of that colour copied with its alpha
    // modulated, and says so; false otherwise, drawing nothing.
    bool blendFill(const SDL_Rect& rect, engine::Color color);
    void geometry(const SDL_Vertex* vertices, int count, SDL_BlendMode blend);

    // A run of calls that draws the same while its key (what it depends on, besides the clip)
    // stays the same is hashed once: while recording, repeat(key) appends the run kept for the
    // key and the clip now and says so; otherwise the caller makes the calls, then keep(key).
    bool repeat(std::uint64_t key);
    void keep(std::uint64_t key);
    // How many calls and triangles have been hashed into records so far.
    std::size_t hashed() const { return hashed_; }

private:
    // One call, or one triangle: what it draws, and the pixels it may touch.
    struct Entry {
        std::uint64_t hash;
        SDL_Rect bounds;
        bool opaque;  // hides whatever was drawn before within bounds
    };
    // An unchanged opaque call, after the index-th call of the record now and the before-th of
    // the one shown.
    struct Cover {
        SDL_Rect bounds;
        std::size_t now, before;
    };
    void matchMiddle(std::size_t head, std::size_t now, std::size_t before);
    void addDamage(SDL_Rect bounds, std::size_t index, bool recordedNow, const SDL_Rect& screen);
    void joinClosest();
    template <class... Parts>
    void record(const SDL_Rect& bounds, bool opaque, const Parts&... parts);
    void applyClip();
    bool hidden(const SDL_Rect& rect) const;
    std::optional<SDL_Rect> straight();

    SDL_Renderer* renderer_;
    Mode mode_ = Mode::Draw;
    std::optional<SDL_Rect> clip_, scissor_;
    bool blocked_ = false;  // the clip and the scissor leave nothing to draw
    std::optional<SDL_Rect> drawn_;  // what the clip and the scissor leave (nullopt: everything)
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* white_ = nullptr;
    SDL_Rect whiteAt_{};
    std::vector<Entry> recorded_, shown_;
    // The run repeat() appends: its key, the clip it was recorded in, its entries.
    struct Kept {
        std::optional<std::uint64_t> key;
        std::optional<SDL_Rect> clip;
        std::vector<Entry> entries;
    } kept_;
    std::size_t keptFrom_ = 0;  // where the run being recorded began
    std::size_t hashed_ = 0;
    // Reused by endRecord: the shown record's calls between the common start and end by hash,
    // which of them and of the new ones found a partner, the covers, the damage.
    std::vector<std::pair<std::uint64_t, std::size_t>> byHash_;
    std::vector<bool> matchedNow_, matchedBefore_;
    std::vector<Cover> covers_;
    std::vector<SDL_Rect> damage_;
};

}  // namespace sdl
