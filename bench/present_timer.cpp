// Loaded with LD_PRELOAD into the game: times every SDL_RenderPresent from outside the game's
// code, every software frame shown in parts (SDL_UpdateWindowSurfaceRects), and every frame
// shown in parts on GL (SDL_RenderFlush, then glXCopySubBufferMESA for each part: the first copy
// after a flush counts). Each present appends a line to
// $PRESENT_TIMER_LOG at once (the game may end by _Exit or a signal): its wall time and the
// process's CPU time then, in microseconds.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long micros(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

int logFile() {
    static const int fd = [] {
        const char* path = std::getenv("PRESENT_TIMER_LOG");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

void logPresent() {
    if (logFile() < 0) return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", micros(CLOCK_MONOTONIC),
                                micros(CLOCK_PROCESS_CPUTIME_ID));
    if (n > 0) [[maybe_unused]] const auto written = write(logFile(), line, static_cast<std::size_t>(n));
}

using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
CopySubBuffer g_copySubBuffer = nullptr;
bool g_flushed = false;

void copySubBuffer(void* display, unsigned long drawable, int x, int y, int w, int h) {
    g_copySubBuffer(display, drawable, x, y, w, h);
    if (g_flushed) logPresent();
    g_flushed = false;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Real = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    logPresent();
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    using Real = int (*)(SDL_Window*, const SDL_Rect*, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const int result = real(window, rects, count);
    logPresent();
    return result;
}

extern "C" int SDL_RenderFlush(SDL_Renderer* renderer) {
    using Real = int (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_RenderFlush"));
    g_flushed = true;
    return real(renderer);
}

extern "C" void* SDL_GL_GetProcAddress(const char* name) {
    using Real = void* (*)(const char*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_GL_GetProcAddress"));
    void* function = real(name);
    if (!function || std::strcmp(name, "glXCopySubBufferMESA") != 0) return function;
    g_copySubBuffer = reinterpret_cast<CopySubBuffer>(function);
    return reinterpret_cast<void*>(&copySubBuffer);
}
