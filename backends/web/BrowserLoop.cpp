#include "backends/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

namespace {

// clang-format off
EM_JS(int, SafeAreaSide, (int side), {
    var sides = window.twoRepliesSafeArea;
    return sides ? sides[side] | 0 : 0;
});

// [start screen's bytes in, its bytes in all, start screen's files in, the rest in] (web/page.js).
EM_JS(double, PageFilesState, (int index), {
    var files = window.twoRepliesFiles;
    return files ? files[index] : 0;
});
// 0 coming (the first ask fetches them), 1 in, 2 in with a font (said once), -1 failed (said once) (web/page.js).
EM_JS(int, LanguageFilesState, (const char* code), {
    return window.twoRepliesLanguageFiles ? window.twoRepliesLanguageFiles(UTF8ToString(code)) : 1;
});
EM_JS(int, HasTouch, (), {
    return navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches ? 1 : 0;
});
// clang-format on

struct Loop {
    std::function<bool(std::int64_t)> frame;
    std::function<void()> onHidden;
    double last = 0;  // milliseconds, the page's clock
    bool hidden = false;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// Time spent hidden is not play time: the first frame back starts from now.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Loop& loop = TheLoop();
    loop.hidden = event->hidden != 0;
    if (loop.hidden) loop.onHidden();
    if (!loop.hidden) loop.last = emscripten_get_now();
    return EM_FALSE;
}

void RunFrame() {
    Loop& loop = TheLoop();
    if (loop.hidden) return;
    const double now = emscripten_get_now();
    const auto elapsed = static_cast<std::int64_t>((now - loop.last) * 1000.0);
    loop.last = now;
    if (!loop.frame(elapsed)) emscripten_cancel_main_loop();
}

}  // namespace

SafeArea BrowserSafeArea() {
    return {SafeAreaSide(0), SafeAreaSide(1), SafeAreaSide(2), SafeAreaSide(3)};
}

PageFiles BrowserPageFiles() {
    const bool in = PageFilesState(2) != 0;
    const double received = PageFilesState(0), bytes = PageFilesState(1);
    const float fraction = in ? 1.0f : bytes > 0 ? static_cast<float>(std::min(received / bytes, 0.98)) : 0.0f;
    return {in, fraction, PageFilesState(3) != 0};
}

BrowserLanguage BrowserLanguageFiles(const std::string& code) {
    switch (LanguageFilesState(code.c_str())) {
        case 0: return {engine::LanguageFiles::Coming, false};
        case 2: return {engine::LanguageFiles::In, true};
        case -1: return {engine::LanguageFiles::Failed, false};
        default: return {engine::LanguageFiles::In, false};
    }
}

bool BrowserHasTouch() {
    return HasTouch() != 0;
}

void RunBrowserLoop(std::function<bool(std::int64_t elapsedMicros)> frame, std::function<void()> hidden) {
    Loop& loop = TheLoop();
    loop.frame = std::move(frame);
    loop.onHidden = std::move(hidden);
    loop.last = emscripten_get_now();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    // 0: at the display's refresh rate; true: unwind the caller instead of returning into it.
    emscripten_set_main_loop(RunFrame, 0, true);
}
