// PNG files read with libpng's messages in hand, and screenshots written whole or not at all.
#pragma once

#include <SDL.h>

#include <string>

#include "backends/sdl/SdlHandles.h"

namespace sdl {

// A PNG file's pixels as RGBA, or null with problem holding libpng's reason. libpng writes
// nothing of its own on standard error: its message is the caller's to put in its one warning.
// A file read whole despite a fault libpng noticed has pixels and that fault as problem.
struct ReadPng {
    SurfacePtr pixels;
    std::string problem;
};
ReadPng ReadPngFile(const std::string& path);

}  // namespace sdl

// Writes surface as a PNG file at path. A new or regular file there is replaced by a finished,
// synced temporary file beside it, so a full disk or a kill leaves the old file (or none), never a
// cut one; anything else in its place (a directory, a device, a FIFO, a symlink) is refused and
// nothing is written. On failure error names the file and the reason.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);
