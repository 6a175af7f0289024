// Draws each placed object's own parts: its image or shape, toggle sprite and text.
#pragma once

#include "backends/sdl/CanvasLayout.h"
#include "backends/sdl/Shapes.h"
#include "backends/sdl/Sprites.h"
#include "backends/sdl/TextCache.h"

namespace sdl {

// Whole pixels covering the rectangle's rounded edges, so neighbouring parts never leave seams.
SDL_Rect Snap(const SDL_FRect& r);

class UiPainter final : public PlacementVisitor {
public:
    UiPainter(SDL_Renderer* renderer, TextCache& text, Shapes& shapes, Sprites& sprites)
        : renderer_(renderer), text_(text), shapes_(shapes), sprites_(sprites) {}

    // Before each walk: the canvas scale, and the clip is unknown again.
    void begin(float scale);
    void visit(const Placement& placement) override;
    // Whether drawing the placement paints every pixel of area over with opaque colour, so that
    // nothing drawn before it can show.
    bool covers(const Placement& placement, const SDL_Rect& area) const;

    // A text block at px, aligned horizontally by align and centred vertically.
    void drawText(const TextRequest& request, const SDL_FRect& px, float zoom, float alpha, float shade);

private:
    void drawImage(const Placement& p, const engine::Image& image);
    void drawToggle(const Placement& p, const engine::Toggle& toggle);
    bool drawSprite(const Placement& p, const std::string& name, float cornerRadius, engine::Color color,
                    float fill, engine::Align origin);

    SDL_Renderer* renderer_;
    TextCache& text_;
    Shapes& shapes_;
    Sprites& sprites_;
    float scale_ = 1;
    SDL_Rect clip_{};
    bool clipKnown_ = false;
};

}  // namespace sdl
