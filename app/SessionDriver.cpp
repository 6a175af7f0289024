// The session's command driver, made when first used: the page plays without one, and so links
// neither it nor its JSON snapshots.
#include "app/Session.h"
#include "app/Snapshot.h"
#include "backends/sdl/Window.h"
#include "content/Language.h"
#include "flow/GameManager.h"
#include "flow/LanguageManager.h"
#include "scenes/SampleScene.h"

Driver& Session::driver() {
    if (!driver_) {
        DriverHooks hooks;
        hooks.snapshot = [this] {
            nlohmann::json state = TakeSnapshot(*engine_);
            state["spoken"] = speech_.take();
            if (window_) {
                nlohmann::json rects = nlohmann::json::object();
                for (const auto& [role, r] : window_->RoleRects(*engine_))
                    rects[std::string(engine::RoleName(role))] = {r.x, r.y, r.w, r.h};
                state["rects"] = rects;
            }
            return state;
        };
        hooks.runFrame = [this](std::int64_t micros) {
            if (config_.betweenFrames) config_.betweenFrames(*engine_);
            if (window_) window_->PumpEvents(*engine_);
            engine_->step(micros);
            if (window_) window_->Draw(*engine_);
        };
        hooks.setLevel = [this](int level) {
            engine_->settings().setInt(engine_->FindObjectOfType<GameManager>()->gameName + "Level", level);
            engine_->loadSceneNow(kSampleScene);
        };
        hooks.language = [this](const std::string& code) -> std::optional<std::string> {
            const int choice = LanguageManager::ChoiceOf(code);
            if (choice < 0) {
                std::string codes;
                for (const ShippedLanguage& l : ShippedLanguages()) codes += (codes.empty() ? "" : ", ") + std::string(l.code);
                return "language: '" + code + "' is not one the game speaks (" + codes + ")";
            }
            if (auto* language = engine_->FindObjectOfType<LanguageManager>()) language->Choose(choice);
            return std::nullopt;
        };
        hooks.shot = [this](const std::string& file) { return shot(file); };
        hooks.click = [this](int x, int y) -> std::optional<std::string> {
            if (!window_) return "click: only in the window (--script)";
            // The click goes through SDL's event queue and is handled now, between frames, like a tap.
            window_->Click(x, y);
            window_->PumpEvents(*engine_);
            return std::nullopt;
        };
        driver_ = std::make_unique<Driver>(*engine_, config_.fps, std::move(hooks));
    }
    return *driver_;
}

nlohmann::json Session::command(const std::string& line) {
    bool finished = false;
    return driver().handle(line, finished);
}

std::optional<std::string> Session::shot(const std::string& file) {
    Window* target = window_;
    if (!target) {
        if (!offscreen_) {
            WindowOptions options;
            options.offscreen = true;
            options.assetsDir = config_.assetsDir;
            offscreen_ = Window::Open(options, engine_->log());
            if (!offscreen_) return "shot: no offscreen renderer";
        }
        target = offscreen_.get();
        target->Draw(*engine_);
    }
    std::string error;
    if (!target->SaveScreenshot(file, error)) return "shot: " + error;
    return std::nullopt;
}
