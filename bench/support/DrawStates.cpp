#include "bench/support/DrawStates.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

namespace drawstates {

namespace {

// Everything a draw call of SDL's GL renderers is made with but its vertices.
struct State {
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    bool clipped = false;
    SDL_Rect clip{}, viewport{};
    SDL_Texture* target = nullptr;
};

Counts g_counts;
State g_last;
bool g_any = false;
std::FILE* g_trace = nullptr;

template <class Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void traceDraw(const char* kind, const State& s, const SDL_Rect* dst, const char* changed) {
    int w = 0, h = 0;
    if (s.texture) SDL_QueryTexture(s.texture, nullptr, nullptr, &w, &h);
    std::fprintf(g_trace, "%-8s texture %p (%dx%d) blend %d", kind, static_cast<void*>(s.texture), w, h, s.blend);
    if (dst) std::fprintf(g_trace, " at %d,%d %dx%d", dst->x, dst->y, dst->w, dst->h);
    if (s.clipped) std::fprintf(g_trace, " clip %d,%d %dx%d", s.clip.x, s.clip.y, s.clip.w, s.clip.h);
    std::fprintf(g_trace, "%s\n", changed);
}

void draw(SDL_Renderer* renderer, const char* kind, SDL_Texture* texture, const SDL_Rect* dst) {
    State s;
    s.texture = texture;
    if (texture)
        SDL_GetTextureBlendMode(texture, &s.blend);
    else
        SDL_GetRenderDrawBlendMode(renderer, &s.blend);
    s.clipped = SDL_RenderIsClipEnabled(renderer);
    if (s.clipped) SDL_RenderGetClipRect(renderer, &s.clip);
    SDL_RenderGetViewport(renderer, &s.viewport);
    s.target = SDL_GetRenderTarget(renderer);
    ++g_counts.draws;
    char changed[64] = "";
    if (g_any) {
        const auto note = [&changed](long& count, bool differs, const char* name) {
            if (!differs) return;
            ++count;
            std::strcat(changed, name);
        };
        note(g_counts.texture, s.texture && g_last.texture && s.texture != g_last.texture, " TEXTURE");
        note(g_counts.textured, !s.texture != !g_last.texture, " TEXTURED");
        note(g_counts.blend, s.blend != g_last.blend, " BLEND");
        note(g_counts.clip, s.clipped != g_last.clipped || (s.clipped && !same(s.clip, g_last.clip)), " CLIP");
        note(g_counts.target, s.target != g_last.target || !same(s.viewport, g_last.viewport), " TARGET");
        if (changed[0]) ++g_counts.changes;
    }
    g_last = s;
    g_any = true;
    if (g_trace) traceDraw(kind, s, dst, changed);
}

}  // namespace

Counts Now() {
    return g_counts;
}

Counts Since(const Counts& before) {
    const Counts now = g_counts;
    return {now.draws - before.draws,       now.changes - before.changes, now.texture - before.texture,
            now.textured - before.textured, now.blend - before.blend,     now.clip - before.clip,
            now.target - before.target,     now.uploads - before.uploads};
}

void Trace(std::FILE* out) {
    g_trace = out;
}

}  // namespace drawstates

// The executable's definitions stand before SDL's for every call our code makes.
extern "C" {

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect* dst) {
    static const auto next = drawstates::real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>(
        "SDL_RenderCopy");
    drawstates::draw(renderer, "copy", texture, dst);
    return next(renderer, texture, src, dst);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static const auto next = drawstates::real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    drawstates::draw(renderer, "fill", nullptr, rect);
    return next(renderer, rect);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
    static const auto next = drawstates::real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int,
                                                      const int*, int)>("SDL_RenderGeometry");
    drawstates::draw(renderer, "triangle", texture, nullptr);
    return next(renderer, texture, vertices, count, indices, indexCount);
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static const auto next =
        drawstates::real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    ++drawstates::g_counts.uploads;
    return next(texture, rect, pixels, pitch);
}

int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
    static const auto next = drawstates::real<int (*)(SDL_Texture*, const SDL_Rect*, void**, int*)>("SDL_LockTexture");
    ++drawstates::g_counts.uploads;
    return next(texture, rect, pixels, pitch);
}
}
