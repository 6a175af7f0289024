// Whether GL would be drawn on the CPU, where SDL's software renderer costs less.
#pragma once

#include <SDL.h>

namespace sdl {

// Known before any GL is loaded: the X server offers no direct rendering (DRI) to a graphics
// card, nor NVIDIA's own, as Xvfb and VNC servers do not. False off X11.
bool NoGpuForGl(SDL_Window* window);
// Whether the window's renderer is GL drawn on the CPU, as by Mesa's llvmpipe. False off X11.
bool DrawsOnCpu(SDL_Window* window, SDL_Renderer* renderer);

}  // namespace sdl
