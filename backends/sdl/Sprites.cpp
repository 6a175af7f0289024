#include "backends/sdl/Sprites.h"

#include <SDL_image.h>

#include "backends/sdl/Pixels.h"
#include "platform/Log.h"

namespace sdl {

namespace {
// Sizes change only with the window; past this many copies the old ones go.
constexpr std::size_t kMaxSized = 256;
}  // namespace

SurfacePtr Sprites::load(const std::string& name) {
    if (missing_.contains(name)) return nullptr;
    const std::string path = assetsDir_ + "/" + name + ".png";
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        log_.Warning("Sprite \"" + name + "\" cannot be read from " + path + ": " + IMG_GetError());
        missing_.insert(name);
    }
    return loaded;
}

SDL_Texture* Sprites::get(const std::string& name, int w, int h, int radius) {
    if (w <= 0 || h <= 0) return nullptr;
    if (const auto it = sized_.find(Sized<std::string_view>{name, w, h, radius}); it != sized_.end())
        return it->second.get();
    SurfacePtr scaled = ScaleSmooth(load(name), w, h);
    if (!scaled) return nullptr;
    if (radius > 0) RoundCorners(scaled.get(), radius);
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, scaled.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (sized_.size() >= kMaxSized) sized_.clear();
    return sized_.emplace(Sized<std::string>{name, w, h, radius}, std::move(texture)).first->second.get();
}

}  // namespace sdl
