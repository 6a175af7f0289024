#include "backends/sdl/DataFolder.h"

#include <SDL_filesystem.h>

#include <filesystem>

namespace sdl {

namespace {

std::string find() {
#ifdef __EMSCRIPTEN__
    return TWO_REPLIES_ASSETS;  // the page's packed files
#else
    char* base = SDL_GetBasePath();
    const std::filesystem::path bin = base ? base : "./";
    SDL_free(base);
    const std::filesystem::path installed = (bin / ".." / "share" / "two-replies").lexically_normal();
    const std::filesystem::path built = bin / "share" / "two-replies";
    std::error_code ignored;
    if (!std::filesystem::is_directory(installed / "fonts", ignored) &&
        std::filesystem::is_directory(built / "fonts", ignored))
        return built.string();
    return installed.string();
#endif
}

}  // namespace

const std::string& DataFolder() {
    static const std::string folder = find();
    return folder;
}

}  // namespace sdl
