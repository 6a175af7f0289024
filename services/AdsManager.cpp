#include "services/AdsManager.h"

#include "flow/UIManager.h"
#include "platform/Engine.h"

AdsManager* AdsManager::Instance = nullptr;

namespace {
engine::AdService& ads() { return engine::app().ads(); }
}

void AdsManager::Start() {
    const auto platform = engine::app().platform();
    if (platform == engine::RuntimePlatform::Android)
        gameId = androidGameId;
    else if (platform == engine::RuntimePlatform::IPhonePlayer)
        gameId = iosGameId;
    Instance = this;
    ads().addListener(this);
    ads().initialize(gameId, testMode);
    StartSequence(ShowBannerWhenInitialized());
}

void AdsManager::OnDestroy() {
    ads().removeListener(this);
    if (Instance == this) Instance = nullptr;
}

engine::Sequence AdsManager::ShowBannerWhenInitialized() {
    while (!ads().isInitialized()) co_await engine::wait(0.5f);
    ads().setBannerPosition(engine::BannerPosition::BottomCenter);
    ads().showBanner(bannerId);
}

bool AdsManager::IsReawrdedLoaded() { return ads().isReady(rewardedId); }

void AdsManager::ShowIntertitialAd() {
    if (ads().isReady(interId))
        ads().show(interId);
    else
        engine::app().log().Info("Interstitial ad has not been loaded");
}

void AdsManager::ShowRewardedVideo() {
    if (ads().isReady(rewardedId))
        ads().show(rewardedId);
    else
        engine::app().log().Info("Rewarded video is not ready at the moment! Please try again later!");
}

void AdsManager::OnAdsReady(const std::string&) {}
void AdsManager::OnAdsDidError(const std::string&) {}
void AdsManager::OnAdsDidStart(const std::string&) {}

void AdsManager::OnAdsDidFinish(const std::string& surfacingId, engine::ShowResult showResult) {
    if (showResult == engine::ShowResult::Failed)
        engine::app().log().Warning("The ad did not finish due to an error.");
    if (surfacingId != rewardedId || !UIManager::Instance) return;
    if (showResult == engine::ShowResult::Finished)
        UIManager::Instance->CoinColl();
    else
        UIManager::Instance->RewardNotGranted();
}
