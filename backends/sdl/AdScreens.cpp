#include "backends/sdl/AdScreens.h"

#include "platform/Tr.h"

#include <cmath>
#include <cstdio>

#include "backends/sdl/Pixels.h"
#include "platform/Engine.h"
#include "platform/Palette.h"

namespace sdl {

namespace {

using palette::kInk;
using palette::kWhite;
// Logical boxes (x0, y0, x1, y1), y up.
// 140 units: 44 CSS pixels, a fingertip, on a 360-pixel-wide phone.
constexpr Box kCloseBox{895, 1740, 1035, 1880}, kSkipBox{755, 1740, 1035, 1880};

SDL_FRect toPixels(const CanvasFit& fit, const Box& b) {
    const float left = fit.mirrored ? engine::kCanvasWidth - b.x1 : b.x0;
    return {fit.area.x + left * fit.scale, fit.area.y + (engine::kCanvasHeight - b.y1) * fit.scale,
            b.w() * fit.scale, b.h() * fit.scale};
}

int round(float v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

SDL_Rect AdScreens::CloseRect(const engine::AdOverlay& overlay, const CanvasFit& fit) {
    if (overlay.placement.empty() || !overlay.canClose) return {0, 0, 0, 0};
    return Snap(toPixels(fit, overlay.skippable ? kSkipBox : kCloseBox));
}

bool AdScreens::Covers(engine::Engine& engine) {
    return !engine.ads().overlay().placement.empty();
}

void AdScreens::draw(engine::Engine& engine, const CanvasFit& fit) {
    textScale_ = engine.display().textScale;
    target_.clip(&fit.area);
    if (engine.ads().bannerShown()) drawBanner(fit);
    const engine::AdOverlay overlay = engine.ads().overlay();
    // With reduced motion the video's shapes stand still.
    const float seconds = engine.display().reducedMotion ? 0 : static_cast<float>(engine.nowMicros()) / 1e6f;
    if (!overlay.placement.empty()) drawVideo(overlay, seconds, fit);
}

void AdScreens::drawBanner(const CanvasFit& fit) {
    drawAd(BannerAd(), fit);
}

void AdScreens::drawVideo(const engine::AdOverlay& overlay, float seconds, const CanvasFit& fit) {
    const SDL_Rect& back = fit.fillScreen ? fit.screen : fit.area;
    target_.clip(&back);
    if (SDL_Texture* backdrop = this->backdrop(back.w, back.h)) target_.copy(backdrop, nullptr, back);
    target_.clip(&fit.area);

    // Soft shapes drifting across, so it reads as a playing video.
    for (int i = 0; i < 3; ++i) {
        const float phase = seconds * (0.35f + 0.15f * i) + 2.1f * i;
        const float cx = 540 + (300 + 60 * i) * std::sin(phase),
                    cy = 960 + (520 - 90 * i) * std::cos(phase * 0.8f);
        const float r = 150.0f + 70 * i;
        const SDL_Rect blob = Snap(toPixels(fit, {cx - r, cy - r, cx + r, cy + r}));
        shapes_.fillRounded(blob, blob.w / 2, {255, 255, 255, static_cast<unsigned char>(34 + 10 * i)});
    }
    drawAd(VideoAd(overlay.placement), fit);

    // Translators: the seconds left of the video advertisement.
    const std::string countdown = engine::Filled(engine::Tr("ad screen", "Ad  \u00b7  %d s"),
                                                 static_cast<long>(std::ceil(overlay.secondsLeft)));
    const SDL_Rect pill = Snap(toPixels(fit, {50, 1770, 330, 1860}));
    shapes_.fillRounded(pill, pill.h / 2, palette::kPill);
    text(fit, countdown, 38, kWhite, {50, 1770, 330, 1860});

    if (!overlay.canClose) return;
    const Box& closeBox = overlay.skippable ? kSkipBox : kCloseBox;
    const SDL_Rect close = CloseRect(overlay, fit);
    shapes_.fillRounded(close, close.h / 2, kWhite);
    text(fit, overlay.skippable ? engine::Tr("ad screen", "Skip") : "\u00d7", overlay.skippable ? 44 : 72, kInk, closeBox);
}

void AdScreens::drawAd(const HouseAd& ad, const CanvasFit& fit) {
    const float k = fit.scale;
    for (const AdFill& f : ad.fills) {
        const SDL_Rect rect = Snap(toPixels(fit, f.box));
        const int radius = f.radius < 0 ? rect.h / 2 : round(f.radius * k);
        if (f.shadow) shapes_.shadow(rect, radius, round(16 * k), round(6 * k));
        shapes_.fillRounded(rect, radius, f.color);
    }
    for (const AdLabel& l : ad.labels)
        text(fit, engine::Tr("ad screen", l.text), l.size, l.color, l.box, l.align, l.bold);
}

void AdScreens::text(const CanvasFit& fit, std::string_view s, float size, engine::Color color,
                     const Box& box, engine::Align align, bool bold) {
    const TextRequest request{s, std::max(1, round(size * fit.scale * textScale_)), 0, Mirrored(align, fit.mirrored),
                              bold, color};
    painter_.drawText(request, toPixels(fit, box), 1, 1, 1);
}

// A diagonal violet-to-pink gradient made once per canvas size: filling it per frame by vertex
// colours costs several milliseconds on the software renderer.
SDL_Texture* AdScreens::backdrop(int w, int h) {
    if (backdrop_ && backdropSize_ == std::pair{w, h}) return backdrop_.get();
    SurfacePtr surface = NewSurface(w, h);
    if (!surface) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const float t = std::clamp((0.7f * y / h + 0.3f * x / w), 0.0f, 1.0f);
            const auto mix = [t](int a, int b) { return static_cast<Uint32>(std::lround(a + (b - a) * t)); };
            row[x] = 0xFF000000u | mix(92, 246) << 16 | mix(60, 104) << 8 | mix(210, 150);
        }
    }
    backdrop_.reset(SDL_CreateTextureFromSurface(target_.renderer(), surface.get()));
    if (backdrop_) SDL_SetTextureBlendMode(backdrop_.get(), SDL_BLENDMODE_NONE);
    backdropSize_ = {w, h};
    return backdrop_.get();
}

}  // namespace sdl
