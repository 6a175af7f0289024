// Screenshots written whole or not at all.
#pragma once

#include <SDL.h>

#include <string>

// Writes surface as a PNG file at path. A new or regular file there is replaced by a finished,
// synced temporary file beside it, so a full disk or a kill leaves the old file (or none), never a
// cut one; anything else in its place (a directory, a device, a FIFO, a symlink) is refused and
// nothing is written. On failure error names the file and the reason.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);
