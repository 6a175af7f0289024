// What a frame asks of the GL driver besides its pixels: SDL's GL renderers join consecutive
// draws of one texture (or none) and one blend mode into one draw call, and a draw whose
// texture, blend mode, clip, viewport or target differs from the draw before ends the call and
// changes the driver's state (Mesa allocates for each such change). A program linking this
// counts, over every SDL draw our code makes, how often each of those changes, and the texture
// uploads.
#pragma once

#include <cstdio>

namespace drawstates {

struct Counts {
    long draws = 0;
    long changes = 0;   // draws whose state differs in anything from the draw before
    long texture = 0;   // from one texture to another
    long textured = 0;  // from a texture to none (a fill, a triangle) or back
    long blend = 0;
    long clip = 0;      // the clip rectangle, or whether there is one
    long target = 0;    // the render target or the viewport
    long uploads = 0;   // SDL_UpdateTexture, SDL_LockTexture
};

Counts Now();
Counts Since(const Counts& before);

// While on, each draw is written to out: what it draws with and which state it changes.
void Trace(std::FILE* out);

}  // namespace drawstates
