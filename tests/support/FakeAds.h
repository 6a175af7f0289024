// An ad network that does nothing but show what a test sets: for tests of drawing and the stage.
#pragma once

#include <string>

#include "platform/Services.h"

class FakeAds final : public engine::AdService {
public:
    engine::AdOverlay shown;
    bool banner = false;
    int closes = 0;

    void addListener(engine::AdsListener*) override {}
    void removeListener(engine::AdsListener*) override {}
    void initialize(const std::string&, bool) override {}
    bool isInitialized() override { return true; }
    bool isReady(const std::string&) override { return false; }
    void show(const std::string&) override {}
    void setBannerPosition(engine::BannerPosition) override {}
    void showBanner(const std::string&) override {}
    void update(float) override {}
    engine::AdOverlay overlay() const override { return shown; }
    bool bannerShown() const override { return banner; }
    void closeOverlay() override { ++closes; }
};
