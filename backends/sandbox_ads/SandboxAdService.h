// A local ad network that behaves like a real one in test mode: it initialises, loads its
// placements and plays full-screen videos, all on the game clock, so every run repeats exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

// How the network answers; chosen with the app's --ads option.
enum class AdsMode {
    Fill,    // everything loads and plays
    NoFill,  // initialises, but nothing ever loads
    Skip,    // videos are skipped a short while after they start
    Fail,    // every show fails
    NoInit,  // never initialises
};

// "fill", "nofill", "skip", "fail" or "noinit".
std::optional<AdsMode> ParseAdsMode(std::string_view name);

class SandboxAdService final : public engine::AdService {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Note = std::function<void(const std::string&)>;

    // post delivers a call on the main loop; the service must outlive the calls it posts.
    // note records each call made into the service under a short fixed name.
    SandboxAdService(AdsMode mode, Post post, Note note);

    void addListener(engine::AdsListener* listener) override;
    void removeListener(engine::AdsListener* listener) override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() override;
    bool isReady(const std::string& placementId) override;
    void show(const std::string& placementId) override;
    void setBannerPosition(engine::BannerPosition position) override;
    void showBanner(const std::string& placementId) override;

    void update(float deltaSeconds) override;
    engine::AdOverlay overlay() const override;
    bool bannerShown() const override;
    void closeOverlay() override;

private:
    struct Video {
        std::int64_t lengthMicros;
        std::int64_t closableAfterMicros;
        bool skippable;  // closing skips rather than finishes
    };
    struct Placement {
        explicit Placement(std::optional<Video> video = std::nullopt) : video(video) {}
        std::optional<Video> video;  // none: a banner
        std::optional<std::int64_t> loadsAt;
        bool ready = false;
    };
    // The serial tells a listener apart from a later one at the same address.
    struct Registration {
        engine::AdsListener* listener;
        std::uint64_t serial;
        bool operator==(const Registration&) const = default;
    };
    struct Showing {
        std::string placementId;
        std::int64_t startedAt;
    };

    void broadcast(std::function<void(engine::AdsListener&)> call);
    std::string showRefusal(const std::string& placementId) const;
    void finishShowing(engine::ShowResult result, std::int64_t at);
    const Video& showingVideo() const { return *placements_.at(showing_->placementId).video; }

    AdsMode mode_;
    Post post_;
    Note note_;
    std::int64_t now_ = 0;
    std::optional<std::int64_t> initializesAt_;
    bool initialized_ = false;
    std::map<std::string, Placement> placements_;
    std::vector<Registration> listeners_;
    std::uint64_t lastSerial_ = 0;
    std::string bannerId_;
    std::optional<Showing> showing_;
};
