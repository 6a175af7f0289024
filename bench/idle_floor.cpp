// The floor for the idle start screen: the least a bare SDL program does to show what that
// screen changes, her idle loop, the way the game shows it. `idle_floor WxH REDRAWS` redraws
// REDRAWS times a second only her part of the window (where she stands at 540 x 960, scaled):
// a copy of a window-sized backdrop, 770 opaque triangles (as many as she has) over the middle
// three fifths of it, moving a little each time, the nine copies of the panels' edges and the
// sprite that lie there, and the see-through veil over it all; then it sends the display only
// that part, as the game does (`glXCopySubBufferMESA` with GL where offered,
// `SDL_UpdateWindowSurfaceRects` with the software renderer), asleep in the event wait in
// between. It runs until stopped, to be measured from outside.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);

SDL_Rect scaled(SDL_Rect r, float s) {
    return {int(std::lround(r.x * s)), int(std::lround(r.y * s)), int(std::lround(r.w * s)),
            int(std::lround(r.h * s))};
}

// Opaque: a pattern; see-through: white, tinted as it is copied.
SDL_Texture* plain(SDL_Renderer* renderer, Uint32 format, int w, int h, SDL_BlendMode blend) {
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<Uint32> pixels(std::size_t(w) * h);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | Uint32(i * 2654435761u >> 8);
    if (blend == SDL_BLENDMODE_BLEND) std::fill(pixels.begin(), pixels.end(), 0xffffffffu);
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, blend);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 540, h = 960;
    const double redraws = argc == 3 ? std::atof(argv[2]) : 0;
    if (argc != 3 || std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || !(redraws > 0)) {
        std::fprintf(stderr, "usage: idle_floor WxH REDRAWS\n");
        return 2;
    }
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    const bool software = driver && std::strcmp(driver, "software") == 0;
    // The game's own window surface is never a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Idle floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          software ? 0 : SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_Renderer* renderer = software ? SDL_CreateSoftwareRenderer(SDL_GetWindowSurface(window))
                                      : SDL_CreateRenderer(window, -1, 0);
    const auto copySubBuffer =
        reinterpret_cast<CopySubBuffer>(software ? nullptr : SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!renderer || (!software && (!copySubBuffer || !SDL_GetWindowWMInfo(window, &wm)))) {
        std::fprintf(stderr, "idle_floor: no renderer that sends a part of the window\n");
        return 1;
    }
    SDL_Texture* backdrop = plain(renderer, SDL_PIXELFORMAT_RGB888, w, h, SDL_BLENDMODE_NONE);
    SDL_Texture* white = plain(renderer, SDL_PIXELFORMAT_ARGB8888, 64, 64, SDL_BLENDMODE_BLEND);
    SDL_Texture* sprite = plain(renderer, SDL_PIXELFORMAT_ARGB8888, 22, 25, SDL_BLENDMODE_BLEND);
    if (!backdrop || !white || !sprite) return 1;

    const float s = float(w) / 540;
    const SDL_Rect area = scaled({186, 120, 183, 303}, s);
    const SDL_Rect edges[] = {{35, 130, 470, 10}, {35, 110, 470, 20}, {42, 116, 426, 7},
                              {33, 361, 474, 4},  {33, 415, 474, 10}, {33, 365, 474, 18},
                              {33, 397, 474, 18}, {15, 383, 510, 14}, {37, 419, 466, 4}};
    constexpr int kColumns = 11, kRows = 35;  // two triangles a cell: 770
    std::vector<SDL_Vertex> her;
    const SDL_Rect whole{0, 0, w, h};
    SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
    if (software)
        SDL_UpdateWindowSurface(window);
    else
        copySubBuffer(wm.info.x11.display, wm.info.x11.window, 0, 0, w, h);

    const Uint64 frequency = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    for (long redraw = 1;; ++redraw) {
        her.clear();
        const float sway = 1.5f * std::sin(float(redraw) * 0.2f);
        const auto at = [&](int c, int r) {
            const float y = float(r) / kRows;
            return SDL_FPoint{area.x + area.w * (0.2f + 0.6f * float(c) / kColumns) + sway * (1 - y),
                              area.y + area.h * y};
        };
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                for (const auto& corners :
                     {std::initializer_list<SDL_FPoint>{at(c, r), at(c + 1, r), at(c, r + 1)},
                      {at(c + 1, r), at(c + 1, r + 1), at(c, r + 1)}})
                    for (const SDL_FPoint& p : corners)
                        her.push_back({p, {Uint8(200 - r), 90, Uint8(110 + c), 255}, {0, 0}});
        SDL_RenderSetClipRect(renderer, &area);
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        SDL_RenderGeometry(renderer, nullptr, her.data(), int(her.size()), nullptr, 0);
        for (std::size_t i = 0; i < std::size(edges); ++i) {
            SDL_SetTextureColorMod(white, i % 2 ? 24 : 255, i % 2 ? 20 : 255, i % 2 ? 48 : 255);
            SDL_SetTextureAlphaMod(white, i % 2 ? 210 : 255);
            const SDL_Rect to = scaled(edges[i], s);
            SDL_RenderCopy(renderer, white, nullptr, &to);
        }
        const SDL_Rect spriteAt = scaled({244, 103, 22, 25}, s);
        SDL_RenderCopy(renderer, sprite, nullptr, &spriteAt);
        SDL_SetTextureColorMod(white, 18, 14, 40);
        SDL_SetTextureAlphaMod(white, 90);
        SDL_RenderCopy(renderer, white, nullptr, &whole);
        SDL_RenderFlush(renderer);
        if (software)
            SDL_UpdateWindowSurfaceRects(window, &area, 1);
        else
            copySubBuffer(wm.info.x11.display, wm.info.x11.window, area.x, h - area.y - area.h, area.w,
                          area.h);

        const Uint64 next = start + Uint64(double(redraw) * double(frequency) / redraws);
        SDL_Event event;
        for (Uint64 now = SDL_GetPerformanceCounter(); now < next; now = SDL_GetPerformanceCounter())
            if (SDL_WaitEventTimeout(&event, std::max(1, int((next - now) * 1000 / frequency))) &&
                event.type == SDL_QUIT)
                return 0;
    }
}
