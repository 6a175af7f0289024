// The fonts that ship with the game, in its data folder, opened when first needed.
#pragma once

#include <array>
#include <map>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/TextRuns.h"

namespace engine {
class Log;
}

namespace sdl {

class Fonts {
public:
    // NotoColorEmoji has a single bitmap strike of this size; runs are scaled from it.
    static constexpr int kEmojiStrike = 109;

    explicit Fonts(engine::Log& log) : log_(log) {}

    // A letter face (Noto Sans, or the Japanese or Arabic one) at px pixels; null after one warning
    // when it cannot be opened: its characters then fall to the next font, or draw as boxes.
    TTF_Font* letters(Face face, int px, bool bold);
    TTF_Font* text(int px, bool bold) { return letters(Face::Text, px, bold); }
    // Null when the emoji font is missing: emoji then fall back to the text font.
    TTF_Font* emoji();
    // Every font is opened again when next asked for: their files came, or changed, since (a page
    // starts with the splash's few characters and fetches the whole fonts after).
    void reopen();

private:
    engine::Log& log_;
    std::map<int, FontPtr> letters_;
    FontPtr emoji_;
    bool emojiTried_ = false;
    std::array<bool, std::size(kFallbackOrder)> warned_{};
};

// The fonts of one size and weight, each looked up when a character first needs it: a line of
// Latin letters never opens the Japanese or Arabic font.
class FaceSet {
public:
    FaceSet(Fonts& fonts, int px, bool bold) : fonts_(fonts), px_(px), bold_(bold) {}
    // The emoji font for Face::Emoji.
    TTF_Font* operator[](Face face) {
        const auto i = static_cast<std::size_t>(face);
        return asked_[i] ? open_[i] : open(face);
    }
    // Asked for each character of each line measured: kept inline.
    bool has(Face face, char32_t c) {
        TTF_Font* font = (*this)[face];
        return font && TTF_GlyphIsProvided32(font, c) != 0;
    }
    // Whether any of the fonts draws the character.
    bool draws(char32_t c);

private:
    TTF_Font* open(Face face);

    Fonts& fonts_;
    int px_;
    bool bold_;
    std::array<TTF_Font*, std::size(kFallbackOrder)> open_{};
    std::array<bool, std::size(kFallbackOrder)> asked_{};
};

}  // namespace sdl
