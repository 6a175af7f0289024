#include "app/Session.h"

#include "backends/sandbox_ads/SandboxAdService.h"
#include "backends/sdl/Window.h"
#include "scenes/SampleScene.h"

Session::Session(const SessionConfig& config) : config_(config), speech_(config.speech) {
    ads_ = std::make_unique<SandboxAdService>(
        ParseAdsMode(config.adsMode).value_or(AdsMode::Fill),
        // While the engine is torn down its managers still unregister; nothing is left to tell.
        [this](std::function<void()> call) {
            if (engine_) engine_->post(std::move(call));
        },
        [this](const std::string& call) {
            if (engine_) engine_->noteAdCall(call);
        });
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineServices{config.store, ads_.get(), config.analytics, config.audio,
                               config.journal ? &speech_ : config.speech, config.screenReader},
        config.platform, config.seed);
    engine_->registerScene(kSampleScene, BuildSampleScene);

    engine_->journal = config.journal;
    engine_->log().collect = config.journal;
    engine_->log().echoToStderr = !config.journal;
    engine_->languageSources() = {config.systemLanguage, config.language, config.languageFiles};
    engine_->loadSceneNow(kSampleScene);
}

Session::~Session() {
    // The scene's managers unregister from the ad service as the engine goes.
    driver_.reset();
    // reset() clears the pointer before it deletes the engine, so the ad service's callbacks find
    // engine_ null during the teardown. ads_ is still alive then, as members go after this body.
    engine_.reset();
}
