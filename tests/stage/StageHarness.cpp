/*
 * Builds a stage that draws into a memory surface, and offers the picture tools its tests need.
 * The constructor registers and loads the scene, which fills objects_; after that run() moves the
 * game clock, and draw(), drawAfresh() and record() show the engine's current state without
 * advancing it. The surface is the shared result: draw() returns it by reference, so a caller must
 * duplicate it to keep a picture past the next draw.
 */
#include "tests/stage/StageHarness.h"

#include <SDL_image.h>

#include <cstdlib>

namespace stage_test {

namespace {
SDL_Surface* makeSurface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
}
}  // namespace

OffscreenStage::OffscreenStage(int heroine, int sky, int width, int height)
    : engine_({&store_, &ads_, nullptr, nullptr}, engine::RuntimePlatform::Other, 1),
      surface_(makeSurface(width, height)),
      renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
      target_(renderer_.get()),
      stage_(target_),
      heroine_(heroine) {
    target_.drawStraightInto(surface_.get());  // as the window does on the software renderer
    // Runs during loadSceneNow below, so objects_ is filled by the time the constructor returns.
    engine_.registerScene("Stage", [this, heroine, sky](engine::Scene& scene, engine::GameObject& root) {
        objects_ = BuildStage(scene, root);
        objects_.characters->child(static_cast<std::size_t>(heroine))->SetActive(true);
        objects_.camera->setWorldPosition(objects_.cameraPositions[static_cast<std::size_t>(heroine)]);
        objects_.camera->setWorldRotation(objects_.cameraRotations[static_cast<std::size_t>(heroine)]);
        scene.skybox = objects_.skies[static_cast<std::size_t>(sky)];
    });
    engine_.loadSceneNow("Stage");
}

engine::Animator& OffscreenStage::animator() {
    return *objects_.characters->child(static_cast<std::size_t>(heroine_))->GetComponent<engine::Animator>();
}

void OffscreenStage::run(float seconds) {
    // Rounds rather than truncates: 0.1 s is 5.9999 frames and must give 6, not 5.
    const auto frames = static_cast<int>(std::lround(seconds * 1e6f / static_cast<float>(kFrameMicros)));
    for (int i = 0; i < frames; ++i) engine_.step(kFrameMicros);
}

// The stage paints every pixel of its area, so nothing needs clearing first.
SDL_Surface& OffscreenStage::draw() {
    stage_.Draw(engine_, SDL_Rect{0, 0, surface_->w, surface_->h});
    // SDL may hold drawing commands back in a batch; the pixels are complete only after a flush.
    SDL_RenderFlush(renderer_.get());
    return *surface_;
}

SurfacePtr OffscreenStage::drawAfresh() {
    // Both renderers paint the same surface, so its picture is set aside here and copied back once
    // the fresh one is saved.
    SurfacePtr kept(SDL_DuplicateSurface(surface_.get()));
    StageRenderer(target_).Draw(engine_, SDL_Rect{0, 0, surface_->w, surface_->h});
    SDL_RenderFlush(renderer_.get());
    SurfacePtr fresh(SDL_DuplicateSurface(surface_.get()));
    SDL_BlitSurface(kept.get(), nullptr, surface_.get(), nullptr);
    return fresh;
}

std::vector<SDL_Rect> OffscreenStage::record() {
    const SDL_Rect screen{0, 0, surface_->w, surface_->h};
    target_.beginRecord();
    stage_.Draw(engine_, screen);
    const std::span<const SDL_Rect> damage = target_.endRecord(screen);
    // The span owns no rectangles, so they are copied before the target is used again.
    std::vector<SDL_Rect> out(damage.begin(), damage.end());
    target_.finish();
    target_.keepShown();
    return out;
}

bool OffscreenStage::savePng(const std::string& path) {
    return IMG_SavePNG(surface_.get(), path.c_str()) == 0;
}

double differingShare(SDL_Surface& a, SDL_Surface& b, int tolerance) {
    // Pictures of different sizes count as wholly different.
    if (a.w != b.w || a.h != b.h) return 1.0;
    // One common layout of four bytes a pixel, the last unused on little-endian machines, lets the
    // loop compare three colour bytes whatever the sources' formats.
    SurfacePtr ca(SDL_ConvertSurfaceFormat(&a, SDL_PIXELFORMAT_RGB888, 0));
    SurfacePtr cb(SDL_ConvertSurfaceFormat(&b, SDL_PIXELFORMAT_RGB888, 0));
    long differing = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra = reinterpret_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        const auto* rb = reinterpret_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < a.w; ++x) {
            int worst = 0;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(ra[x * 4 + c] - rb[x * 4 + c]));
            // A pixel counts once, by its worst channel: with a tolerance of 24, a difference of
            // 24 passes and 25 counts.
            differing += worst > tolerance;
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(a.w) * a.h);
}

SurfacePtr loadPng(const std::string& path) {
    // The pointer is empty when the file cannot be loaded.
    return SurfacePtr(IMG_Load(path.c_str()));
}

SurfacePtr crop(SDL_Surface& from, const SDL_Rect& rect) {
    SurfacePtr out(makeSurface(rect.w, rect.h));
    SDL_Rect source = rect;
    SDL_BlitSurface(&from, &source, out.get(), nullptr);
    return out;
}

}  // namespace stage_test
