#include "backends/sdl/PartialPresent.h"

#include <SDL_syswm.h>

#include <optional>
#include <string_view>

namespace sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using CopySubBuffer = void (*)(Display*, XID, int x, int y, int w, int h);
constexpr int kRendererAccelerated = 0x8186;  // GLX_RENDERER_ACCELERATED_MESA
using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Xlib's own, from the library SDL loaded: the game does not link it.
struct Xlib {
    ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;
    Status (*getGeometry)(Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                          unsigned*) = nullptr;
};

const Xlib& LoadedXlib() {
    static const Xlib xlib = [] {
        Xlib x;
        if (void* library = SDL_LoadObject("libX11.so.6")) {
            x.setErrorHandler = reinterpret_cast<decltype(x.setErrorHandler)>(SDL_LoadFunction(library, "XSetErrorHandler"));
            x.getGeometry = reinterpret_cast<decltype(x.getGeometry)>(SDL_LoadFunction(library, "XGetGeometry"));
        }
        return x;
    }();
    return xlib;
}

bool g_copyFailed = false;
int NoteFailure(Display*, XErrorEvent*) {
    g_copyFailed = true;
    return 0;
}

}  // namespace
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// The renderer's GLX context on the window: where it is, and whether it offers an extension.
struct GlxOnWindow {
    Display* display = nullptr;
    ::Window window = 0;
    std::string_view extensions;

    bool offers(std::string_view extension) const {
        for (std::string_view rest = extensions; !rest.empty();) {
            const std::size_t end = rest.find(' ');
            if (rest.substr(0, end) == extension) return true;
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return false;
    }
};

std::optional<GlxOnWindow> FindGlx(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!window || SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl")
        return std::nullopt;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return std::nullopt;
    using Extensions = const char* (*)(Display*, int);
    using CurrentDrawable = unsigned long (*)();
    const auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    // The renderer's context must be GLX's on this window (SDL may have taken EGL instead).
    if (!extensions || !current || current() != wm.info.x11.window) return std::nullopt;
    const char* names = extensions(wm.info.x11.display, DefaultScreen(wm.info.x11.display));
    return GlxOnWindow{wm.info.x11.display, wm.info.x11.window, names ? names : ""};
}

bool DrawsOnCpu(const GlxOnWindow& glx) {
    using RendererInteger = Bool (*)(int, unsigned*);
    const auto rendererInteger =
        reinterpret_cast<RendererInteger>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned accelerated = 1;
    return glx.offers("GLX_MESA_query_renderer") && rendererInteger &&
           rendererInteger(kRendererAccelerated, &accelerated) && !accelerated;
}

}  // namespace
#endif

bool DrawsOnCpu(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<GlxOnWindow> glx = FindGlx(window, renderer);
    return glx && DrawsOnCpu(*glx);
#else
    (void)window;
    (void)renderer;
    return false;
#endif
}

std::unique_ptr<PartialPresent> PartialPresent::Find(SDL_Window* window, SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<GlxOnWindow> glx = FindGlx(window, renderer);
    void* copy = SDL_GL_GetProcAddress("glXCopySubBufferMESA");
    const Xlib& xlib = LoadedXlib();
    // Only where the driver draws on the CPU: there a swap sends the whole window, while a
    // graphics card's swap costs little and waits for the display's refresh, which a copy does not.
    if (!glx || !copy || !xlib.setErrorHandler || !xlib.getGeometry ||
        !glx->offers("GLX_MESA_copy_sub_buffer") || !DrawsOnCpu(*glx))
        return nullptr;
    return std::unique_ptr<PartialPresent>(new PartialPresent(renderer, copy, glx->display, glx->window));
#else
    (void)window;
    (void)renderer;
    return nullptr;
#endif
}

bool PartialPresent::resized(int w, int h) {
    const bool changed = w != w_ || h != h_;
    w_ = w, h_ = h;
    return changed;
}

// The driver flips the rows by the height the server gave it when it last asked, which may be
// newer than the one SDL has seen while the window is being resized: then a part would lie
// beyond its back buffer. So the server is asked too (a round trip, which also hands earlier
// requests' errors to their own handler), and a copy the server still refuses (an X error,
// which would end the game; the driver waits for the server after each copy from shared
// memory, the only kind it can refuse) only fails the frame.
bool PartialPresent::show(std::span<const SDL_Rect> parts) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RenderFlush(renderer_);
    const Xlib& xlib = LoadedXlib();
    auto* display = static_cast<Display*>(display_);
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!xlib.getGeometry(display, drawable_, &root, &x, &y, &w, &h, &border, &depth) ||
        w != static_cast<unsigned>(w_) || h != static_cast<unsigned>(h_))
        return false;
    g_copyFailed = false;
    const ErrorHandler before = xlib.setErrorHandler(NoteFailure);
    const auto copy = reinterpret_cast<CopySubBuffer>(copy_);
    // Each copy waits for the drawing before it; GL counts rows from the bottom.
    for (const SDL_Rect& r : parts) copy(display, drawable_, r.x, h_ - r.y - r.h, r.w, r.h);
    xlib.setErrorHandler(before);
    return !g_copyFailed;
#else
    (void)parts;
    return false;
#endif
}

}  // namespace sdl
