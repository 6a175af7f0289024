#include "backends/sdl/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/Palette.h"

namespace sdl {

namespace {

constexpr float kShadowBlur = 14;  // logical units
constexpr float kShadowDrop = 6;
constexpr float kMinShadowSide = 40;  // smaller shapes go without
constexpr float kSmallestShare =
    0.6f;  // of its normal size, the least a line that must fit across shrinks to
using palette::kStarOff;
using palette::kStarOn;

int round(float v) {
    return static_cast<int>(std::lround(v));
}

engine::Color shaded(engine::Color c, float shade, float alpha) {
    // Factors are expected within 0 to 1, since a product above 255 does not fit the cast; 255 at
    // 0.5 gives 128.
    const auto mul = [](unsigned char v, float k) { return static_cast<unsigned char>(std::lround(v * k)); };
    return {mul(c.r, shade), mul(c.g, shade), mul(c.b, shade), mul(c.a, alpha)};
}

// Keeps width pixels of r, on the origin's side.
void fillFrom(SDL_Rect& r, int width, engine::Align origin) {
    // Needs the old width, so it runs before the assignment: x 10, width 100 cut to 30 moves x to
    // 80. Center keeps the left side.
    if (origin == engine::Align::Right) r.x += r.w - width;
    r.w = width;
}

}  // namespace

SDL_Rect Snap(const SDL_FRect& r) {
    const int x0 = round(r.x), y0 = round(r.y);
    // Rounds both edges and subtracts: x 0.4 with width 10.2 spans 0 to 11, and a neighbour
    // starting at 10.6 also begins at 11.
    return {x0, y0, round(r.x + r.w) - x0, round(r.y + r.h) - y0};
}

void UiPainter::begin(float scale, float textScale) {
    scale_ = scale;
    textScale_ = textScale;
    clipKnown_ = false;
    groupPx_.clear();
}

namespace {
int sizeGroupOf(const UiParts& parts) {
    return parts.label       ? parts.label->style.sizeGroup
           : parts.richLabel ? parts.richLabel->style.sizeGroup
                             : 0;
}
}  // namespace

void UiPainter::shareSizes(const PlacementList& placements) {
    std::map<int, int> smallest;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const Placement p = placements[i];
        if (const int group = sizeGroupOf(*p.parts)) {
            const int px = fittedPx(textOf(p), {p.px.x, p.px.y, p.px.w / p.zoom, p.px.h / p.zoom});
            const auto [it, added] = smallest.emplace(group, px);
            if (!added) it->second = std::min(it->second, px);
        }
    }
    groupPx_ = std::move(smallest);
}

void UiPainter::visit(const Placement& p) {
    if (!clipKnown_ || !SDL_RectEquals(&clip_, &p.clip)) {
        clip_ = p.clip;
        clipKnown_ = true;
        target_.clip(&clip_);
    }
    if (p.parts->image) drawImage(p, *p.parts->image);
    if (p.parts->toggle) drawToggle(p, *p.parts->toggle);
    if (p.parts->label || p.parts->richLabel) drawText(textOf(p), p.px, p.zoom, p.alpha, p.shade);
}

void UiPainter::prepare(const Placement& p) {
    const FrameTarget::Unrecorded quiet(target_);
    visit(p);
    clipKnown_ = false;
    // visit asks only for the current state's sprite; asking for both, at the radius drawToggle
    // uses, lets a flip find its sprite made.
    if (const engine::Toggle* toggle = p.parts->toggle)
        for (const std::string* name : {&toggle->onSprite, &toggle->offSprite})
            if (!name->empty()) sprite(p, *name, 0);
}

void UiPainter::keep(const Placement& p) {
    if (p.parts->label || p.parts->richLabel) text_.touch(textOf(p));
}

TextRequest UiPainter::textOf(const Placement& p) const {
    TextRequest request = TextFor(*p.parts, scale_ * textScale_, p.wrapPx, p.mirrored);
    if (const auto it = groupPx_.find(sizeGroupOf(*p.parts)); it != groupPx_.end())
        request.px = std::min(request.px, it->second);
    return request;
}

bool UiPainter::covers(const Placement& p, const SDL_Rect& area) const {
    const engine::Image* image = p.parts->image;
    // A sprite may be see-through anywhere; a rounded shape is at its corners.
    if (!image || !image->sprite.empty() || (image->filled && image->fillAmount < 1)) return false;
    if (shaded(image->color, p.shade, p.alpha).a != 255 || round(image->cornerRadius * scale_ * p.zoom) > 0)
        return false;
    const SDL_Rect shape = Snap(p.px);
    SDL_Rect inside{};
    // The shape cut by its clip must contain the whole area; partial cover or an empty area gives
    // false.
    return SDL_IntersectRect(&shape, &p.clip, &inside) && SDL_IntersectRect(&inside, &area, &inside) &&
           SDL_RectEquals(&inside, &area);
}

void UiPainter::drawImage(const Placement& p, const engine::Image& image) {
    const engine::Color color = shaded(image.color, p.shade, p.alpha);
    const float fill = image.filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (!image.sprite.empty() &&
        drawSprite(p, image.sprite, image.cornerRadius, color, fill, Mirrored(image.fillOrigin, p.mirrored)))
        return;
    if (fill <= 0) return;

    SDL_Rect shape = Snap(p.px);
    fillFrom(shape, round(shape.w * fill), Mirrored(image.fillOrigin, p.mirrored));
    const float unit = scale_ * p.zoom;
    const int radius = round(image.cornerRadius * unit);
    const float minSide = kMinShadowSide * unit;
    if (!image.filled && radius > 0 && color.a >= 200 && p.px.w >= minSide && p.px.h >= minSide)
        shapes_.shadow(shape, radius, round(kShadowBlur * unit), round(kShadowDrop * unit));
    shapes_.fillRounded(shape, radius, color);
    // A chat bubble's lower corner on its own side stays nearly square: its tail.
    if (p.parts->bubble && color.a == 255 && radius > 4) {
        const int tail = std::min(radius, std::min(shape.w, shape.h) / 2);
        const engine::Align side = Mirrored(p.parts->bubble->side, p.mirrored);
        const int x = side == engine::Align::Right ? shape.x + shape.w - tail : shape.x;
        if (side != engine::Align::Center)
            shapes_.fillRounded({x, shape.y + shape.h - tail, tail, tail}, std::max(2, radius / 6), color);
    }
}

void UiPainter::drawToggle(const Placement& p, const engine::Toggle& toggle) {
    const engine::Color white = shaded({255, 255, 255, 255}, p.shade, p.alpha);
    const std::string& sprite = toggle.isOn ? toggle.onSprite : toggle.offSprite;
    if (!sprite.empty() && drawSprite(p, sprite, 0, white, 1, engine::Align::Left)) return;
    // No sprite: a drawn star.
    const SDL_Rect r = Snap(p.px);
    const int size = std::min(r.w, r.h);
    shapes_.star(r.x + (r.w - size) / 2, r.y + (r.h - size) / 2, size,
                 shaded(toggle.isOn ? kStarOn : kStarOff, p.shade, p.alpha));
}

// Made at the laid-out size, so a pulse scales one copy instead of making new ones.
bool UiPainter::drawSprite(const Placement& p, const std::string& name, float cornerRadius,
                           engine::Color color, float fill, engine::Align origin) {
    SDL_Texture* texture = sprite(p, name, cornerRadius);
    // True while pending keeps the caller from drawing its fallback shape or star; false lets it.
    if (!texture) return sprites_.pending(name);  // nothing shows until it is made
    const int w = round(p.px.w / p.zoom), h = round(p.px.h / p.zoom);
    SDL_Rect dst = Snap(p.px);
    SDL_Rect src{0, 0, w, h};
    // Source and target are cut by the same share, so the sprite is not squeezed: at half fill and
    // zoom 1.1, 50 of 100 texture pixels go to 55 of 110.
    fillFrom(src, round(w * fill), origin);
    fillFrom(dst, round(dst.w * fill), origin);
    if (src.w > 0 && dst.w > 0) target_.copy(texture, &src, dst, color);
    return true;
}

SDL_Texture* UiPainter::sprite(const Placement& p, const std::string& name, float cornerRadius) {
    return sprites_.get(name, round(p.px.w / p.zoom), round(p.px.h / p.zoom), round(cornerRadius * scale_));
}

void UiPainter::drawText(const TextRequest& request, const SDL_FRect& px, float zoom, float alpha,
                         float shade) {
    if (request.text.empty()) return;
    TextRequest sized = request;
    sized.px = fittedPx(request, {px.x, px.y, px.w / zoom, px.h / zoom});
    const TextBlock& block = text_.get(sized);
    if (!block.texture) return;
    const int w = round(block.w * zoom), h = round(block.h * zoom);
    const float x = request.align == engine::Align::Left     ? px.x
                    : request.align == engine::Align::Center ? px.x + (px.w - w) / 2
                                                             : px.x + px.w - w;
    const SDL_Rect dst{round(x), round(px.y + (px.h - h) / 2), w, h};
    const auto tint = static_cast<unsigned char>(std::lround(255 * shade));
    // A frame is recorded before it is drawn: list each text once, as it is drawn.
    if (textLog && target_.drawing())
        textLog->push_back({std::string(request.text), dst, Snap(px), shaded(request.color, shade, alpha),
                            sized.px / scale_, request.bold});
    if (!drawTexts) return;
    target_.copy(block.texture, nullptr, dst, {tint, tint, tint, shaded(request.color, 1, alpha).a});
}

// Larger text grows as far as its box allows, and never shrinks below its normal size: a
// label is never cut off or spills into its neighbours. A line that breaks only where its text
// does (an ad's) must also fit across, and may go below its normal size, to a floor, for that.
// The largest size that fits is searched for once; the cache keeps the blocks it tried.
int UiPainter::fittedPx(const TextRequest& request, const SDL_FRect& box) {
    const auto fits = [&](const TextBlock& block) {
        return block.h <= box.h + 1 && (request.wrapPx > 0 || block.w <= box.w + 1);
    };
    const TextBlock& wanted = text_.get(request);
    if (!wanted.texture || fits(wanted)) return request.px;
    const int normalPx = std::max(1, round(request.px / textScale_));
    TextRequest smaller = request;
    smaller.px = normalPx;
    const bool normalFits = normalPx < request.px && fits(text_.get(smaller));
    if (!normalFits && request.wrapPx > 0) return std::min(request.px, normalPx);
    int lo = normalFits ? normalPx : std::max(1, round(normalPx * kSmallestShare));
    for (int hi = (normalFits ? request.px : normalPx) - 1; lo < hi;) {
        smaller.px = (lo + hi + 1) / 2;
        if (fits(text_.get(smaller)))
            lo = smaller.px;
        else
            hi = smaller.px - 1;
    }
    return lo;
}

}  // namespace sdl
