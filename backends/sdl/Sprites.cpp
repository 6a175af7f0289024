/*
 * Hands out sprite textures at exact pixel sizes, finding finished copies by name, size and
 * radius. A miss is made on the spot or, with a worker, queued and answered with null until a
 * later frame. Reading, scaling and rounding touch no members, so they can run on another thread,
 * while textures and the maps change only on the caller's thread. One job runs at a time, and
 * taking it in starts the next.
 */
#include "backends/sdl/Sprites.h"

#include <algorithm>

#include "backends/sdl/DataFolder.h"
#include "backends/sdl/Pixels.h"
#include "backends/sdl/PngFile.h"
#include "backends/sdl/Worker.h"
#include "platform/Log.h"

namespace sdl {

namespace {
// Sizes change only with the window; past this many copies the old ones go.
constexpr std::size_t kMaxSized = 256;
}  // namespace

Sprites::~Sprites() {
    if (job_) job_->made.wait();
}

Sprites::Made Sprites::make(const std::string& path, int w, int h, int radius) {
    if (const auto problem = DataFileProblem(path)) return {nullptr, *problem, {}};
    ReadPng loaded = ReadPngFile(path);
    if (!loaded.pixels) return {nullptr, loaded.problem, {}};
    SurfacePtr scaled = ScaleSmooth(std::move(loaded.pixels), w, h);
    // Rounded after scaling, so radius counts shown pixels, not the file's.
    if (scaled && radius > 0) RoundCorners(scaled.get(), radius);
    return {std::move(scaled), {}, loaded.problem};
}

SDL_Texture* Sprites::keep(const Key& key, Made made) {
    if (!made.unreadable.empty()) {
        log_.Warning("Sprite \"" + key.name + "\" cannot be read from " + assetsDir_ + "/" + key.name +
                     ".png: " + made.unreadable);
        // Kept by name alone, so every other size is refused too until retryMissing.
        missing_.insert(key.name);
        return nullptr;
    }
    // Scaling failed though the file was read: the name is not marked missing, so a later get
    // tries again.
    if (!made.pixels) return nullptr;
    if (!made.fault.empty() && faulted_.insert(key.name).second)
        log_.Warning("Sprite \"" + key.name + "\" was read from " + assetsDir_ + "/" + key.name +
                     ".png despite a fault in it: " + made.fault);
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, made.pixels.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return sized_.emplace(key, std::move(texture)).first->second.get();
}

// Takes in the copy made last, once it is done (or waiting for it), and starts the next.
void Sprites::takeIn(bool wait) {
    if (job_ && (wait || Ready(job_->made))) {
        // job_ is emptied first so that the loop below can start another; made.get() blocks when
        // the copy is not done yet.
        Job done = std::move(*job_);
        job_.reset();
        keep(done.key, done.made.get());
    }
    while (!job_ && !queued_.empty()) {
        Key next = std::move(queued_.front());
        queued_.pop_front();
        // A name queued at two sizes whose first read failed is dropped here without a second
        // read.
        if (missing_.contains(next.name) || sized_.contains(next)) continue;
        const std::string path = assetsDir_ + "/" + next.name + ".png";
        const int w = next.w, h = next.h, radius = next.radius;
        job_ = Job{std::move(next), std::async(kWorker, [path, w, h, radius] {
                       Made made = make(path, w, h, radius);
#ifndef __EMSCRIPTEN__
                       SDL_TLSCleanup();  // SDL keeps its error text per thread, freed only with its own
#endif
                       return made;
                   })};
    }
}

SDL_Texture* Sprites::get(const std::string& name, int w, int h, int radius) {
    if (w <= 0 || h <= 0) return nullptr;
    const Sized<std::string_view> wanted{name, w, h, radius};
    if (const auto it = sized_.find(wanted); it != sized_.end()) return it->second.get();
    if (missing_.contains(name)) return nullptr;
    Key key{name, w, h, radius};
    if (!onWorker_) return keep(key, make(assetsDir_ + "/" + name + ".png", w, h, radius));
    const auto same = [&](const Key& k) { return !Less{}(k, wanted) && !Less{}(wanted, k); };
    // Callers ask again each frame while they wait; without this check each ask would queue
    // another copy.
    if (!(job_ && same(job_->key)) && std::none_of(queued_.begin(), queued_.end(), same))
        queued_.push_back(std::move(key));
    if (!job_) takeIn(false);  // starts it
    return nullptr;
}

// Only here, between frames: a frame's record keeps the textures it was made with until drawn.
bool Sprites::update() {
    const bool full = sized_.size() >= kMaxSized;
    // Cleared before taking in, so the copy just finished survives: 256 held become 0, then 1.
    if (full) sized_.clear();
    takeIn(false);
    return full;
}

bool Sprites::pending(std::string_view name) const {
    return (job_ && job_->key.name == name) ||
           std::any_of(queued_.begin(), queued_.end(), [&](const Key& k) { return k.name == name; });
}

void Sprites::finish() {
    while (job_) takeIn(true);
}

}  // namespace sdl
