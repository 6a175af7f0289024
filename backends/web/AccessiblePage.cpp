#include "backends/web/AccessiblePage.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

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
    const auto rects = window.RoleRects(engine);
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < roles_.size(); ++i) {
        const auto it = rects.find(roles_[i]);
        if (it == rects.end()) continue;
        const PixelRect& r = it->second;
        list.push_back({{"index", i},
                        {"role", engine::RoleName(roles_[i])},
                        {"name", engine::ControlName(engine, roles_[i])},
                        {"x", r.x},
                        {"y", r.y},
                        {"w", r.w},
                        {"h", r.h}});
    }
    std::string json = list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (json == published_) return;
    published_ = std::move(json);
    PageControls(published_.c_str());
}

void AccessiblePage::press(int index) {
    if (!engine_ || index < 0 || static_cast<std::size_t>(index) >= roles_.size()) return;
    engine::PressRole(*engine_, roles_[static_cast<std::size_t>(index)]);
}
