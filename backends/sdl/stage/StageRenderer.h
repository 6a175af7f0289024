// Draws the 3D stage (sky, floor, the active heroine) behind the UI.
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {
class Engine;
}

class StageRenderer {
public:
    explicit StageRenderer(SDL_Renderer* renderer);
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // Draws into area (window pixels) what the engine's scene holds now. The camera's field of
    // view spans viewHeight pixels (0: the area's height), so a taller area shows more around
    // the same picture at the same size.
    void Draw(engine::Engine& engine, const SDL_Rect& area, int viewHeight = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
