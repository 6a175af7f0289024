/*
 * Reads UTF-8 one code point at a time and tells which code points stay with the emoji before
 * them, for splitting runs and breaking words.
 */
#include "backends/sdl/TextRuns.h"

namespace sdl {

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's own bits: 0xE2 with length 3 is masked by 0x0F and gives 2.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b >> 6) != 0x2) {
            // Skips one byte, not the whole length, so a character that follows a cut sequence is
            // still read.
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += length;
    return c;
}

bool ExtendsEmoji(char32_t c) {
    return c == 0x200D || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

}  // namespace sdl
