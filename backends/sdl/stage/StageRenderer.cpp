#include "backends/sdl/stage/StageRenderer.h"

#include "platform/Engine.h"

// Placeholder until the 3D stage lands: a flat sky colour.
struct StageRenderer::Impl {
    SDL_Renderer* renderer;
};

StageRenderer::StageRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(Impl{renderer})) {}
StageRenderer::~StageRenderer() = default;

void StageRenderer::Draw(engine::Engine& engine, const SDL_Rect& area) {
    const engine::SkyMaterial* sky = engine.skybox();
    const engine::Color c = sky ? sky->horizon : engine::Color{120, 160, 220, 255};
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(impl_->renderer, &area);
}
