#include "backends/sdl/stage/StageRenderer.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "backends/sdl/stage/BackdropPainter.h"
#include "backends/sdl/stage/Clips.h"
#include "backends/sdl/stage/Heroines.h"
#include "backends/sdl/stage/Scenery.h"
#include "backends/sdl/stage/TriangleQueue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Stage.h"

namespace {

struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// A scene without a sky still gets a plain one.
const engine::SkyMaterial kFallbackSky{
    "Fallback", {86, 160, 235, 255}, {200, 230, 255, 255}, engine::SkyMaterial::Feature::Sun};

// What a sky's look depends on.
struct SkyKey {
    engine::Color zenith, horizon;
    engine::SkyMaterial::Feature feature;
    friend bool operator==(const SkyKey&, const SkyKey&) = default;
};
SkyKey keyOf(const engine::SkyMaterial& sky) {
    return {sky.zenith, sky.horizon, sky.feature};
}

// What the floor's pixels depend on: the sky (its scenery and light) and the camera.
struct Shot {
    SkyKey sky;
    engine::Vec3 eye;
    engine::Quat rotation;
    float fieldOfView;
    int x, y, w, h;
    friend bool operator==(const Shot&, const Shot&) = default;
};

struct Heroine {
    const engine::GameObject* object;
    int look;
    const engine::Animator* animator;
};

}  // namespace

struct StageRenderer::Impl {
    SDL_Renderer* renderer;
    std::array<std::unique_ptr<stage::HeroineModel>, stage::kHeroineLooks> models;
    struct PaintedBackdrop {
        SkyKey sky;
        stage::Backdrop view;
        TexturePtr texture;
    };
    std::vector<PaintedBackdrop> backdrops;
    std::unique_ptr<stage::Scenery> scenery;
    SkyKey sceneryKey{};
    // The backdrop with the floor drawn on it, for a camera that has stood still for a frame:
    // the floor's triangles cost the software renderer a quarter of a millisecond a frame.
    TexturePtr base;
    std::optional<Shot> baseShot, lastShot;
    bool warnedLook = false, warnedBackdrop = false;

    // Reused every frame.
    stage::TriangleQueue queue;
    stage::PosedBones bones{};
    std::vector<engine::Vec3> posed;
    std::vector<SDL_Vertex> vertices;
    std::vector<Heroine> heroines;

    SDL_Texture* backdrop(engine::Engine& engine, const engine::SkyMaterial& sky,
                          const stage::Backdrop& view);
    const stage::Scenery& sceneryFor(const engine::SkyMaterial& sky);
    const stage::HeroineModel& model(engine::Engine& engine, int look);
    void findHeroines(const engine::GameObject& o);
    SDL_Texture* backdropFor(engine::Engine& engine, const engine::SkyMaterial& sky,
                             const stage::Scenery& scenery, const stage::ViewCamera& camera,
                             const SDL_Rect& area);
    void drawBackdrop(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const SDL_Rect& area);
    void queueStage(engine::Engine& engine, const stage::Scenery& scenery, const stage::ViewCamera& camera);
    void drawLayers(stage::Layer first);
    bool drawBase(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const Shot& shot,
                  const SDL_Rect& area);
    void bake(SDL_Texture* backdrop, const Shot& shot, const SDL_Rect& area);
};

StageRenderer::StageRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
}
StageRenderer::~StageRenderer() = default;

SDL_Texture* StageRenderer::Impl::backdrop(engine::Engine& engine, const engine::SkyMaterial& sky,
                                           const stage::Backdrop& view) {
    for (const PaintedBackdrop& b : backdrops)
        if (b.sky == keyOf(sky) && b.view == view) return b.texture.get();
    // Painting costs milliseconds, so it happens once per sky, size and camera tilt; copying the
    // texture costs a fraction of one.
    std::vector<std::uint32_t> argb;
    stage::paintBackdrop(sky, view, argb);
    // Opaque, in the window's own layout: the software renderer copies it row by row unconverted.
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC,
                                         view.width, view.height));
    if (!texture) {
        if (!warnedBackdrop)
            engine.log().Warning(std::string("The stage's backdrop could not be made: ") + SDL_GetError());
        warnedBackdrop = true;
        return nullptr;
    }
    SDL_UpdateTexture(texture.get(), nullptr, argb.data(), view.width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    constexpr std::size_t kKept = 4;  // a few skies and sizes, for switching back and forth
    if (backdrops.size() == kKept) backdrops.erase(backdrops.begin());
    backdrops.push_back({keyOf(sky), view, std::move(texture)});
    return backdrops.back().texture.get();
}

const stage::Scenery& StageRenderer::Impl::sceneryFor(const engine::SkyMaterial& sky) {
    if (!scenery || !(keyOf(sky) == sceneryKey)) {
        scenery = std::make_unique<stage::Scenery>(stage::buildScenery(sky));
        sceneryKey = keyOf(sky);
    }
    return *scenery;
}

const stage::HeroineModel& StageRenderer::Impl::model(engine::Engine& engine, int look) {
    if (look < 0 || look >= stage::kHeroineLooks) {
        const int shown = (look % stage::kHeroineLooks + stage::kHeroineLooks) % stage::kHeroineLooks;
        if (!warnedLook)
            engine.log().Warning("No heroine has the look " + std::to_string(look) + "; showing look " +
                                 std::to_string(shown));
        warnedLook = true;
        look = shown;
    }
    auto& slot = models[static_cast<std::size_t>(look)];
    if (!slot) slot = std::make_unique<stage::HeroineModel>(stage::buildHeroine(look));
    return *slot;
}

void StageRenderer::Impl::findHeroines(const engine::GameObject& o) {
    if (!o.activeSelf() || o.destroyPending()) return;
    if (const auto* character = o.GetComponent<engine::CharacterModel>())
        heroines.push_back({&o, character->look, o.GetComponent<engine::Animator>()});
    for (std::size_t i = 0; i < o.childCount(); ++i) findHeroines(*o.child(i));
}

// The sorted triangles from the first layer on.
void StageRenderer::Impl::drawLayers(stage::Layer first) {
    using stage::Layer;
    for (auto layer : {Layer::Floor, Layer::Shadow, Layer::Standing}) {
        const std::size_t from = queue.layerStart(layer),
                          to = queue.layerStart(static_cast<Layer>(int(layer) + 1));
        if (layer < first || from == to) continue;
        // Only the shadow is see-through; opaque triangles fill fastest without blending.
        SDL_SetRenderDrawBlendMode(renderer,
                                   layer == Layer::Shadow ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, vertices.data() + from * 3, static_cast<int>((to - from) * 3),
                           nullptr, 0);
    }
}

SDL_Texture* StageRenderer::Impl::backdropFor(engine::Engine& engine, const engine::SkyMaterial& sky,
                                              const stage::Scenery& scenery, const stage::ViewCamera& camera,
                                              const SDL_Rect& area) {
    const stage::Backdrop view{area.w,
                               area.h,
                               std::round(camera.horizonRow() - static_cast<float>(area.y)),
                               camera.focal(),
                               scenery.grass,
                               scenery.lighting.fogStart,
                               scenery.lighting.fogEnd};
    return backdrop(engine, sky, view);
}

void StageRenderer::Impl::drawBackdrop(SDL_Texture* backdrop, const engine::SkyMaterial& sky,
                                       const SDL_Rect& area) {
    if (backdrop) {
        SDL_RenderCopy(renderer, backdrop, nullptr, &area);
        return;
    }
    SDL_SetRenderDrawColor(renderer, sky.horizon.r, sky.horizon.g, sky.horizon.b, 255);
    SDL_RenderFillRect(renderer, &area);
}

void StageRenderer::Impl::queueStage(engine::Engine& engine, const stage::Scenery& scenery,
                                     const stage::ViewCamera& camera) {
    queue.begin(camera, scenery.lighting);
    queue.add(scenery.floor.positions, scenery.floor.triangles, stage::Layer::Floor);
    queue.add(scenery.standing.positions, scenery.standing.triangles, stage::Layer::Standing);
    heroines.clear();
    findHeroines(engine.sceneRoot());
    for (const Heroine& h : heroines) {
        const stage::BoneTransform placement{h.object->worldRotation(), h.object->worldPosition()};
        const stage::HeroineModel& heroine = model(engine, h.look);
        const stage::Pose pose = h.animator ? stage::animatorPose(*h.animator) : stage::Pose{};
        stage::poseHeroine(heroine, pose, placement, bones, posed);
        queue.add(posed, heroine.mesh.triangles, stage::Layer::Standing);
        posed.resize(scenery.shadow.positions.size());
        for (std::size_t i = 0; i < posed.size(); ++i)
            posed[i] = placement.apply(scenery.shadow.positions[i]);
        queue.add(posed, scenery.shadow.triangles, stage::Layer::Shadow);
    }
    vertices.clear();
    for (const stage::ScreenTriangle& t : queue.sorted()) {
        const SDL_Color c{t.color.r, t.color.g, t.color.b, t.color.a};
        for (const engine::Vec2& p : t.p) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    }
}

// Copies the backdrop, or the baked one when it was baked for this shot; true when that brought
// the floor with it.
bool StageRenderer::Impl::drawBase(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const Shot& shot,
                                   const SDL_Rect& area) {
    const bool still = lastShot == shot;
    lastShot = shot;
    if (backdrop && still && baseShot != shot) bake(backdrop, shot, area);
    if (base && baseShot == shot) {
        SDL_RenderCopy(renderer, base.get(), &area, &area);
        return true;
    }
    drawBackdrop(backdrop, sky, area);
    return false;
}

// Draws the backdrop and the floor into a texture of the window's size, where they lie on it.
void StageRenderer::Impl::bake(SDL_Texture* backdrop, const Shot& shot, const SDL_Rect& area) {
    int w = 0, h = 0, baseW = 0, baseH = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (base) SDL_QueryTexture(base.get(), nullptr, nullptr, &baseW, &baseH);
    if (!base || baseW != w || baseH != h)
        base.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
    baseShot.reset();
    if (!base || SDL_SetRenderTarget(renderer, base.get()) != 0) return;
    SDL_RenderSetClipRect(renderer, &area);
    SDL_RenderCopy(renderer, backdrop, nullptr, &area);
    const std::size_t floor = queue.layerStart(stage::Layer::Floor),
                      end = queue.layerStart(stage::Layer::Shadow);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (end > floor)
        SDL_RenderGeometry(renderer, nullptr, vertices.data() + floor * 3,
                           static_cast<int>((end - floor) * 3), nullptr, 0);
    SDL_SetRenderTarget(renderer, nullptr);  // back to the window, its viewport and clip as they were
    baseShot = shot;
}

void StageRenderer::Draw(engine::Engine& engine, const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    Impl& s = *impl_;
    const engine::SkyMaterial& sky = engine.skybox() ? *engine.skybox() : kFallbackSky;
    const engine::GameObject* eye = engine.mainCamera();
    const auto* lens = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    const stage::Viewport viewport{float(area.x), float(area.y), float(area.w), float(area.h)};
    // A scene without a camera still shows its sky.
    const stage::ViewCamera camera = lens ? stage::ViewCamera(eye->worldPosition(), eye->worldRotation(),
                                                              lens->fieldOfViewDegrees, viewport)
                                          : stage::ViewCamera({}, {}, 50, viewport);

    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(s.renderer, &blend);
    const bool clipped = SDL_RenderIsClipEnabled(s.renderer);
    SDL_Rect clip;
    SDL_RenderGetClipRect(s.renderer, &clip);
    SDL_RenderSetClipRect(s.renderer, &area);

    const stage::Scenery& scenery = s.sceneryFor(sky);
    SDL_Texture* backdrop = s.backdropFor(engine, sky, scenery, camera, area);
    if (lens) {
        s.queueStage(engine, scenery, camera);
        const Shot shot{keyOf(sky),
                        eye->worldPosition(),
                        eye->worldRotation(),
                        lens->fieldOfViewDegrees,
                        area.x,
                        area.y,
                        area.w,
                        area.h};
        s.drawLayers(s.drawBase(backdrop, sky, shot, area) ? stage::Layer::Shadow : stage::Layer::Floor);
    } else {
        s.drawBackdrop(backdrop, sky, area);
    }

    SDL_RenderSetClipRect(s.renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, blend);
}
