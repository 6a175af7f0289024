// Draws the 3D stage (sky, floor, the active heroine) behind the UI.
#pragma once

#include <SDL.h>

#include <memory>

namespace engine {
class Engine;
}
namespace sdl {
class FrameTarget;
}

class StageRenderer {
public:
    explicit StageRenderer(sdl::FrameTarget& target);
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // Draws into area (window pixels) what the engine's scene holds now. The camera's field of
    // view spans viewHeight pixels (0: the area's height), so a taller area shows more around
    // the same picture at the same size. While the target records, it only prepares the frame,
    // which drawing the recorded frame then reuses.
    void Draw(engine::Engine& engine, const SDL_Rect& area, int viewHeight = 0);
    // Once a frame, before Draw: one piece of the work later frames would do, made on a worker
    // thread (a heroine's meshes, or the backdrop of one of the scene's skies for this camera).
    void Warm(engine::Engine& engine, const SDL_Rect& area, int viewHeight = 0);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
