#include "backends/sdl/PngFile.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The PNG encoder's output, collected in memory: its own writes report no failures.
bool EncodePng(SDL_Surface* surface, Bytes& out) {
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return false;
    sink->hidden.unknown.data1 = &out;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<Bytes*>(rw->hidden.unknown.data1);
        const auto* first = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), first, first + size * count);
        return count;
    };
    sink->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<Bytes*>(rw->hidden.unknown.data1)->size());
    };
    const bool encoded = IMG_SavePNG_RW(surface, sink, 0) == 0;
    SDL_FreeRW(sink);
    return encoded;
}

bool WriteAll(int fd, const Bytes& bytes) {
    errno = 0;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return fsync(fd) == 0;
}

}  // namespace

namespace sdl {

// libpng's simplified reader keeps its errors and warnings in image.message instead of printing them.
ReadPng ReadPngFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const auto failed = [&image] {
        ReadPng out{nullptr, image.message};
        png_image_free(&image);
        return out;
    };
    if (!png_image_begin_read_from_file(&image, path.c_str())) return failed();
    image.format = PNG_FORMAT_RGBA;
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                     static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) {
        png_image_free(&image);
        return {nullptr, SDL_GetError()};
    }
    if (!png_image_finish_read(&image, nullptr, pixels->pixels, pixels->pitch, nullptr)) return failed();
    return {std::move(pixels), image.warning_or_error ? image.message : ""};
}

}  // namespace sdl

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
    struct stat existing {};
    if (lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = "cannot write " + path + ": it is not a regular file; nothing was written";
        return false;
    }
    Bytes png;
    if (!EncodePng(surface, png)) {
        error = "cannot encode " + path + ": " + IMG_GetError();
        return false;
    }
    const std::string temporary = path + "." + std::to_string(getpid()) + ".partial";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    int failure = WriteAll(fd, png) ? 0 : (errno ? errno : EIO);
    if (close(fd) != 0 && !failure) failure = errno;
    if (!failure && rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
    if (!failure) return true;
    unlink(temporary.c_str());
    error = "cannot write " + path + ": " + std::strerror(failure);
    return false;
}
