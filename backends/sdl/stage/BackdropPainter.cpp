#include "backends/sdl/stage/BackdropPainter.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/stage/StageMath.h"

namespace stage {

using engine::Color;
using Feature = engine::SkyMaterial::Feature;

namespace {

// Channels as floats 0..255 while layers are laid over one another.
struct Rgb {
    float r, g, b;
};
Rgb rgb(Color c) {
    return {float(c.r), float(c.g), float(c.b)};
}
Rgb over(Rgb base, Rgb top, float alpha) {
    return {lerp(base.r, top.r, alpha), lerp(base.g, top.g, alpha), lerp(base.b, top.b, alpha)};
}
Rgb add(Rgb base, Rgb glow, float amount) {
    return {base.r + glow.r * amount, base.g + glow.g * amount, base.b + glow.b * amount};
}

// One band of the picture's rows, top to bottom - 1, the only ones painted at a time. Every layer
// works pixel by pixel, so painting the bands in turn gives each pixel the same layers in the same
// order as painting the picture at once.
class Canvas {
public:
    Canvas(int width, int height, std::vector<Rgb>& band, int bandTop, int bandBottom)
        : w(width), h(height), top(bandTop), bottom(bandBottom), px(band) {
        px.resize(static_cast<std::size_t>(bottom - top) * static_cast<std::size_t>(w));
    }
    // (x, y) in the band
    Rgb& at(int x, int y) {
        return px[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    }
    bool inBand(int y) const { return y >= top && y < bottom; }
    // Calls f(pixel, distance, rows below the centre) for the pixels of the band within radius
    // of (cx, cy).
    template <class F>
    void around(float cx, float cy, float radius, F&& f) {
        const int x0 = std::max(0, static_cast<int>(cx - radius)),
                  x1 = std::min(w - 1, static_cast<int>(cx + radius));
        const int y0 = std::max(top, static_cast<int>(cy - radius)),
                  y1 = std::min(bottom - 1, static_cast<int>(cy + radius));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                if (d <= radius) f(at(x, y), d, static_cast<float>(y) + 0.5f - cy);
            }
    }
    const int w, h, top, bottom;

private:
    std::vector<Rgb>& px;
};

float moonX(const Canvas& c) {
    return 0.74f * static_cast<float>(c.w);
}
float moonY(const Canvas& c, float horizon) {
    return std::min(0.17f * static_cast<float>(c.h), horizon * 0.55f);
}
float moonRadius(const Canvas& c) {
    return 0.048f * static_cast<float>(c.w);
}

// A soft-edged puff: 1 inside, fading to 0 over the outer `soft` of the radius.
float puff(float d, float radius, float soft) {
    return 1 - smoothstep(radius * (1 - soft), radius, d);
}

void glowingDisc(Canvas& c, float cx, float cy, float radius, Rgb disc, Rgb glow, float glowRadius,
                 float glowStrength) {
    c.around(cx, cy, glowRadius, [&](Rgb& p, float d, float) {
        const float g = std::exp(-3.5f * (d / glowRadius) * (d / glowRadius));
        p = add(p, glow, g * glowStrength);
        p = over(p, disc, puff(d, radius, 0.08f));
    });
}

void sunnyDay(Canvas& c, float horizon) {
    const float w = static_cast<float>(c.w);
    glowingDisc(c, 0.76f * w, std::min(0.17f * static_cast<float>(c.h), horizon * 0.6f), 0.05f * w,
                {255, 232, 130}, {255, 230, 150}, 0.3f * w, 0.5f);
    // Fluffy clouds: a few overlapping puffs each, shaded a little underneath.
    struct Puff {
        float x, y, r;
    };
    constexpr Puff kClouds[][4] = {
        {{0.12f, 0.64f, 0.07f}, {0.2f, 0.6f, 0.09f}, {0.29f, 0.64f, 0.065f}, {0.2f, 0.67f, 0.07f}},
        {{0.56f, 0.28f, 0.05f}, {0.62f, 0.25f, 0.065f}, {0.69f, 0.28f, 0.05f}, {0.62f, 0.3f, 0.05f}},
        {{0.78f, 0.86f, 0.05f}, {0.86f, 0.83f, 0.07f}, {0.95f, 0.86f, 0.055f}, {0.87f, 0.88f, 0.05f}},
    };
    for (const auto& cloud : kClouds)
        for (const Puff& p : cloud) {
            // y as a share of the sky above the horizon
            const float cx = p.x * w, cy = p.y * horizon, r = p.r * w;
            c.around(cx, cy, r, [&](Rgb& px, float d, float below) {
                const Rgb colour = over({255, 255, 255}, {214, 226, 242}, smoothstep(-0.2f * r, r, below));
                px = over(px, colour, 0.94f * puff(d, r, 0.3f));
            });
        }
}

void sunsetClouds(Canvas& c, float horizon) {
    const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
    // Long streaks lit from below by the low sun, which sets in front of the lowest.
    struct Streak {
        float x, y, rx, ry;
    };
    constexpr Streak kStreaks[] = {{0.25f, 0.3f, 0.35f, 0.018f}, {0.75f, 0.44f, 0.4f, 0.014f},
                                   {0.45f, 0.6f, 0.5f, 0.012f},  {0.1f, 0.76f, 0.3f, 0.01f},
                                   {0.8f, 0.86f, 0.35f, 0.009f}, {0.55f, 0.16f, 0.3f, 0.02f}};
    for (const Streak& s : kStreaks) {
        const float cx = s.x * w, cy = s.y * horizon, rx = s.rx * w, ry = s.ry * h;
        const int y0 = std::max(c.top, static_cast<int>(cy - ry)),
                  y1 = std::min(c.bottom - 1, static_cast<int>(cy + ry));
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x < c.w; ++x) {
                const float dx = (static_cast<float>(x) - cx) / rx, dy = (static_cast<float>(y) - cy) / ry;
                const float e = dx * dx + dy * dy;
                if (e >= 1) continue;
                const float lit = smoothstep(-1, 1, dy);
                const Rgb colour = over({236, 128, 168}, {255, 196, 140}, lit);
                c.at(x, y) = over(c.at(x, y), colour, 0.85f * (1 - smoothstep(0.55f, 1, e)));
            }
    }
    glowingDisc(c, 0.86f * w, horizon - 0.05f * h, 0.07f * w, {255, 226, 150}, {255, 150, 90}, 0.6f * w,
                0.45f);
}

// The stars and the moon's halo, without the moon.
void nightSky(Canvas& c, float horizon) {
    const float w = static_cast<float>(c.w);
    std::uint32_t seed = 0x9e3779b9u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const int count = c.w * c.h / 1400;
    for (int i = 0; i < count; ++i) {
        const float x = next() * w, y = next() * std::max(horizon, 0.0f), bright = next();
        const float fade = 1 - smoothstep(0.6f * horizon, horizon, y);
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        if (ix < 0 || iy < 0 || ix >= c.w || iy >= c.h) continue;
        const float a = (0.35f + 0.65f * bright) * fade;
        if (c.inBand(iy)) c.at(ix, iy) = over(c.at(ix, iy), {255, 250, 235}, a);
        if (bright > 0.93f)  // the few bright ones sparkle as a small cross
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (ix + dx >= 0 && ix + dx < c.w && c.inBand(iy + dy))
                    c.at(ix + dx, iy + dy) = over(c.at(ix + dx, iy + dy), {255, 250, 235}, a * 0.5f);
    }
    const float halo = 0.4f * w;
    c.around(moonX(c), moonY(c, horizon), halo, [&](Rgb& p, float d, float) {
        p = add(p, {120, 140, 200}, 0.35f * std::exp(-6 * (d / halo) * (d / halo)));
    });
}

// A crescent moon: a lit disc with a darker disc, of the night beside it, shifted over it.
void moon(Canvas& c, float horizon, Rgb night) {
    const float mx = moonX(c), my = moonY(c, horizon), r = moonRadius(c);
    c.around(mx, my, r, [&](Rgb& p, float d, float) { p = over(p, {255, 246, 214}, puff(d, r, 0.1f)); });
    c.around(mx + 0.42f * r, my - 0.3f * r, r * 0.9f,
             [&](Rgb& p, float d, float) { p = over(p, night, puff(d, r * 0.9f, 0.1f)); });
}

// The grass from the horizon down: each row is the ground at some distance, hazier the further
// it is, with broad mown stripes close by.
void grass(Canvas& c, const Backdrop& b, Rgb haze) {
    constexpr float kEyeHeight = 1.25f;  // a typical camera's, over the grass
    const int first = std::max(c.top, static_cast<int>(std::ceil(b.horizonRow)));
    for (int y = first; y < c.bottom; ++y) {
        const float below = (static_cast<float>(y) + 0.5f - b.horizonRow) / b.focal;  // tan of the angle down
        const float distance = kEyeHeight / std::max(below, 1e-4f);
        const float fog = smoothstep(b.fogStart, b.fogEnd, distance);
        const bool stripe = static_cast<int>(distance / 2.5f) % 2 == 0;
        const float tone = 1 + (stripe ? 0.05f : -0.02f) * (1 - fog);
        const Rgb lawn{b.grass.r * tone, b.grass.g * tone, b.grass.b * tone};
        const Rgb row = over(lawn, haze, fog);
        for (int x = 0; x < c.w; ++x) c.at(x, y) = row;
    }
}

float horizonOf(const Backdrop& b) {
    // Features are laid out over the sky as it shows, even when the camera looks up or down a lot.
    return std::clamp(b.horizonRow, 0.2f * static_cast<float>(b.height), static_cast<float>(b.height));
}

void skyGradient(Canvas& c, const engine::SkyMaterial& sky, float horizon) {
    const Rgb zenith = rgb(sky.zenith), low = rgb(sky.horizon);
    for (int y = c.top; y < c.bottom; ++y) {
        const float t = std::clamp(static_cast<float>(y) / horizon, 0.0f, 1.0f);
        const Rgb row = over(zenith, low, std::pow(t, 1.4f));
        for (int x = 0; x < c.w; ++x) c.at(x, y) = row;
    }
}

// The night as it lies beside the moon, the same in every band: its pixel as painted before the moon.
Rgb nightBesideMoon(const engine::SkyMaterial& sky, const Backdrop& b) {
    std::vector<Rgb> pixels;
    const float horizon = horizonOf(b);
    Canvas probe(b.width, b.height, pixels, 0, 0);
    const int x = std::min(b.width - 1, static_cast<int>(moonX(probe)));
    const int y = std::max(0, static_cast<int>(moonY(probe, horizon) - 2 * moonRadius(probe)));
    Canvas row(b.width, b.height, pixels, y, y + 1);
    skyGradient(row, sky, horizon);
    nightSky(row, horizon);
    return row.at(x, y);
}

}  // namespace

struct BackdropPainting::Layers {
    std::vector<Rgb> band;
    Rgb night{};
};

BackdropPainting::BackdropPainting(const engine::SkyMaterial& sky, const Backdrop& backdrop)
    : sky_(sky), backdrop_(backdrop), layers_(std::make_unique<Layers>()) {
    argb_.resize(static_cast<std::size_t>(backdrop.width) * static_cast<std::size_t>(backdrop.height));
    if (sky.feature == Feature::Stars) layers_->night = nightBesideMoon(sky, backdrop);
}

BackdropPainting::~BackdropPainting() = default;

bool BackdropPainting::paintRows(int rows) {
    const Backdrop& b = backdrop_;
    const int top = painted_, bottom = std::min(b.height, painted_ + std::max(1, rows));
    Canvas canvas(b.width, b.height, layers_->band, top, bottom);
    const float horizon = horizonOf(b);
    skyGradient(canvas, sky_, horizon);
    switch (sky_.feature) {
        case Feature::Sun:
            sunnyDay(canvas, horizon);
            break;
        case Feature::SunsetClouds:
            sunsetClouds(canvas, horizon);
            break;
        case Feature::Stars:
            nightSky(canvas, horizon);
            moon(canvas, horizon, layers_->night);
            break;
    }
    grass(canvas, b, rgb(sky_.horizon));
    // Ordered dither, so the long gradients show no bands.
    constexpr float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < b.width; ++x) {
            const float d = kBayer[y & 3][x & 3] / 16.0f;
            const Rgb p = canvas.at(x, y);
            const auto q = [d](float v) {
                return static_cast<std::uint32_t>(std::clamp(v + d, 0.0f, 255.0f));
            };
            argb_[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) +
                  static_cast<std::size_t>(x)] = 0xff000000u | q(p.r) << 16 | q(p.g) << 8 | q(p.b);
        }
    painted_ = bottom;
    return done();
}

void paintBackdrop(const engine::SkyMaterial& sky, const Backdrop& b, std::vector<std::uint32_t>& argb) {
    BackdropPainting painting(sky, b);
    painting.paintRows(b.height);
    argb = std::move(painting.argb());
}

}  // namespace stage
