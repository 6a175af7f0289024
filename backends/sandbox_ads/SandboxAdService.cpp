#include "backends/sandbox_ads/SandboxAdService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kInitMicros = kSecond;
constexpr std::int64_t kLoadMicros = kSecond * 3 / 2;
constexpr std::int64_t kReloadMicros = kSecond / 2;

constexpr std::array<std::pair<std::string_view, AdsMode>, 5> kModeNames{{
    {"fill", AdsMode::Fill},
    {"nofill", AdsMode::NoFill},
    {"skip", AdsMode::Skip},
    {"fail", AdsMode::Fail},
    {"noinit", AdsMode::NoInit},
}};

}  // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view name) {
    for (const auto& [text, mode] : kModeNames)
        if (text == name) return mode;
    return std::nullopt;
}

SandboxAdService::SandboxAdService(AdsMode mode, Post post, Note note)
    : mode_(mode),
      post_(std::move(post)),
      note_(std::move(note)),
      placements_{
          {"Banner_Android", Placement{}},
          {"Interstitial_Android", Placement{Video{5 * kSecond, 2 * kSecond, false}}},
          {"Rewarded_Android", Placement{Video{6 * kSecond, 2 * kSecond, true}}},
      } {}

// --- listeners: every call goes through post, and reaches only listeners still registered then

void SandboxAdService::addListener(engine::AdsListener* listener) {
    note_("register");
    const bool known = std::any_of(listeners_.begin(), listeners_.end(),
                                   [listener](const Registration& r) { return r.listener == listener; });
    if (!known) listeners_.push_back({listener, ++lastSerial_});
}

void SandboxAdService::removeListener(engine::AdsListener* listener) {
    note_("unregister");
    std::erase_if(listeners_, [listener](const Registration& r) { return r.listener == listener; });
}

void SandboxAdService::broadcast(std::function<void(engine::AdsListener&)> call) {
    post_([this, targets = listeners_, call = std::move(call)] {
        for (const Registration& target : targets)
            if (std::find(listeners_.begin(), listeners_.end(), target) != listeners_.end())
                call(*target.listener);
    });
}

// --- calls from the game

void SandboxAdService::initialize(const std::string&, bool) {
    note_("initialize");
    if (mode_ != AdsMode::NoInit && !initializesAt_) initializesAt_ = now_ + kInitMicros;
}

bool SandboxAdService::isInitialized() {
    note_("is_initialized");
    return initialized_;
}

bool SandboxAdService::isReady(const std::string& placementId) {
    note_("is_ready:" + placementId);
    const auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.ready;
}

std::string SandboxAdService::showRefusal(const std::string& placementId) const {
    const auto it = placements_.find(placementId);
    if (it == placements_.end()) return "Unknown placement " + placementId;
    if (!it->second.video) return placementId + " is not a video placement";
    if (!it->second.ready) return placementId + " is not ready";
    if (showing_) return "Another ad is showing";
    if (mode_ == AdsMode::Fail) return placementId + " failed to play";
    return "";
}

void SandboxAdService::show(const std::string& placementId) {
    note_("show:" + placementId);
    if (const std::string refusal = showRefusal(placementId); !refusal.empty()) {
        broadcast([refusal](engine::AdsListener& l) { l.OnAdsDidError(refusal); });
        broadcast([placementId](engine::AdsListener& l) {
            l.OnAdsDidFinish(placementId, engine::ShowResult::Failed);
        });
        return;
    }
    placements_.at(placementId).ready = false;
    showing_ = Showing{placementId, now_};
    broadcast([placementId](engine::AdsListener& l) { l.OnAdsDidStart(placementId); });
}

void SandboxAdService::setBannerPosition(engine::BannerPosition) {
    note_("banner_position");
}

void SandboxAdService::showBanner(const std::string& placementId) {
    note_("banner_show:" + placementId);
    const auto it = placements_.find(placementId);
    if (it != placements_.end() && !it->second.video) {
        bannerId_ = placementId;
        return;
    }
    const std::string message = placementId + " is not a banner placement";
    broadcast([message](engine::AdsListener& l) { l.OnAdsDidError(message); });
}

// --- the service's own clock

void SandboxAdService::update(float deltaSeconds) {
    now_ += std::llround(static_cast<double>(deltaSeconds) * kSecond);

    if (!initialized_ && initializesAt_ && now_ >= *initializesAt_) {
        initialized_ = true;
        if (mode_ != AdsMode::NoFill)
            for (auto& [id, placement] : placements_) placement.loadsAt = *initializesAt_ + kLoadMicros;
    }

    if (showing_) {
        const Video& video = showingVideo();
        const bool skips = mode_ == AdsMode::Skip;
        const std::int64_t endsAt =
            showing_->startedAt + (skips ? video.closableAfterMicros : video.lengthMicros);
        if (now_ >= endsAt)
            finishShowing(skips ? engine::ShowResult::Skipped : engine::ShowResult::Finished, endsAt);
    }

    for (auto& [id, placement] : placements_) {
        if (!placement.loadsAt || now_ < *placement.loadsAt) continue;
        placement.loadsAt.reset();
        placement.ready = true;
        broadcast([placementId = id](engine::AdsListener& l) { l.OnAdsReady(placementId); });
    }
}

void SandboxAdService::finishShowing(engine::ShowResult result, std::int64_t at) {
    const std::string placementId = showing_->placementId;
    showing_.reset();
    placements_.at(placementId).loadsAt = at + kReloadMicros;
    broadcast([placementId, result](engine::AdsListener& l) { l.OnAdsDidFinish(placementId, result); });
}

engine::AdOverlay SandboxAdService::overlay() const {
    if (!showing_) return {};
    const Video& video = showingVideo();
    const std::int64_t elapsed = now_ - showing_->startedAt;
    return {
        .placement = showing_->placementId,
        .secondsLeft = static_cast<float>(video.lengthMicros - elapsed) / kSecond,
        .canClose = elapsed >= video.closableAfterMicros,
        .skippable = video.skippable,
    };
}

bool SandboxAdService::bannerShown() const {
    return !bannerId_.empty() && placements_.at(bannerId_).ready;
}

void SandboxAdService::closeOverlay() {
    if (!showing_ || !overlay().canClose) return;
    finishShowing(showingVideo().skippable ? engine::ShowResult::Skipped : engine::ShowResult::Finished,
                  now_);
}
