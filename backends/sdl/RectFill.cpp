#include "backends/sdl/RectFill.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace sdl {

bool FillRect(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
    if (surface.format->BytesPerPixel != 4) return false;
    const bool locked = SDL_MUSTLOCK(&surface);
    if (locked && SDL_LockSurface(&surface) != 0) return false;
    const std::uint32_t colour = SDL_MapRGB(surface.format, color.r, color.g, color.b);
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        std::fill(row + rect.x, row + rect.x + rect.w, colour);
    }
    if (locked) SDL_UnlockSurface(&surface);
    return true;
}

// d + ((c - d) * a >> 8) = (d * (256 - a) + c * a) >> 8, which stays under 65536: each channel
// fits a 16-bit lane.
void BlendFill(SDL_Surface& surface, const SDL_Rect& rect, SDL_Color color) {
    const std::uint32_t a = color.a, keep = 256 - a;
    // SDL blends half and half on its own path, which clears the top byte.
    const std::uint32_t topKept = a == 128 ? 0 : 0xFF000000u;
    const std::uint32_t rb = ((std::uint32_t{color.r} << 16) | color.b) * a, g = (std::uint32_t{color.g} << 8) * a;
#ifdef __SSE2__
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    // Two pixels' channels (B, G, R, top byte) a lane each; the top byte gets nothing added.
    const auto lanes = static_cast<short>(color.b * a), laneG = static_cast<short>(color.g * a),
               laneR = static_cast<short>(color.r * a);
    const __m128i add = _mm_setr_epi16(lanes, laneG, laneR, 0, lanes, laneG, laneR, 0);
    const __m128i top = _mm_set1_epi32(static_cast<int>(0xFF000000u)), kept = _mm_set1_epi32(static_cast<int>(topKept));
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        auto* p = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch) +
                  rect.x;
        std::uint32_t* const end = p + rect.w;
#ifdef __SSE2__
        for (; p + 4 <= end; p += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep16), add), 8);
            const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep16), add), 8);
            const __m128i blended = _mm_andnot_si128(top, _mm_packus_epi16(lo, hi));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(blended, _mm_and_si128(d, kept)));
        }
#endif
        for (; p < end; ++p) {
            const std::uint32_t d = *p;
            *p = (d & topKept) | ((((d & 0xFF00FFu) * keep + rb) >> 8) & 0xFF00FFu) |
                 ((((d & 0xFF00u) * keep + g) >> 8) & 0xFF00u);
        }
    }
}

}  // namespace sdl
