#include "backends/sdl/stage/StageRenderer.h"

#include <algorithm>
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

// What the garden's pixels depend on: the sky (its scenery and light) and the camera.
struct Shot {
    SkyKey sky;
    engine::Vec3 eye;
    engine::Quat rotation;
    float fieldOfView;
    int x, y, w, h;
    friend bool operator==(const Shot&, const Shot&) = default;
};

// What a baked backdrop holds: the floor and the garden's first `standing` triangles.
struct Bake {
    Shot shot;
    std::size_t standing;
    friend bool operator==(const Bake&, const Bake&) = default;
};

struct Heroine {
    const engine::GameObject* object;
    int look;
    const engine::Animator* animator;
};

// The vertical field of view that keeps the picture's scale when it is drawn taller than the
// viewHeight it was framed for.
float widenedFov(float degrees, int height, int viewHeight) {
    if (viewHeight <= 0 || viewHeight == height) return degrees;
    constexpr float kHalfDegreeInRadians = 3.14159265f / 360.0f;
    return std::atan(std::tan(degrees * kHalfDegreeInRadians) * height / viewHeight) / kHalfDegreeInRadians;
}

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
    // The backdrop with the floor and the garden behind every heroine drawn on it, for a camera
    // that has stood still for a frame: those triangles cost the software renderer more than
    // half a millisecond a frame.
    TexturePtr base;
    std::optional<Bake> baked, lastBake;
    bool warnedLook = false, warnedBackdrop = false;

    // Reused every frame.
    stage::TriangleQueue queue;
    std::size_t gardenFrom = 0, gardenTo = 0;  // the garden's standing triangles, as added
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
    void drawRange(std::size_t from, std::size_t to, SDL_BlendMode blend);
    std::size_t bakeableGarden() const;
    void drawGarden(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const Shot& shot,
                    const SDL_Rect& area);
    void bake(SDL_Texture* backdrop, const Bake& wanted, const SDL_Rect& area);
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

void StageRenderer::Impl::drawRange(std::size_t from, std::size_t to, SDL_BlendMode blend) {
    if (to <= from) return;
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, nullptr, vertices.data() + from * 3, static_cast<int>((to - from) * 3),
                       nullptr, 0);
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
    gardenFrom = queue.count();
    queue.add(scenery.standing.positions, scenery.standing.triangles, stage::Layer::Standing);
    gardenTo = queue.count();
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

// How many standing triangles, from the first, can be baked under the shadows: the garden's,
// behind every heroine and clear of the shadows, so drawing the shadows after them changes no
// pixel.
std::size_t StageRenderer::Impl::bakeableGarden() const {
    using stage::Layer;
    const std::span<const stage::ScreenTriangle> sorted = queue.sortedView();
    const auto bounds = [&sorted](std::size_t i) {
        const auto& p = sorted[i].p;
        // A pixel wider each way than what the rasterizer may touch.
        return SDL_FRect{std::min({p[0].x, p[1].x, p[2].x}) - 1, std::min({p[0].y, p[1].y, p[2].y}) - 1,
                         std::max({p[0].x, p[1].x, p[2].x}) + 1, std::max({p[0].y, p[1].y, p[2].y}) + 1};
    };
    SDL_FRect shadows{1e9f, 1e9f, -1e9f, -1e9f};  // x0, y0, x1, y1
    for (std::size_t i = queue.layerStart(Layer::Shadow); i < queue.layerStart(Layer::Standing); ++i) {
        const SDL_FRect b = bounds(i);
        shadows = {std::min(shadows.x, b.x), std::min(shadows.y, b.y), std::max(shadows.w, b.w),
                   std::max(shadows.h, b.h)};
    }
    const std::size_t first = queue.layerStart(Layer::Standing);
    const std::size_t run = queue.leadingRun(Layer::Standing, gardenFrom, gardenTo);
    for (std::size_t n = 0; n < run; ++n) {
        const SDL_FRect b = bounds(first + n);
        if (b.x < shadows.w && shadows.x < b.w && b.y < shadows.h && shadows.y < b.h) return n;
    }
    return run;
}

// Copies the backdrop and draws the floor, the shadows and what stands, taking what it can from
// the baked backdrop.
void StageRenderer::Impl::drawGarden(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const Shot& shot,
                                     const SDL_Rect& area) {
    using stage::Layer;
    const Bake wanted{shot, bakeableGarden()};
    const bool still = lastBake == wanted;
    lastBake = wanted;
    if (backdrop && still && baked != wanted) bake(backdrop, wanted, area);
    const std::size_t shadow = queue.layerStart(Layer::Shadow), standing = queue.layerStart(Layer::Standing),
                      end = queue.layerStart(Layer::kCount);
    if (base && baked == wanted) {
        SDL_RenderCopy(renderer, base.get(), &area, &area);
        drawRange(shadow, standing, SDL_BLENDMODE_BLEND);
        drawRange(standing + wanted.standing, end, SDL_BLENDMODE_NONE);
        return;
    }
    // Only the shadows are see-through; opaque triangles fill fastest without blending.
    drawBackdrop(backdrop, sky, area);
    drawRange(queue.layerStart(Layer::Floor), shadow, SDL_BLENDMODE_NONE);
    drawRange(shadow, standing, SDL_BLENDMODE_BLEND);
    drawRange(standing, end, SDL_BLENDMODE_NONE);
}

// Draws the backdrop, the floor and the garden's first standing triangles into a texture of the
// window's size, where they lie on it.
void StageRenderer::Impl::bake(SDL_Texture* backdrop, const Bake& wanted, const SDL_Rect& area) {
    using stage::Layer;
    int w = 0, h = 0, baseW = 0, baseH = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (base) SDL_QueryTexture(base.get(), nullptr, nullptr, &baseW, &baseH);
    if (!base || baseW != w || baseH != h)
        base.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
    baked.reset();
    if (!base || SDL_SetRenderTarget(renderer, base.get()) != 0) return;
    SDL_RenderSetClipRect(renderer, &area);
    SDL_RenderCopy(renderer, backdrop, nullptr, &area);
    drawRange(queue.layerStart(Layer::Floor), queue.layerStart(Layer::Shadow), SDL_BLENDMODE_NONE);
    const std::size_t standing = queue.layerStart(Layer::Standing);
    drawRange(standing, standing + wanted.standing, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, nullptr);  // back to the window, its viewport and clip as they were
    baked = wanted;
}

void StageRenderer::Draw(engine::Engine& engine, const SDL_Rect& area, int viewHeight) {
    if (area.w <= 0 || area.h <= 0) return;
    Impl& s = *impl_;
    const engine::SkyMaterial& sky = engine.skybox() ? *engine.skybox() : kFallbackSky;
    const engine::GameObject* eye = engine.mainCamera();
    const auto* lens = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    const stage::Viewport viewport{float(area.x), float(area.y), float(area.w), float(area.h)};
    const float fov = widenedFov(lens ? lens->fieldOfViewDegrees : 50, area.h, viewHeight);
    // A scene without a camera still shows its sky.
    const stage::ViewCamera camera =
        lens ? stage::ViewCamera(eye->worldPosition(), eye->worldRotation(), fov, viewport)
             : stage::ViewCamera({}, {}, fov, viewport);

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
        const Shot shot{keyOf(sky), eye->worldPosition(), eye->worldRotation(), fov, area.x, area.y, area.w,
                        area.h};
        s.drawGarden(backdrop, sky, shot, area);
    } else {
        s.drawBackdrop(backdrop, sky, area);
    }

    SDL_RenderSetClipRect(s.renderer, clipped ? &clip : nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, blend);
}
