// Splits a line of UTF-8 text into runs, each for the first font that has its characters: SDL_ttf
// has no font fallback, so each font gets only what it can draw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

namespace sdl {

enum class Face : std::uint8_t { Text, Emoji, Japanese, Arabic };
// The order a character's font is looked for: emoji before Japanese, whose font has a few of them
// (⚽) in black and white.
constexpr Face kFallbackOrder[] = {Face::Text, Face::Emoji, Face::Japanese, Face::Arabic};

struct TextRun {
    std::string_view text;
    Face face = Face::Text;
};

// Decodes the code point at text[i] and moves i past it; a malformed byte reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

// Characters that belong to the emoji before them: ZWJ, variation selector 16, keycap,
// skin tones and tag characters. Kept in one run, a sequence shapes as one glyph.
bool ExtendsEmoji(char32_t c);

// A character goes to the first font that has it, or to the emoji font when the next character asks
// for emoji presentation (U+FE0F, U+20E3); one no font has stays with the text font (drawn as a box). What extends an emoji, and a character after a ZWJ, stay
// in the run before them. has(face, c): whether that font has the character.
template <class Has>
void SplitRuns(std::string_view line, const Has& has, std::vector<TextRun>& out) {
    out.clear();
    bool afterJoiner = false;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t start = i;
        const char32_t c = NextCodePoint(line, i);
        std::size_t peek = i;
        const char32_t next = i < line.size() ? NextCodePoint(line, peek) : 0;
        Face face = Face::Text;
        if (ExtendsEmoji(c) || afterJoiner) {
            if (!out.empty()) face = out.back().face;
        } else if ((next == 0xFE0F || next == 0x20E3) && has(Face::Emoji, c)) {
            face = Face::Emoji;
        } else {
            const auto first = std::find_if(std::begin(kFallbackOrder), std::end(kFallbackOrder),
                                            [&](Face f) { return has(f, c); });
            face = first != std::end(kFallbackOrder) ? *first : Face::Text;
        }
        afterJoiner = face == Face::Emoji && c == 0x200D;
        if (out.empty() || out.back().face != face) out.push_back({line.substr(start, 0), face});
        TextRun& run = out.back();
        run.text =
            std::string_view(run.text.data(), static_cast<std::size_t>(line.data() + i - run.text.data()));
    }
}

}  // namespace sdl
