// Text drawn once into a texture and kept while it is in use: rendering text costs about a
// millisecond, far too much to repeat each frame. Emoji are drawn in colour in any label: the
// game's texts may hold them wherever they are shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "backends/sdl/BidiRuns.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/TextRuns.h"
#include "platform/Ui.h"

namespace sdl {

struct TextRequest {
    std::string_view text;
    int px = 16;     // font size in pixels
    int wrapPx = 0;  // the widest a line may be; 0: lines break only at "\n"
    engine::Align align = engine::Align::Left;
    bool bold = false;
    engine::Color color;  // its alpha is applied when drawn, not here
};

// Lines aligned within the block's width, line height apart. No texture for an empty text.
struct TextBlock {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, engine::Log& log) : renderer_(renderer), fonts_(log) {}

    // Valid until the next endFrame().
    const TextBlock& get(const TextRequest& request);
    // The size get() would give, without drawing or keeping anything (no texture).
    TextBlock size(const TextRequest& request);
    // Keeps the block, if made, as if it had been asked for.
    void touch(const TextRequest& request);
    // Lets go of blocks that have not been asked for in a while.
    void endFrame();
    // The fonts are opened again, and every text drawn again with them.
    void reopenFonts();
    std::uint64_t renders() const { return renders_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        TextRequest style;  // its text is unused: it views the request it was made from
    };
    struct Entry {
        TexturePtr texture;
        TextBlock block;
        std::uint64_t lastUsed = 0;
    };
    static auto fields(std::string_view text, const TextRequest& s) {
        return std::tuple(text, s.px, s.wrapPx, s.align, s.bold, s.color.r, s.color.g, s.color.b);
    }
    static auto of(const Key& k) { return fields(k.text, k.style); }
    static auto of(const TextRequest& r) { return fields(r.text, r); }
    // Every frame looks up each text shown: a hash of it and one comparison, not a walk
    // comparing it with others all the way.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& k) const { return of(k.style, k.text); }
        std::size_t operator()(const TextRequest& r) const { return of(r, r.text); }
        static std::size_t of(const TextRequest& s, std::string_view text);
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return TextCache::of(a) == TextCache::of(b);
        }
    };
    struct Line {
        std::string_view text;
        int width;
    };

    Entry render(const TextRequest& request);
    // Wraps the text into lines_ and gives the block's size.
    TextBlock layout(const TextRequest& request, FaceSet& fonts);
    int runWidth(const TextRun& run, const TextRequest& request, FaceSet& fonts);
    // The line's runs for each font, left to right as shown.
    template <class Visit>
    void forEachShownRun(std::string_view line, FaceSet& fonts, const Visit& visit);
    int measure(std::string_view line, const TextRequest& request, FaceSet& fonts);
    void wrap(const TextRequest& request, FaceSet& fonts);
    void wrapParagraph(std::string_view paragraph, const TextRequest& request, FaceSet& fonts);
    void keepCompany(Line& before, Line& last, const TextRequest& request, FaceSet& fonts);
    std::size_t breakWord(std::string_view paragraph, std::size_t start, std::size_t end,
                          const TextRequest& request, FaceSet& fonts);
    void drawLine(SDL_Surface* target, std::string_view line, int x, int y, const TextRequest& request,
                  FaceSet& fonts);
    const char* terminated(std::string_view text);

    SDL_Renderer* renderer_;
    Fonts fonts_;
    std::unordered_map<Key, Entry, Hash, Equal> entries_;
    std::uint64_t frame_ = 0, renders_ = 0;
    // Scratch reused between renders.
    std::vector<BidiRun> bidi_;
    std::vector<TextRun> runs_;
    std::vector<Line> lines_;
    std::string zeroTerminated_;
};

}  // namespace sdl
