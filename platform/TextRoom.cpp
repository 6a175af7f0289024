/*
 * Start records the vertical offsets of every box in the subtree, and Update lays them out again
 * whenever the display's text scale differs from the one last applied. Each pass computes from the
 * recorded offsets, not the current ones, so repeated changes of scale do not add up and a return
 * to 1 restores the original layout.
 */
#include "platform/TextRoom.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace engine {

namespace {

bool holdsText(GameObject& object) {
    bool text = false;
    forEachInTree(object, [&text](GameObject& o) {
        text = text || o.GetComponent<Label>() || o.GetComponent<RichLabel>();
    });
    return text;
}

bool pointAnchored(const RectTransform& r) {
    return r.anchorMin.y == r.anchorMax.y;
}

}  // namespace

void TextRoom::Start() {
    base_.clear();
    collect(gameObject());
    Update();
}

// Depth first, parents first: apply() walks the same order.
void TextRoom::collect(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>())
        base_.push_back({rect, rect->offsetMin.y, rect->offsetMax.y, holdsText(object)});
    for (std::size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i));
}

void TextRoom::Update() {
    // Scales below 1 count as 1, so smaller text never shrinks a box.
    const float scale = std::max(1.0f, engine().display().textScale);
    if (scale != applied_ && !base_.empty()) apply(scale);
}

void TextRoom::apply(float scale) {
    applied_ = scale;
    std::size_t next = 0;
    // Each box's offsets are from its parent's lower edge: a parent stretched by k moves its
    // children's middles by k.
    const auto visit = [&](GameObject& object, float parentStretch, const auto& self) -> void {
        // Objects without a box, and boxes that fill their parent, pass the parent's stretch on to
        // their children.
        float stretch = parentStretch;
        if (auto* rect = object.GetComponent<RectTransform>();
            rect && next < base_.size() && base_[next].rect == rect) {
            const Base& b = base_[next++];
            const bool own = &object == &gameObject();
            if (own || pointAnchored(*rect)) {
                stretch = b.grows ? scale : 1.0f;
                const float h = (b.y1 - b.y0) * stretch;
                // With parentStretch 1.5, a text box at 100..200 has its middle moved from 150 to
                // 225 and its height grown to 150, so it ends at 150..300. The component's own box
                // ignores parentStretch, and keep picks its fixed edge.
                const float middle = (b.y0 + b.y1) / 2 * (own ? 1.0f : parentStretch);
                const float y0 = !own || keep == Keep::Middle ? middle - h / 2
                                 : keep == Keep::Top          ? b.y1 - h
                                                              : b.y0;
                rect->offsetMin.y = y0;
                rect->offsetMax.y = y0 + h;
            }
        }
        for (std::size_t i = 0; i < object.childCount(); ++i) self(*object.child(i), stretch, self);
    };
    visit(gameObject(), 1.0f, visit);
    engine().ForceUpdateCanvases();
}

}  // namespace engine
