// Splits a line of UTF-8 text into runs for the text font and runs for the colour emoji font:
// SDL_ttf has no font fallback, so each font gets only what it can draw.
#pragma once

#include <string_view>
#include <vector>

namespace sdl {

struct TextRun {
    std::string_view text;
    bool emoji = false;
};

// Decodes the code point at text[i] and moves i past it; a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Characters that belong to the emoji before them: ZWJ, variation selector 16, keycap,
// skin tones and tag characters. Kept in one run, a sequence shapes as one glyph.
bool ExtendsEmoji(char32_t c);

// A character goes to the emoji font when the text font lacks it, or when the next character
// asks for emoji presentation (U+FE0F, U+20E3); a character after a ZWJ stays in its emoji.
template <class TextHas, class EmojiHas>
void SplitRuns(std::string_view line, const TextHas& textHas, const EmojiHas& emojiHas,
               std::vector<TextRun>& out) {
    out.clear();
    bool afterJoiner = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        const char32_t c = NextCodePoint(line, i);
        std::size_t peek = i;
        const char32_t next = i < line.size() ? NextCodePoint(line, peek) : 0;
        const bool inEmoji = !out.empty() && out.back().emoji;
        const bool emoji = ExtendsEmoji(c) || afterJoiner
                               ? inEmoji
                               : (!textHas(c) || next == 0xFE0F || next == 0x20E3) && emojiHas(c);
        afterJoiner = emoji && c == 0x200D;
        if (out.empty() || out.back().emoji != emoji) out.push_back({line.substr(start, 0), emoji});
        TextRun& run = out.back();
        run.text =
            std::string_view(run.text.data(), static_cast<std::size_t>(line.data() + i - run.text.data()));
    }
}

}  // namespace sdl
