// The floor for frames: a bare SDL loop in a window of the game's size that copies a
// window-sized picture and presents it every frame, paced like the game (a display interval
// apart, asleep in the event wait). `bare_loop WxH FRAMES` prints the main thread's CPU per
// frame (p50, p99, max); with FRAMES 0 it runs until it is stopped, to be measured from outside.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long long threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

double percentileMs(std::vector<long long> micros, double share) {
    std::sort(micros.begin(), micros.end());
    return static_cast<double>(micros[static_cast<std::size_t>(share * static_cast<double>(micros.size() - 1) + 0.5)]) /
           1000;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 540, h = 960;
    if (argc < 3 || std::sscanf(argv[1], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "usage: bare_loop WxH FRAMES\n");
        return 2;
    }
    const long frames = std::atol(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* picture =
        renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h) : nullptr;
    if (!picture) return 1;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = Uint32(y * 255 / h) << 16 | Uint32(x * 255 / w);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);

    const Uint64 interval = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    std::vector<long long> cpu;
    for (long i = 0; frames == 0 || i < frames; ++i) {
        const long long start = threadMicros();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        cpu.push_back(threadMicros() - start);
        next += interval;
        for (Uint64 now = SDL_GetPerformanceCounter(); now < next; now = SDL_GetPerformanceCounter())
            if (SDL_WaitEventTimeout(&event, std::max(1, static_cast<int>((next - now) * 1000 /
                                                                          SDL_GetPerformanceFrequency()))) &&
                event.type == SDL_QUIT)
                return 0;
    }
    const char* driver = std::getenv("SDL_RENDER_DRIVER");
    std::printf("bare loop %-9s %dx%d %zu frames | cpu per frame p50 %.2f ms p99 %.2f ms max %.2f ms\n",
                driver ? driver : "default", w, h, cpu.size(), percentileMs(cpu, 0.5), percentileMs(cpu, 0.99),
                percentileMs(cpu, 1.0));
    return 0;
}
