#include "backends/sdl/stage/StageRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <vector>

#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/Worker.h"
#include "backends/sdl/stage/BackdropPainter.h"
#include "backends/sdl/stage/Clips.h"
#include "backends/sdl/stage/Heroines.h"
#include "backends/sdl/stage/Scenery.h"
#include "backends/sdl/stage/TriangleQueue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Stage.h"

using sdl::kWorker;
using sdl::Ready;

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

// What a baked backdrop holds: the floor, the shadows (by their vertices' bytes) and the
// garden's first `standing` triangles.
struct Bake {
    Shot shot;
    std::uint64_t shadows;
    std::size_t standing;
    friend bool operator==(const Bake&, const Bake&) = default;
};

struct Heroine {
    const engine::GameObject* object;
    const engine::CharacterModel* character;
    const engine::Animator* animator;
};

// The pose a heroine was last drawn in, where its vertices fell on screen.
struct HeldPose {
    const engine::GameObject* object = nullptr;
    std::vector<engine::Vec3> world;
    std::vector<engine::Vec2> screen;
    std::uint64_t changes = 0;
};

// While no vertex of hers would move this far on screen, she is drawn in the pose she was last
// drawn in: her breathing moves her by a few pixels a second, and redrawing her for every
// fraction of a pixel kept the still start screen redrawing all the time.
constexpr float kHeldPixels = 1.0f;
// Without a worker, a backdrop is painted between frames in bands of rows, for about this long a
// frame: at 4x CPU slowdown a whole one takes some 100 ms, longer than a frame may.
constexpr Uint64 kPaintMsPerFrame = 6;
constexpr int kPaintRows = 16;

// The vertical field of view that keeps the picture's scale when it is drawn taller than the
// viewHeight it was framed for.
float widenedFov(float degrees, int height, int viewHeight) {
    if (viewHeight <= 0 || viewHeight == height) return degrees;
    constexpr float kHalfDegreeInRadians = 3.14159265f / 360.0f;
    return std::atan(std::tan(degrees * kHalfDegreeInRadians) * height / viewHeight) / kHalfDegreeInRadians;
}

// Unique across every stage renderer of the process, so a record kept by one never stands for
// another's triangles.
std::uint64_t nextStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

struct StageRenderer::Impl {
    explicit Impl(sdl::FrameTarget& target) : target(target), renderer(target.renderer()) {}
    sdl::FrameTarget& target;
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
    std::optional<Shot> warmed;  // the camera every sky's backdrop is painted for
    // Made ahead on a worker thread, one at a time.
    struct HeroineJob {
        int look;
        std::future<stage::HeroineModel> model;
    };
    struct BackdropJob {
        SkyKey sky;
        stage::Backdrop view;
        // Locked, written on the worker; without a worker, sent a band at a time as it is
        // painted; null: the pixels come back to upload.
        TexturePtr texture;
        std::future<std::vector<std::uint32_t>> argb;
        // Without a worker: painted a band at a time, a few milliseconds each frame.
        std::unique_ptr<stage::BackdropPainting> painting;
        bool ready() const { return painting ? painting->done() : Ready(argb); }
        void paintRows(int rows);
    };
    std::optional<HeroineJob> heroineJob;
    std::optional<BackdropJob> backdropJob;
    bool warnedLook = false, warnedBackdrop = false;

    // The frame prepared last: its sky, backdrop and camera, its triangles queued.
    struct Prepared {
        SDL_Rect area{};
        const engine::SkyMaterial* sky = nullptr;
        SDL_Texture* backdrop = nullptr;
        std::optional<Shot> shot;  // none without a camera
        std::optional<Bake> bake;  // what a baked backdrop for it holds
        bool still = false;        // the same as the frame before's: worth baking
    } prepared;

    // Reused every frame.
    stage::TriangleQueue queue;
    std::size_t gardenFrom = 0, gardenTo = 0;  // the garden's standing triangles, as added
    std::optional<Shot> keptFor;                // the camera they were queued for
    // What the queue holds besides: each heroine, the pose she is drawn in, where she stands.
    struct Placed {
        const engine::GameObject* object;
        int look;
        std::uint64_t poseChanges;
        engine::Quat rotation;
        engine::Vec3 position;
        friend bool operator==(const Placed&, const Placed&) = default;
    };
    std::vector<Placed> placed, queuedPlaced;
    std::uint64_t queuedStamp = 0;  // new each time the queue changes, never the same twice
    stage::PosedBones bones{};
    std::vector<engine::Vec3> posed;
    std::vector<SDL_Vertex> vertices;
    std::vector<Heroine> heroines;
    std::optional<std::uint64_t> heroinesAt;  // engine::TreeChanges() when they were found
    std::vector<HeldPose> held;

    SDL_Texture* backdrop(engine::Engine& engine, const engine::SkyMaterial& sky,
                          const stage::Backdrop& view);
    SDL_Texture* upload(engine::Engine& engine, const SkyKey& sky, const stage::Backdrop& view,
                        const std::vector<std::uint32_t>& argb);
    SDL_Texture* keep(const SkyKey& sky, const stage::Backdrop& view, TexturePtr texture);
    BackdropJob paintAhead(const engine::SkyMaterial& sky, const stage::Backdrop& view);
    SDL_Texture* takeInBackdrop(engine::Engine& engine);
    const stage::Scenery& sceneryFor(const engine::SkyMaterial& sky);
    const stage::HeroineModel& model(engine::Engine& engine, int look);
    void findHeroinesIn(engine::Engine& engine);  // as the tree is now
    void findHeroines(const engine::GameObject& o);
    bool painted(const engine::SkyMaterial& sky, const stage::Backdrop& view) const;
    static stage::Backdrop viewFor(const stage::SkyLight& light, const stage::ViewCamera& camera,
                                   const SDL_Rect& area);
    SDL_Texture* backdropFor(engine::Engine& engine, const engine::SkyMaterial& sky,
                             const stage::Scenery& scenery, const stage::ViewCamera& camera,
                             const SDL_Rect& area);
    void prepare(engine::Engine& engine, const SDL_Rect& area, int viewHeight);
    void record();
    void drawBackdrop(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const SDL_Rect& area);
    void queueStage(engine::Engine& engine, const stage::Scenery& scenery, const stage::ViewCamera& camera,
                    const Shot& shot);
    const HeldPose& holdPose(std::size_t index, const engine::GameObject* object, const stage::ViewCamera& camera);
    void drawRange(std::size_t from, std::size_t to, SDL_BlendMode blend);
    std::size_t bakeableGarden() const;
    std::uint64_t shadowsKey() const;
    void drawGarden(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const SDL_Rect& area);
    void bake(SDL_Texture* backdrop, const Bake& wanted, const SDL_Rect& area);
    bool makeBase();
};

StageRenderer::StageRenderer(sdl::FrameTarget& target)
    : impl_(std::make_unique<Impl>(target)) {}
StageRenderer::~StageRenderer() = default;

SDL_Texture* StageRenderer::Impl::backdrop(engine::Engine& engine, const engine::SkyMaterial& sky,
                                           const stage::Backdrop& view) {
    for (const PaintedBackdrop& b : backdrops)
        if (b.sky == keyOf(sky) && b.view == view) return b.texture.get();
    // Painting costs milliseconds, so it happens once per sky, size and camera tilt; copying the
    // texture costs a fraction of one.
    if (backdropJob && backdropJob->sky == keyOf(sky) && backdropJob->view == view) return takeInBackdrop(engine);
    std::vector<std::uint32_t> argb;
    stage::paintBackdrop(sky, view, argb);
    return upload(engine, keyOf(sky), view, argb);
}

// Painted on the worker straight into a texture locked for it, so that thread also pays for
// first touching the texture's pages (at 1080 x 1920 half a frame's time).
StageRenderer::Impl::BackdropJob StageRenderer::Impl::paintAhead(const engine::SkyMaterial& sky,
                                                                 const stage::Backdrop& view) {
    if (!sdl::kHasWorker)
        return {keyOf(sky), view,
                TexturePtr(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, view.width,
                                             view.height)),
                {}, std::make_unique<stage::BackdropPainting>(sky, view)};
    TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, view.width,
                                         view.height));
    void* pixels = nullptr;
    int pitch = 0;
    if (texture && SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) {
        texture.reset();
        pixels = nullptr;
    }
    auto argb = std::async(kWorker, [sky, view, pixels, pitch] {
        std::vector<std::uint32_t> painted;
        stage::paintBackdrop(sky, view, painted);
        if (!pixels) return painted;
        for (int y = 0; y < view.height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch,
                        painted.data() + std::size_t(y) * view.width, std::size_t(view.width) * 4);
        return std::vector<std::uint32_t>{};
    });
    return {keyOf(sky), view, std::move(texture), std::move(argb), nullptr};
}

// Sending the whole backdrop at once costs the GPU's upload in one frame too.
void StageRenderer::Impl::BackdropJob::paintRows(int rows) {
    const int from = painting->rowsPainted();
    painting->paintRows(rows);
    const int to = painting->rowsPainted();
    const SDL_Rect band{0, from, view.width, to - from};
    if (texture && band.h > 0)
        SDL_UpdateTexture(texture.get(), &band, painting->argb().data() + std::size_t(from) * std::size_t(view.width),
                          view.width * 4);
}

SDL_Texture* StageRenderer::Impl::takeInBackdrop(engine::Engine& engine) {
    BackdropJob job = std::move(*backdropJob);
    backdropJob.reset();
    if (job.painting) {
        job.paintRows(job.view.height);
        return job.texture ? keep(job.sky, job.view, std::move(job.texture))
                           : upload(engine, job.sky, job.view, job.painting->argb());
    }
    const std::vector<std::uint32_t> argb = job.argb.get();
    if (!job.texture) return upload(engine, job.sky, job.view, argb);
    SDL_UnlockTexture(job.texture.get());
    return keep(job.sky, job.view, std::move(job.texture));
}

SDL_Texture* StageRenderer::Impl::upload(engine::Engine& engine, const SkyKey& sky, const stage::Backdrop& view,
                                         const std::vector<std::uint32_t>& argb) {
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
    return keep(sky, view, std::move(texture));
}

SDL_Texture* StageRenderer::Impl::keep(const SkyKey& sky, const stage::Backdrop& view, TexturePtr texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    constexpr std::size_t kKept = 4;  // a few skies and sizes, for switching back and forth
    if (backdrops.size() == kKept) backdrops.erase(backdrops.begin());
    backdrops.push_back({sky, view, std::move(texture)});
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
    if (!slot && heroineJob && heroineJob->look == look) {
        slot = std::make_unique<stage::HeroineModel>(heroineJob->model.get());
        heroineJob.reset();
    }
    if (!slot) slot = std::make_unique<stage::HeroineModel>(stage::buildHeroine(look));
    return *slot;
}

void StageRenderer::Impl::findHeroinesIn(engine::Engine& engine) {
    if (heroinesAt == engine::TreeChanges()) return;
    heroinesAt = engine::TreeChanges();
    heroines.clear();
    findHeroines(engine.sceneRoot());
}

void StageRenderer::Impl::findHeroines(const engine::GameObject& o) {
    if (!o.activeSelf() || o.destroyPending()) return;
    if (const auto* character = o.GetComponent<engine::CharacterModel>())
        heroines.push_back({&o, character, o.GetComponent<engine::Animator>()});
    for (std::size_t i = 0; i < o.childCount(); ++i) findHeroines(*o.child(i));
}

void StageRenderer::Impl::drawRange(std::size_t from, std::size_t to, SDL_BlendMode blend) {
    if (to <= from) return;
    target.geometry(vertices.data() + from * 3, static_cast<int>((to - from) * 3), blend);
}

SDL_Texture* StageRenderer::Impl::backdropFor(engine::Engine& engine, const engine::SkyMaterial& sky,
                                              const stage::Scenery& scenery, const stage::ViewCamera& camera,
                                              const SDL_Rect& area) {
    return backdrop(engine, sky, viewFor(scenery, camera, area));
}

// A page paints its skies on its one thread, between frames: at half the screen's width and height
// each takes a quarter of the time (at 1170 x 2532 and a phone's speed 100 ms, not 400), and
// drawn stretched the soft gradients look the same on a phone's dense screen.
#ifdef __EMSCRIPTEN__
constexpr int kBackdropDivisor = 2;
#else
constexpr int kBackdropDivisor = 1;
#endif

stage::Backdrop StageRenderer::Impl::viewFor(const stage::SkyLight& light, const stage::ViewCamera& camera,
                                             const SDL_Rect& area) {
    constexpr float k = kBackdropDivisor;
    return {area.w / kBackdropDivisor,
            area.h / kBackdropDivisor,
            std::round((camera.horizonRow() - static_cast<float>(area.y)) / k),
            camera.focal() / k,
            light.grass,
            light.lighting.fogStart,
            light.lighting.fogEnd};
}

void StageRenderer::Impl::drawBackdrop(SDL_Texture* backdrop, const engine::SkyMaterial& sky,
                                       const SDL_Rect& area) {
    if (backdrop) {
        target.copy(backdrop, nullptr, area);
        return;
    }
    target.fill(area, {sky.horizon.r, sky.horizon.g, sky.horizon.b, 255});
}

void StageRenderer::Impl::queueStage(engine::Engine& engine, const stage::Scenery& scenery,
                                     const stage::ViewCamera& camera, const Shot& shot) {
    // The floor and the garden are seen the same while the camera stands still.
    const bool moved = !(keptFor == shot);
    if (moved) {
        queue.begin(camera, scenery.lighting);
        queue.add(scenery.floor.positions, scenery.floor.triangles, stage::Layer::Floor);
        gardenFrom = queue.count();
        queue.add(scenery.standing.positions, scenery.standing.triangles, stage::Layer::Standing);
        gardenTo = queue.count();
        queue.keep();
        keptFor = shot;
    }
    findHeroinesIn(engine);
    placed.clear();
    for (std::size_t i = 0; i < heroines.size(); ++i) {
        const Heroine& h = heroines[i];
        const stage::BoneTransform placement{h.object->worldRotation(), h.object->worldPosition()};
        const stage::HeroineModel& heroine = model(engine, h.character->look);
        const stage::Pose pose = h.animator ? stage::animatorPose(*h.animator) : stage::Pose{};
        stage::poseHeroine(heroine, pose, placement, bones, posed);
        placed.push_back({h.object, h.character->look, holdPose(i, h.object, camera).changes, placement.rotation,
                          placement.position});
    }
    // A still stage is queued once.
    if (!moved && placed == queuedPlaced) return;
    queuedPlaced = placed;
    queuedStamp = nextStamp();
    queue.restart();
    for (std::size_t i = 0; i < heroines.size(); ++i) {
        const stage::BoneTransform placement{placed[i].rotation, placed[i].position};
        queue.add(held[i].world, model(engine, placed[i].look).mesh.triangles, stage::Layer::Standing);
        posed.resize(scenery.shadow.positions.size());
        for (std::size_t k = 0; k < posed.size(); ++k)
            posed[k] = placement.apply(scenery.shadow.positions[k]);
        queue.add(posed, scenery.shadow.triangles, stage::Layer::Shadow);
    }
    vertices.clear();
    for (const stage::ScreenTriangle& t : queue.sorted()) {
        const SDL_Color c{t.color.r, t.color.g, t.color.b, t.color.a};
        for (const engine::Vec2& p : t.p) vertices.push_back({{p.x, p.y}, c, {0, 0}});
    }
}

// The pose to draw the index-th heroine in: the one just posed, or the held one while it differs
// from that by less than kHeldPixels everywhere.
const HeldPose& StageRenderer::Impl::holdPose(std::size_t index, const engine::GameObject* object,
                                              const stage::ViewCamera& camera) {
    if (held.size() <= index) held.resize(index + 1);
    HeldPose& h = held[index];
    const auto onScreen = [&](const engine::Vec3& p) {
        const engine::Vec3 v = camera.toView(p);
        return v.z >= stage::ViewCamera::kNear ? camera.project(v) : engine::Vec2{-1e6f, -1e6f};
    };
    bool near = h.object == object && h.world.size() == posed.size();
    for (std::size_t i = 0; near && i < posed.size(); ++i) {
        const engine::Vec2 p = onScreen(posed[i]);
        near = std::abs(p.x - h.screen[i].x) < kHeldPixels && std::abs(p.y - h.screen[i].y) < kHeldPixels;
    }
    if (!near) {
        h.object = object;
        h.world = posed;
        h.screen.resize(posed.size());
        for (std::size_t i = 0; i < posed.size(); ++i) h.screen[i] = onScreen(posed[i]);
        ++h.changes;
    }
    return h;
}

// The standing triangles, from the first, that can be baked over the floor and the shadows:
// the garden's, up to the first of a heroine's.
std::size_t StageRenderer::Impl::bakeableGarden() const {
    return queue.leadingRun(stage::Layer::Standing, gardenFrom, gardenTo);
}

std::uint64_t StageRenderer::Impl::shadowsKey() const {
    const std::size_t from = queue.layerStart(stage::Layer::Shadow) * 3,
                      to = queue.layerStart(stage::Layer::Standing) * 3;
    return sdl::HashBytes(vertices.data() + from, (to - from) * sizeof(SDL_Vertex));
}

// Copies the backdrop and draws the floor, the shadows and what stands, taking what it can from
// the baked backdrop. Blended triangles make SDL's software renderer allocate a surface each,
// so the shadows are baked too while she stands on the same spot.
void StageRenderer::Impl::drawGarden(SDL_Texture* backdrop, const engine::SkyMaterial& sky, const SDL_Rect& area) {
    using stage::Layer;
    const Bake& wanted = *prepared.bake;
    if (backdrop && prepared.still && baked != wanted) bake(backdrop, wanted, area);
    const std::size_t shadow = queue.layerStart(Layer::Shadow), standing = queue.layerStart(Layer::Standing),
                      end = queue.layerStart(Layer::kCount);
    if (base && baked == wanted) {
        target.copy(base.get(), &area, area);
        drawRange(standing + wanted.standing, end, SDL_BLENDMODE_NONE);
        return;
    }
    // Only the shadows are see-through; opaque triangles fill fastest without blending.
    drawBackdrop(backdrop, sky, area);
    drawRange(queue.layerStart(Layer::Floor), shadow, SDL_BLENDMODE_NONE);
    drawRange(shadow, standing, SDL_BLENDMODE_BLEND);
    drawRange(standing, end, SDL_BLENDMODE_NONE);
}

// The texture the stage is baked into, the window's size; true when it was made now.
bool StageRenderer::Impl::makeBase() {
    int w = 0, h = 0, baseW = 0, baseH = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (base) SDL_QueryTexture(base.get(), nullptr, nullptr, &baseW, &baseH);
    if (base && baseW == w && baseH == h) return false;
    baked.reset();
    base.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h));
    return base != nullptr;
}

// Draws the backdrop, the floor, the shadows and the garden's first standing triangles into a
// texture of the window's size, where they lie on it.
void StageRenderer::Impl::bake(SDL_Texture* backdrop, const Bake& wanted, const SDL_Rect& area) {
    using stage::Layer;
    makeBase();
    baked.reset();
    SDL_Texture* frame = SDL_GetRenderTarget(renderer);
    if (!base || SDL_SetRenderTarget(renderer, base.get()) != 0) return;
    {
        const sdl::FrameTarget::Unscissored whole(target);
        target.clip(&area);
        target.copy(backdrop, nullptr, area);
        const std::size_t shadow = queue.layerStart(Layer::Shadow), standing = queue.layerStart(Layer::Standing);
        drawRange(queue.layerStart(Layer::Floor), shadow, SDL_BLENDMODE_NONE);
        drawRange(shadow, standing, SDL_BLENDMODE_BLEND);
        drawRange(standing, standing + wanted.standing, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, frame);
    }
    target.clip(&area);  // a new target forgets the clip
    baked = wanted;
}

namespace {

float fovOf(const engine::Camera* lens, const SDL_Rect& area, int viewHeight) {
    return widenedFov(lens ? lens->fieldOfViewDegrees : 50, area.h, viewHeight);
}

// A scene without a camera still shows its sky.
stage::ViewCamera viewOf(const engine::GameObject* eye, const engine::Camera* lens, const SDL_Rect& area,
                         int viewHeight) {
    const stage::Viewport viewport{float(area.x), float(area.y), float(area.w), float(area.h)};
    const float fov = fovOf(lens, area, viewHeight);
    return lens ? stage::ViewCamera(eye->worldPosition(), eye->worldRotation(), fov, viewport)
                : stage::ViewCamera({}, {}, fov, viewport);
}

}  // namespace

void StageRenderer::Impl::prepare(engine::Engine& engine, const SDL_Rect& area, int viewHeight) {
    const engine::SkyMaterial& sky = engine.skybox() ? *engine.skybox() : kFallbackSky;
    const engine::GameObject* eye = engine.mainCamera();
    const auto* lens = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    const stage::ViewCamera camera = viewOf(eye, lens, area, viewHeight);
    const stage::Scenery& scenery = sceneryFor(sky);
    prepared = {area, &sky, backdropFor(engine, sky, scenery, camera, area), {}, {}, false};
    if (!lens) return;
    prepared.shot = Shot{keyOf(sky), eye->worldPosition(), eye->worldRotation(), fovOf(lens, area, viewHeight),
                         area.x,     area.y,              area.w,              area.h};
    queueStage(engine, scenery, camera, *prepared.shot);
    prepared.bake = Bake{*prepared.shot, shadowsKey(), bakeableGarden()};
    prepared.still = lastBake == prepared.bake;
    lastBake = prepared.bake;
}

// What drawing would show: the backdrop under every triangle. The baked backdrop draws the
// same pixels, so whether it is used does not count.
void StageRenderer::Impl::record() {
    if (!prepared.shot) {
        drawBackdrop(prepared.backdrop, *prepared.sky, prepared.area);
        return;
    }
    // A still stage records what it recorded before, without hashing its triangles again.
    std::uint64_t key = sdl::HashBytes(&queuedStamp, sizeof queuedStamp);
    key = sdl::HashBytes(&prepared.backdrop, sizeof prepared.backdrop, key);
    key = sdl::HashBytes(&prepared.sky->horizon, sizeof prepared.sky->horizon, key);
    key = sdl::HashBytes(&prepared.area, sizeof prepared.area, key);
    if (target.repeat(key)) return;
    drawBackdrop(prepared.backdrop, *prepared.sky, prepared.area);
    using stage::Layer;
    const std::size_t shadow = queue.layerStart(Layer::Shadow), standing = queue.layerStart(Layer::Standing);
    drawRange(queue.layerStart(Layer::Floor), shadow, SDL_BLENDMODE_NONE);
    drawRange(shadow, standing, SDL_BLENDMODE_BLEND);
    drawRange(standing, queue.layerStart(Layer::kCount), SDL_BLENDMODE_NONE);
    target.keep(key);
}

bool StageRenderer::Impl::painted(const engine::SkyMaterial& sky, const stage::Backdrop& view) const {
    return std::any_of(backdrops.begin(), backdrops.end(),
                       [&](const PaintedBackdrop& b) { return b.sky == keyOf(sky) && b.view == view; });
}

// A backdrop at 1080 x 1920 takes longer to paint than a frame lasts, so the pieces are made
// on a worker thread, one at a time, and taken in by the frame after they are done.
void StageRenderer::Warm(engine::Engine& engine, const SDL_Rect& area, int viewHeight) {
    Impl& s = *impl_;
    if (s.heroineJob) {
        if (!Ready(s.heroineJob->model)) return;
        s.model(engine, s.heroineJob->look);
    }
    if (s.backdropJob) {
        if (s.backdropJob->painting) {
            const Uint64 until = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() * kPaintMsPerFrame / 1000;
            do s.backdropJob->paintRows(kPaintRows);
            while (!s.backdropJob->ready() && SDL_GetPerformanceCounter() < until);
        }
        if (!s.backdropJob->ready()) return;
        s.takeInBackdrop(engine);
        return;  // where it is uploaded, that is half a frame at 1080 x 1920: the next piece waits
    }
    const engine::GameObject* eye = engine.mainCamera();
    const auto* lens = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    const bool framed = lens && area.w > 0 && area.h > 0;
    const std::optional<Shot> shot =
        framed ? std::optional(Shot{keyOf(kFallbackSky), eye->worldPosition(), eye->worldRotation(),
                                    fovOf(lens, area, viewHeight), area.x, area.y, area.w, area.h})
               : std::nullopt;
    if (shot && s.warmed == shot) return;
    const auto build = [&s](int look) {
        if (look < 0 || look >= stage::kHeroineLooks || s.models[static_cast<std::size_t>(look)])
            return false;
        s.heroineJob = Impl::HeroineJob{look, std::async(kWorker, stage::buildHeroine, look)};
        return true;
    };
    const auto paint = [&](const engine::SkyMaterial& sky) {
        if (!framed) return false;
        const stage::ViewCamera camera = viewOf(eye, lens, area, viewHeight);
        const stage::Backdrop view = s.viewFor(stage::lightOf(sky), camera, area);
        if (s.painted(sky, view)) return false;
        s.backdropJob = s.paintAhead(sky, view);
        return true;
    };
    // What the next frames show first: the sky shown and the heroines on stage; then the rest.
    if (engine.skybox() && paint(*engine.skybox())) return;
    s.findHeroinesIn(engine);
    for (const Heroine& h : s.heroines)
        if (build(h.character->look)) return;
    for (int look = 0; look < stage::kHeroineLooks; ++look)
        if (build(look)) return;
    for (const auto& sky : engine.scene().materials)
        if (paint(*sky)) return;
    if (!framed) return;
    // The first bake would otherwise also pay for touching the new texture's pixels, which at
    // 1080 x 1920 costs half a frame.
    if (s.makeBase()) {
        SDL_Texture* frame = SDL_GetRenderTarget(s.renderer);
        if (SDL_SetRenderTarget(s.renderer, s.base.get()) == 0) {
            SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
            SDL_RenderClear(s.renderer);
            SDL_SetRenderTarget(s.renderer, frame);
        }
        return;
    }
    s.warmed = shot;
}

void StageRenderer::Draw(engine::Engine& engine, const SDL_Rect& area, int viewHeight) {
    if (area.w <= 0 || area.h <= 0) return;
    Impl& s = *impl_;
    if (!s.target.replaying() || !SDL_RectEquals(&s.prepared.area, &area)) s.prepare(engine, area, viewHeight);
    const std::optional<SDL_Rect> clip = s.target.currentClip();
    s.target.clip(&area);
    if (!s.target.drawing())
        s.record();
    else if (s.prepared.shot)
        s.drawGarden(s.prepared.backdrop, *s.prepared.sky, area);
    else
        s.drawBackdrop(s.prepared.backdrop, *s.prepared.sky, area);
    s.target.clip(clip ? &*clip : nullptr);
}
