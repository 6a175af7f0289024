#include "backends/sdl/PartialPresent.h"

#include <SDL_syswm.h>

#include <string_view>

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
using CopySubBuffer = void (*)(Display*, XID, int x, int y, int w, int h);
}  // namespace
#endif

std::unique_ptr<PartialPresent> PartialPresent::Find(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info{};
    if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl") return nullptr;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return nullptr;
    using Extensions = const char* (*)(Display*, int);
    using CurrentDrawable = unsigned long (*)();
    const auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    void* copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    // The renderer's context must be GLX's on this window (SDL may have taken EGL instead).
    if (!extensions || !current || !copy || current() != wm.info.x11.window) return nullptr;
    const char* names = extensions(wm.info.x11.display, DefaultScreen(wm.info.x11.display));
    for (std::string_view rest = names ? names : ""; !rest.empty();) {
        const std::size_t end = rest.find(' ');
        if (rest.substr(0, end) == "GLX_MESA_copy_sub_buffer")
            return std::unique_ptr<PartialPresent>(
                new PartialPresent(renderer, copy, wm.info.x11.display, wm.info.x11.window));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
#else
    (void)window;
    (void)renderer;
#endif
    return nullptr;
}

bool PartialPresent::resized(int w, int h) {
    const bool changed = w != w_ || h != h_;
    w_ = w, h_ = h;
    return changed;
}

void PartialPresent::show(std::span<const SDL_Rect> parts) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RenderFlush(renderer_);
    const auto copy = reinterpret_cast<CopySubBuffer>(copy_);
    // Each copy waits for the drawing before it; GL counts rows from the bottom.
    for (const SDL_Rect& r : parts) copy(static_cast<Display*>(display_), drawable_, r.x, h_ - r.y - r.h, r.w, r.h);
#else
    (void)parts;
#endif
}

}  // namespace sdl
