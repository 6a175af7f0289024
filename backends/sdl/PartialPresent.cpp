#include "backends/sdl/PartialPresent.h"

#include <SDL_syswm.h>

#include <string_view>

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using CopySubBuffer = void (*)(Display*, XID, int x, int y, int w, int h);
using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using Sync = int (*)(Display*, Bool);

// Xlib's own, from the library SDL loaded: the game does not link it.
struct Xlib {
    SetErrorHandler setErrorHandler = nullptr;
    Sync sync = nullptr;
};

Xlib LoadXlib() {
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return {};
    return {reinterpret_cast<SetErrorHandler>(SDL_LoadFunction(library, "XSetErrorHandler")),
            reinterpret_cast<Sync>(SDL_LoadFunction(library, "XSync"))};
}

bool g_copyFailed = false;
int NoteFailure(Display*, XErrorEvent*) {
    g_copyFailed = true;
    return 0;
}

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
    if (!extensions || !current || !copy || current() != wm.info.x11.window || !LoadXlib().sync) return nullptr;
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

// The driver flips the rows by the height it last asked the server for, which may be newer
// than the one SDL has seen while the window is being resized: a copy beyond its back buffer is
// then refused (an X error, which would end the game), and the frame is not shown.
bool PartialPresent::show(std::span<const SDL_Rect> parts) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RenderFlush(renderer_);
    static const Xlib xlib = LoadXlib();
    auto* display = static_cast<Display*>(display_);
    xlib.sync(display, False);  // earlier requests' errors go to their own handler
    g_copyFailed = false;
    const ErrorHandler before = xlib.setErrorHandler(NoteFailure);
    const auto copy = reinterpret_cast<CopySubBuffer>(copy_);
    // Each copy waits for the drawing before it; GL counts rows from the bottom.
    for (const SDL_Rect& r : parts) copy(display, drawable_, r.x, h_ - r.y - r.h, r.w, r.h);
    xlib.sync(display, False);
    xlib.setErrorHandler(before);
    return !g_copyFailed;
#else
    (void)parts;
    return false;
#endif
}

}  // namespace sdl
