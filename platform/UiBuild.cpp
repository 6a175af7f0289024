#include "platform/UiBuild.h"

namespace ui {

GameObject& place(GameObject& parent, const std::string& name, float x0, float y0, float x1, float y1) {
    GameObject& o = parent.addChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.offsetMin = {x0, y0};
    rect.offsetMax = {x1, y1};
    return o;
}

namespace {

GameObject& anchorY(GameObject& o, float min, float max) {
    auto& rect = *o.GetComponent<engine::RectTransform>();
    rect.anchorMin.y = min;
    rect.anchorMax.y = max;
    rect.offsetMin.y -= min * engine::kCanvasHeight;
    rect.offsetMax.y -= max * engine::kCanvasHeight;
    return o;
}

}  // namespace

GameObject& fromTop(GameObject& o) {
    return anchorY(o, 1, 1);
}

GameObject& inMiddle(GameObject& o) {
    return anchorY(o, 0.5f, 0.5f);
}

GameObject& upToTop(GameObject& o) {
    return anchorY(o, 0, 1);
}

GameObject& fill(GameObject& parent, const std::string& name, float left, float bottom, float right, float top) {
    GameObject& o = parent.addChild(name);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.offsetMin = {left, bottom};
    rect.offsetMax = {-right, -top};
    return o;
}

engine::Image& image(GameObject& o, Color color, float cornerRadius, const std::string& sprite) {
    auto& img = o.AddComponent<engine::Image>();
    img.color = color;
    img.cornerRadius = cornerRadius;
    img.sprite = sprite;
    return img;
}

namespace {
template <class L>
L& addText(GameObject& o, const std::string& text, float size, Color color, engine::Align align, bool bold) {
    auto& l = o.AddComponent<L>();
    l.text = text;
    l.style = {size, color, align, bold};
    return l;
}
std::string Live(GameObject& o, engine::UiText text) {
    auto& live = o.AddComponent<engine::LiveText>();
    live.context = text.context;
    live.english = text.english;
    live.n = text.n;
    return engine::Filled(engine::Tr(text.context, text.english), text.n);
}
}  // namespace

engine::Label& label(GameObject& o, const std::string& text, float size, Color color, engine::Align align,
                     bool bold) {
    return addText<engine::Label>(o, text, size, color, align, bold);
}

engine::RichLabel& richLabel(GameObject& o, const std::string& text, float size, Color color, engine::Align align,
                             bool bold) {
    return addText<engine::RichLabel>(o, text, size, color, align, bold);
}

engine::Label& label(GameObject& o, engine::UiText text, float size, Color color, engine::Align align, bool bold) {
    return addText<engine::Label>(o, Live(o, text), size, color, align, bold);
}

engine::RichLabel& richLabel(GameObject& o, engine::UiText text, float size, Color color, engine::Align align,
                             bool bold) {
    return addText<engine::RichLabel>(o, Live(o, text), size, color, align, bold);
}

}  // namespace ui
