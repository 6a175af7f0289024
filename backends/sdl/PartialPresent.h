// Shows a GL frame part by part, where a driver that draws on the CPU can copy a rectangle of
// the back buffer to the window (GLX_MESA_copy_sub_buffer, which Mesa's software GLX offers).
// The back buffer is then never swapped, so it keeps its pixels between frames: a frame draws
// only its damage straight into it and shows only that, where a swap would copy and send the
// whole window.
#pragma once

#include <memory>
#include <span>

#include "backends/sdl/SdlHandles.h"

namespace sdl {

class PartialPresent {
public:
    // Null where the renderer is not SDL's OpenGL one on an X11 window, drawn on the CPU by a
    // driver with the extension.
    static std::unique_ptr<PartialPresent> Find(SDL_Window* window, SDL_Renderer* renderer);

    // Whether the back buffer was made again at another size since the last call, losing its
    // pixels.
    bool resized(int w, int h);
    // Draws what the renderer was asked for, then shows these parts of the back buffer
    // (drawable pixels, y down) on the window; false when they could not be shown, as while
    // the window is being resized.
    bool show(std::span<const SDL_Rect> parts);

private:
    PartialPresent(SDL_Renderer* renderer, void* copy, void* display, unsigned long drawable)
        : renderer_(renderer), copy_(copy), display_(display), drawable_(drawable) {}

    // Unused where there is no X11 (the browser), which never makes one.
    [[maybe_unused]] SDL_Renderer* renderer_;
    [[maybe_unused]] void* copy_;     // glXCopySubBufferMESA
    [[maybe_unused]] void* display_;  // the X display and window, kept without Xlib's names
    [[maybe_unused]] unsigned long drawable_;
    int w_ = 0, h_ = 0;
};

}  // namespace sdl
