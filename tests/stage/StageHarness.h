// The stage drawn offscreen by the software renderer: an engine with the stage scene, one
// heroine shown and the camera on her entry, as the stage's managers would leave them.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/stage/StageRenderer.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "scenes/StageBuilder.h"
#include "support/FakeAds.h"

namespace stage_test {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline constexpr std::int64_t kFrameMicros = 16667;

class OffscreenStage {
public:
    OffscreenStage(int heroine, int sky, int width, int height);

    engine::Engine& engine() { return engine_; }
    const StageObjects& objects() const { return objects_; }
    engine::Animator& animator();
    // Advances the game clock by whole frames.
    void run(float seconds);
    // Draws the stage as it is now into the surface and returns it.
    SDL_Surface& draw();
    // What a stage renderer that has drawn nothing before draws now (the surface keeps what
    // draw() drew).
    SurfacePtr drawAfresh();
    // Records the stage as it is now, as the window does, against the frame recorded before
    // (taken as shown): the rectangles that may differ.
    std::vector<SDL_Rect> record();
    const sdl::FrameTarget& target() const { return target_; }
    bool savePng(const std::string& path);

private:
    engine::MemorySettingsStore store_;
    FakeAds ads_;  // ads play no part on the stage
    engine::Engine engine_;
    StageObjects objects_;
    SurfacePtr surface_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    sdl::FrameTarget target_;
    StageRenderer stage_;
    int heroine_;
};

// Share of pixels whose channels differ by more than `tolerance`.
double differingShare(SDL_Surface& a, SDL_Surface& b, int tolerance);
SurfacePtr loadPng(const std::string& path);
SurfacePtr crop(SDL_Surface& from, const SDL_Rect& rect);

}  // namespace stage_test
