#include "backends/sdl/CanvasLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Stage.h"

namespace sdl {

namespace {

constexpr float kPulse = 0.06f;        // a pulsing control grows and shrinks by this much
constexpr float kPressedZoom = 0.96f;  // a held control looks pushed in
constexpr float kPressedShade = 0.9f;
constexpr float kDisabledAlpha = 0.5f;

int round(float v) {
    return static_cast<int>(std::lround(v));
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_FRect& b) {
    const SDL_Rect snapped{round(b.x), round(b.y), round(b.x + b.w) - round(b.x),
                           round(b.y + b.h) - round(b.y)};
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &snapped, &out)) out = {a.x, a.y, 0, 0};
    return out;
}

constexpr float kPi = 3.14159265f;
constexpr float kArriveZoom = 0.8f;  // a new bubble grows from this size

// The playing state's length, or 0 when it is not one of these or has run its course.
float playing(const engine::Animator* animator, const char* name, bool& loops) {
    if (!animator || !animator->isActiveAndEnabled() || animator->state() != name) return 0;
    const engine::AnimationState* state = animator->find(animator->state());
    const float length = state && state->length > 0 ? state->length : 1.0f;
    loops = !state || state->loop;
    return loops || animator->stateTime() < length ? length : 0;
}

float pulse(const engine::Animator* animator) {
    bool loops = true;
    const float length = playing(animator, engine::kPulseState, loops);
    if (length == 0) return 1;
    const float phase = animator->stateTime() / length;
    return loops ? 1 + kPulse * std::sin(2 * kPi * phase) : 1 + 2 * kPulse * std::sin(kPi * phase);
}

// How far a new bubble has come in, 0 to 1, eased out; 1 once it is in place.
float arrival(const engine::GameObject& bubble) {
    const auto* animator = bubble.GetComponent<engine::Animator>();
    bool loops = false;
    const float length = playing(animator, engine::kArriveState, loops);
    if (length == 0 || loops) return 1;
    const float rest = 1 - animator->stateTime() / length;
    return 1 - rest * rest * rest;
}

// A plain colour over exactly the whole canvas: a screen's backdrop, which may fill the window.
bool spansCanvas(const UiParts& parts, const Box& box) {
    const engine::Image* image = parts.image;
    constexpr float kSlack = 0.5f;
    return image && image->sprite.empty() && image->cornerRadius == 0 && !image->filled &&
           std::abs(box.x0) < kSlack && std::abs(box.y0) < kSlack &&
           std::abs(box.x1 - engine::kCanvasWidth) < kSlack &&
           std::abs(box.y1 - engine::kCanvasHeight) < kSlack;
}

}  // namespace

CanvasFit FitCanvas(int width, int height, const Insets& safe, bool fillScreen) {
    CanvasFit fit;
    const int safeW = std::max(1, width - safe.left - safe.right),
              safeH = std::max(1, height - safe.top - safe.bottom);
    fit.scale = std::min(safeW / engine::kCanvasWidth, safeH / engine::kCanvasHeight);
    const int w = round(engine::kCanvasWidth * fit.scale), h = round(engine::kCanvasHeight * fit.scale);
    fit.area = {safe.left + (safeW - w) / 2, safe.top + (safeH - h) / 2, w, h};
    fit.screen = {0, 0, width, height};
    fit.fillScreen = fillScreen;
    return fit;
}

Box Resolve(const engine::RectTransform& rect, const Box& parent) {
    return {parent.x0 + rect.anchorMin.x * parent.w() + rect.offsetMin.x,
            parent.y0 + rect.anchorMin.y * parent.h() + rect.offsetMin.y,
            parent.x0 + rect.anchorMax.x * parent.w() + rect.offsetMax.x,
            parent.y0 + rect.anchorMax.y * parent.h() + rect.offsetMax.y};
}

UiParts UiParts::Of(const engine::GameObject& object) {
    UiParts p;
    for (const auto& component : object.components()) {
        engine::Component* c = component.get();
        if (auto* r = dynamic_cast<engine::RectTransform*>(c))
            p.rect = r;
        else if (auto* i = dynamic_cast<engine::Image*>(c))
            p.image = i;
        else if (auto* l = dynamic_cast<engine::Label*>(c))
            p.label = l;
        else if (auto* rl = dynamic_cast<engine::RichLabel*>(c))
            p.richLabel = rl;
        else if (auto* t = dynamic_cast<engine::Toggle*>(c))
            p.toggle = t;
        else if (auto* b = dynamic_cast<engine::Button*>(c))
            p.button = b;
        else if (auto* v = dynamic_cast<engine::VerticalLayout*>(c))
            p.stack = v;
        else if (auto* bl = dynamic_cast<engine::BubbleLayout*>(c))
            p.bubble = bl;
        else if (auto* a = dynamic_cast<engine::Animator*>(c))
            p.animator = a;
        else if (auto* s = dynamic_cast<engine::ScrollView*>(c))
            p.scroll = s;
        else if (dynamic_cast<engine::Blocker*>(c))
            p.blocker = true;
        else if (dynamic_cast<engine::CharacterModel*>(c))
            p.character = true;
    }
    return p;
}

engine::Align Mirrored(engine::Align align, bool mirrored) {
    if (!mirrored || align == engine::Align::Center) return align;
    return align == engine::Align::Left ? engine::Align::Right : engine::Align::Left;
}

TextRequest TextFor(const UiParts& parts, float scale, int wrapPx, bool mirrored) {
    TextRequest request;
    const engine::TextStyle* style = nullptr;
    if (parts.richLabel) {
        request.text = parts.richLabel->text;
        style = &parts.richLabel->style;
    } else if (parts.label) {
        request.text = parts.label->text;
        style = &parts.label->style;
    }
    if (!style) return request;
    request.px = std::max(1, round(style->size * scale));
    request.wrapPx = wrapPx;
    request.align = Mirrored(style->align, mirrored);
    request.bold = style->bold;
    request.color = style->color;
    return request;
}

void PlacementList::visit(const Placement& placement) {
    if (size_ == entries_.size()) entries_.emplace_back();
    entries_[size_++] = {placement, *placement.parts};
}

Placement PlacementList::operator[](std::size_t i) const {
    Placement placement = entries_[i].placement;
    placement.parts = &entries_[i].parts;
    return placement;
}

SDL_FRect CanvasLayout::ToPixels::map(const Box& box) const {
    const float left = mirrored ? x0 - scale * box.x1 : x0 + scale * box.x0;
    return {left, y0 - scale * box.y1, scale * box.w(), scale * box.h()};
}

CanvasLayout::ToPixels CanvasLayout::ToPixels::zoomedAbout(float cx, float cy, float zoom) const {
    return {scale * zoom, cx + (x0 - cx) * zoom, cy + (y0 - cy) * zoom, mirrored};
}

void CanvasLayout::walk(engine::Engine& engine, const CanvasFit& fit, const engine::GameObject* pressed,
                        PlacementVisitor& visitor) {
    begin(engine, fit, pressed, visitor);
    for (Stack& s : stacks_) s.used = false;
    visitScene(engine);
    std::erase_if(stacks_, [](const Stack& s) { return !s.used; });
    visitor_ = nullptr;
    fit_ = nullptr;
}

void CanvasLayout::walkAll(engine::Engine& engine, const CanvasFit& fit, PlacementVisitor& visitor) {
    begin(engine, fit, nullptr, visitor);
    everything_ = true;
    visitScene(engine);
    everything_ = false;
    visitor_ = nullptr;
    fit_ = nullptr;
}

void CanvasLayout::begin(engine::Engine& engine, const CanvasFit& fit, const engine::GameObject* pressed,
                         PlacementVisitor& visitor) {
    version_ = engine.canvasVersion();
    visited_ = 0;
    scale_ = fit.scale;
    reducedMotion_ = engine.display().reducedMotion;
    mirrored_ = fit.mirrored;
    textScale_ = engine.display().textScale;
    fit_ = &fit;
    pressed_ = pressed;
    visitor_ = &visitor;
}

void CanvasLayout::visitScene(engine::Engine& engine) {
    const CanvasFit& fit = *fit_;
    const float left = static_cast<float>(fit.area.x) + (mirrored_ ? engine::kCanvasWidth * fit.scale : 0);
    const Frame root{
        {fit.scale, left, fit.area.y + engine::kCanvasHeight * fit.scale, mirrored_},
        fit.area,
        1,
        1};
    const Box canvas{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    engine::GameObject& scene = engine.sceneRoot();
    for (std::size_t i = 0; i < scene.childCount(); ++i) visit(*scene.child(i), canvas, root, nullptr);
}

void CanvasLayout::visit(engine::GameObject& object, const Box& parent, const Frame& frame,
                         const Placed* placed) {
    if ((!object.activeSelf() && !everything_) || object.destroyPending()) return;
    const UiParts parts = partsOf(object);
    const Box box = placed ? placed->box : parts.rect ? Resolve(*parts.rect, parent) : parent;

    Frame f = frame;
    float zoom = 1;
    if (!parts.character && !reducedMotion_) zoom *= pulse(parts.animator);
    if (parts.button) {
        if (!parts.button->interactable) {
            f.alpha *= kDisabledAlpha;
        } else if (&object == pressed_ && !parts.blocker) {
            zoom *= kPressedZoom;
            f.shade *= kPressedShade;
        }
    }
    if (zoom != 1) {
        const SDL_FRect at = f.toPx.map(box);
        f.toPx = f.toPx.zoomedAbout(at.x + at.w / 2, at.y + at.h / 2, zoom);
    }

    Placement placement;
    placement.object = &object;
    placement.parts = &parts;
    placement.px = f.toPx.map(box);
    placement.zoom = f.toPx.scale / scale_;
    placement.alpha = f.alpha;
    placement.shade = f.shade;
    placement.clip = f.clip;
    placement.wrapPx = placed && placed->textWrapPx > 0 ? placed->textWrapPx : round(box.w() * scale_);
    placement.mirrored = mirrored_;
    if (fit_->fillScreen && zoom == 1 && spansCanvas(parts, box)) {
        const SDL_Rect& s = fit_->screen;
        placement.px = {float(s.x), float(s.y), float(s.w), float(s.h)};
        placement.clip = s;
    }
    visitor_->visit(placement);

    if (parts.scroll) f.clip = intersect(f.clip, placement.px);
    visitChildren(object, parts, box, f, placed);
}

// Finding an object's parts takes a dozen casts per component; the walk meets the same objects
// in the same order frame after frame, and their parts change only with the tree.
UiParts CanvasLayout::partsOf(const engine::GameObject& object) {
    const std::uint64_t now = engine::TreeChanges();
    const std::size_t at = visited_++;
    if (at < known_.size() && known_[at].object == &object && known_[at].at == now) return known_[at].parts;
    const Known fresh{&object, now, UiParts::Of(object)};
    if (at < known_.size())
        known_[at] = fresh;
    else
        known_.push_back(fresh);
    return fresh.parts;
}

void CanvasLayout::visitChildren(engine::GameObject& object, const UiParts& parts, const Box& box,
                                 const Frame& frame, const Placed* placed) {
    if (everything_ && (parts.stack || parts.scroll)) return;
    if (parts.stack) {
        visitStack(object, *parts.stack, box, frame);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        engine::GameObject& child = *object.child(i);
        if (parts.scroll && parts.scroll->content == &child) {
            visitContent(child, *parts.scroll, box, frame);
        } else if (parts.scroll && parts.scroll->footer == &child) {
            continue;  // placed with the content
        } else if (parts.bubble && i == 0) {
            // The text fills the bubble inset by the padding.
            const float p = parts.bubble->padding;
            const Placed text{{box.x0 + p, box.y0 + p, box.x1 - p, box.y1 - p},
                              placed ? placed->textWrapPx : 0};
            visit(child, box, frame, &text);
        } else {
            visit(child, box, frame, nullptr);
        }
    }
}

// The content's own offsets only record how much the game has added; its height is what its
// stack measures, and scrollBack = 0 keeps its bottom (or its footer's) in view.
void CanvasLayout::visitContent(engine::GameObject& content, engine::ScrollView& view, const Box& viewport,
                                const Frame& frame) {
    if (!content.activeSelf()) return;
    const auto* rect = content.GetComponent<engine::RectTransform>();
    const Box across = rect ? Resolve(*rect, viewport) : viewport;
    const Extent height = stackHeight(content, across, view);
    engine::GameObject* footer = view.footer && view.footer->activeSelf() ? view.footer : nullptr;
    const float footerHeight = footer ? stackHeight(*footer, {across.x0, 0, across.x1, 0}, view).full : 0;
    // New bubbles scroll in as they take their room; the footer comes in below them.
    const float overflow = std::max(0.0f, height.full - height.comingIn + footerHeight - viewport.h());
    view.scrollBack = std::clamp(view.scrollBack, 0.0f, overflow);
    const float top = viewport.y1 + overflow - view.scrollBack;
    const Placed placed{{across.x0, top - height.full, across.x1, top}};
    visit(content, viewport, frame, &placed);
    if (footer) {
        const Placed below{{across.x0, top - height.full - footerHeight, across.x1, top - height.full}};
        visit(*footer, viewport, frame, &below);
    }
}

CanvasLayout::Extent CanvasLayout::stackHeight(const engine::GameObject& owner, const Box& across,
                                               engine::ScrollView& view) {
    const auto* layout = owner.GetComponent<engine::VerticalLayout>();
    if (!layout) return {across.h(), 0};
    Stack& s = stack(owner, *layout, across.w());
    if (s.grew) view.scrollBack = 0;  // something new brings the chat back to the newest
    s.grew = false;
    return {s.height, comingIn(owner, s, *layout)};
}

// The room new bubbles have yet to take: they are at the end, so the walk back stops at the
// first one in place.
float CanvasLayout::comingIn(const engine::GameObject& owner, const Stack& s,
                             const engine::VerticalLayout& layout) {
    float room = 0;
    for (auto it = s.slots.rbegin(); it != s.slots.rend(); ++it) {
        const float in = arrival(*owner.child(it->index));
        if (in >= 1) break;
        room += (1 - in) * (it->box.h() + layout.spacing);
    }
    return room;
}

void CanvasLayout::visitStack(engine::GameObject& owner, const engine::VerticalLayout& layout, const Box& box,
                              const Frame& frame) {
    const Stack& s = stack(owner, layout, box.w());
    const float clipTop = static_cast<float>(frame.clip.y),
                clipBottom = static_cast<float>(frame.clip.y + frame.clip.h);
    float lift = 0;  // what the bubbles above have yet to take
    for (const Slot& slot : s.slots) {
        engine::GameObject& child = *owner.child(slot.index);
        const Placed placed{{box.x0 + slot.box.x0, box.y1 - slot.box.y1 + lift, box.x0 + slot.box.x1,
                             box.y1 - slot.box.y0 + lift},
                            slot.textWrapPx};
        // Skip what is out of view, with room for parts hanging outside the bubble.
        const SDL_FRect at = frame.toPx.map(placed.box);
        if (at.y > clipBottom + at.h || at.y + 2 * at.h < clipTop) continue;
        const float in = arrival(child);
        if (in >= 1) {
            visit(child, box, frame, &placed);
            continue;
        }
        // Coming in: it grows from its lower corner on its own side and fades in.
        Frame f = frame;
        const auto* bubble = child.GetComponent<engine::BubbleLayout>();
        const bool right = bubble && Mirrored(bubble->side, mirrored_) == engine::Align::Right;
        const float cx = right ? at.x + at.w : at.x;
        f.toPx = f.toPx.zoomedAbout(cx, at.y + at.h, kArriveZoom + (1 - kArriveZoom) * in);
        f.alpha *= in;
        visit(child, box, f, &placed);
        lift += (1 - in) * (slot.box.h() + layout.spacing);
    }
}

CanvasLayout::Stack& CanvasLayout::stack(const engine::GameObject& owner,
                                         const engine::VerticalLayout& layout, float width) {
    auto it =
        std::find_if(stacks_.begin(), stacks_.end(), [&owner](const Stack& s) { return s.owner == &owner; });
    if (it == stacks_.end()) {
        stacks_.push_back({});
        it = stacks_.end() - 1;
        it->owner = &owner;
    }
    Stack& s = *it;
    s.used = true;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < owner.childCount(); ++i) shown += owner.child(i)->activeSelf() ? 1 : 0;
    if (s.version == version_ && s.scale == scale_ * textScale_ && s.width == width &&
        s.children == owner.childCount() && s.shown == shown)
        return s;

    s.grew = s.version != 0 && shown > s.shown;
    s.version = version_;
    s.scale = scale_ * textScale_;
    s.width = width;
    s.children = owner.childCount();
    s.shown = shown;
    s.slots.clear();
    float top = layout.padding;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        const engine::GameObject& child = *owner.child(i);
        if (!child.activeSelf()) continue;
        Slot slot{i, {}, 0};
        if (const auto* bubble = child.GetComponent<engine::BubbleLayout>()) {
            slot = measureBubble(child, *bubble, i, width, top);
        } else {
            const auto* rect = child.GetComponent<engine::RectTransform>();
            const Box b = rect ? Resolve(*rect, {layout.padding, 0, width - layout.padding, 0})
                               : Box{layout.padding, 0, width - layout.padding, 0};
            slot.box = {b.x0, top, b.x1, top + b.h()};
        }
        s.slots.push_back(slot);
        top = slot.box.y1 + layout.spacing;
    }
    s.height = s.slots.empty() ? 2 * layout.padding : top - layout.spacing + layout.padding;
    return s;
}

CanvasLayout::Slot CanvasLayout::measureBubble(const engine::GameObject& bubble,
                                               const engine::BubbleLayout& layout, std::size_t index,
                                               float width, float top) {
    const int wrapPx = std::max(1, round((layout.maxWidth - 2 * layout.padding) * scale_));
    TextBlock block;
    if (bubble.childCount() > 0)
        block = text_.get(TextFor(UiParts::Of(*bubble.child(0)), scale_ * textScale_, wrapPx, mirrored_));
    const float w = block.w / scale_ + 2 * layout.padding, h = block.h / scale_ + 2 * layout.padding;
    const float x0 = layout.side == engine::Align::Right    ? width - layout.margin - w
                     : layout.side == engine::Align::Center ? (width - w) / 2
                                                            : layout.margin;
    return {index, {x0, top, x0 + w, top + h}, wrapPx};
}

}  // namespace sdl
