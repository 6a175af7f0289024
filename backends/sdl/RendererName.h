// Which of SDL's renderers a renderer is, by its driver's name ("software", "opengl", ...).
#pragma once

#include <SDL.h>

#include <string_view>

namespace sdl {

inline bool RendererIs(SDL_Renderer* renderer, std::string_view name) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == name;
}

}  // namespace sdl
