#include "backends/web/AccessiblePage.h"

#include <emscripten.h>

#include <cstdio>

#include "backends/sdl/Window.h"
#include "platform/Controls.h"
#include "platform/Engine.h"

namespace {

AccessiblePage* g_page = nullptr;

EM_JS(void, PageSays, (const char* text), {
    if (window.twoRepliesAccessible) window.twoRepliesAccessible.say(UTF8ToString(text));
});

EM_JS(void, PageControls, (const char* json), {
    if (window.twoRepliesAccessible) window.twoRepliesAccessible.controls(JSON.parse(UTF8ToString(json)));
});

EM_JS(void, PageDirection, (int rightToLeft), {
    if (window.twoRepliesAccessible) window.twoRepliesAccessible.direction(rightToLeft !== 0);
});

// A JSON string: the page parses the list with JSON.parse.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void two_replies_press(int index) {
    if (g_page) g_page->press(index);
}

AccessiblePage::AccessiblePage() {
    g_page = this;
}

AccessiblePage::~AccessiblePage() {
    if (g_page == this) g_page = nullptr;
}

void AccessiblePage::speak(const std::string& text, bool) {
    PageSays(text.c_str());
}

void AccessiblePage::update(engine::Engine& engine, Window& window) {
    engine_ = &engine;
    roles_ = engine::FocusableRoles(engine);
    if (const bool rightToLeft = engine.display().rightToLeft; rightToLeft_ != rightToLeft) {
        rightToLeft_ = rightToLeft;
        PageDirection(rightToLeft ? 1 : 0);
    }
    const auto rects = window.RoleRects(engine);
    std::string json = "[";
    for (std::size_t i = 0; i < roles_.size(); ++i) {
        const auto it = rects.find(roles_[i]);
        if (it == rects.end()) continue;
        const PixelRect& r = it->second;
        if (json.size() > 1) json += ',';
        json += "{\"index\":" + std::to_string(i) + ",\"role\":";
        AppendQuoted(json, engine::RoleName(roles_[i]));
        json += ",\"name\":";
        AppendQuoted(json, engine::ControlName(engine, roles_[i]));
        json += ",\"x\":" + std::to_string(r.x) + ",\"y\":" + std::to_string(r.y) + ",\"w\":" + std::to_string(r.w) +
                ",\"h\":" + std::to_string(r.h) + "}";
    }
    json += "]";
    if (json == published_) return;
    published_ = std::move(json);
    PageControls(published_.c_str());
}

void AccessiblePage::press(int index) {
    if (!engine_ || index < 0 || static_cast<std::size_t>(index) >= roles_.size()) return;
    engine::PressRole(*engine_, roles_[static_cast<std::size_t>(index)]);
}
