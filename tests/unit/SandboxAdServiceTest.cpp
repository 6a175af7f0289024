/*
 * Plays the sandbox ad service through simulated time and checks its timing, its listener calls
 * and its refusals. The service reports by posting calls; Sandbox queues them, and deliver()
 * passes them to a listener that writes each one down as a string. Tests advance the clock with
 * run() and empty the list with take(), so every comparison covers only what arrived since the
 * last one. The times build on one another: initialisation takes 1 s, loading 1.5 s more, and a
 * placement loads again 0.5 s after its show ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "backends/sandbox_ads/SandboxAdService.h"

namespace {

using Calls = std::vector<std::string>;

const std::string kBanner = "Banner_Android";
const std::string kInterstitial = "Interstitial_Android";
const std::string kRewarded = "Rewarded_Android";
// In the order in which the service reports them when all load at the same moment.
const Calls kAllLoaded{"ready " + kBanner, "ready " + kInterstitial, "ready " + kRewarded};

const char* resultName(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Failed:
            return "Failed";
        case engine::ShowResult::Skipped:
            return "Skipped";
        case engine::ShowResult::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

class RecordingListener final : public engine::AdsListener {
public:
    Calls calls;
    void OnAdsReady(const std::string& id) override { calls.push_back("ready " + id); }
    // The message is dropped, so tests do not depend on its wording.
    void OnAdsDidError(const std::string&) override { calls.push_back("error"); }
    void OnAdsDidStart(const std::string& id) override { calls.push_back("start " + id); }
    void OnAdsDidFinish(const std::string& id, engine::ShowResult result) override {
        calls.push_back("finish " + id + " " + resultName(result));
    }
};

// The service with a main loop of its own: posted calls wait in a queue until delivered.
struct Sandbox {
    // The callbacks capture this and write to the queue and the notes, so the service is declared
    // last: it is built after them and destroyed before them.
    explicit Sandbox(AdsMode mode = AdsMode::Fill)
        : service(
              mode, [this](std::function<void()> call) { queued.push_back(std::move(call)); },
              [this](const std::string& call) { noted.push_back(call); }) {
        service.addListener(&listener);
    }

    void deliver() {
        // The queue is emptied before the calls run, so a call that posts another neither disturbs
        // this loop nor runs in it; the new one waits for the next deliver().
        for (auto& call : std::exchange(queued, {})) call();
    }
    // Frames of 0.1 s, each delivering what its update posted.
    void run(double seconds) {
        // Rounded because a product such as (6.0 - 0.1) * 10 may land just under a whole number,
        // and cutting it off would lose a frame.
        for (long frame = std::lround(seconds * 10); frame > 0; --frame) {
            service.update(0.1f);
            deliver();
        }
    }
    Calls take() { return std::exchange(listener.calls, {}); }
    void initializeAndLoad() {
        service.initialize("", true);
        // 25 frames cover the 1 s of initialisation and the 1.5 s of loading; the ready calls are
        // then thrown away.
        run(2.5);
        take();
    }

    std::vector<std::function<void()>> queued;
    Calls noted;
    RecordingListener listener;
    SandboxAdService service;
};

TEST(SandboxAdsMode, ParsesTheOptionValues) {
    const std::pair<const char*, AdsMode> names[] = {{"fill", AdsMode::Fill},
                                                     {"nofill", AdsMode::NoFill},
                                                     {"skip", AdsMode::Skip},
                                                     {"fail", AdsMode::Fail},
                                                     {"noinit", AdsMode::NoInit}};
    for (const auto& [name, mode] : names) EXPECT_EQ(ParseAdsMode(name), mode) << name;
    // Names must match exactly: no other case, no extra letters, no empty text.
    for (const char* bad : {"", "Fill", "fills", "no init"})
        EXPECT_EQ(ParseAdsMode(bad), std::nullopt) << bad;
}

TEST(SandboxAdsInit, CompletesOneSecondAfterTheFirstCallAndIgnoresRepeats) {
    Sandbox s;
    // Time that passes before the first call must not count towards the second it takes.
    s.run(3.0);
    EXPECT_FALSE(s.service.isInitialized());
    s.service.initialize("", false);
    s.run(0.5);
    // The repeat comes halfway and must not restart the clock: 0.5 + 0.4 is still too early, and
    // the next 0.1 completes the second.
    s.service.initialize("", false);
    s.run(0.4);
    EXPECT_FALSE(s.service.isInitialized());
    s.run(0.1);
    EXPECT_TRUE(s.service.isInitialized());
}

// What a mode allows: NoFill initialises but never loads a placement, while NoInit does neither.
struct ReadinessCase {
    AdsMode mode;
    bool initializes;
    bool loads;
};

class SandboxAdsReadiness : public testing::TestWithParam<ReadinessCase> {};

TEST_P(SandboxAdsReadiness, PlacementsLoadOneAndAHalfSecondsAfterInitialisation) {
    const ReadinessCase c = GetParam();
    Sandbox s(c.mode);
    s.service.initialize("", false);
    s.service.setBannerPosition(engine::BannerPosition::BottomCenter);
    // Asked for before anything is loaded; the banner must appear by itself once its placement
    // loads.
    s.service.showBanner(kBanner);
    // One frame short of 1.0 + 1.5 s, so even in the modes that load nothing may be ready yet.
    s.run(2.4);
    EXPECT_EQ(s.service.isInitialized(), c.initializes);
    EXPECT_FALSE(s.service.isReady(kRewarded));
    EXPECT_TRUE(s.take().empty());

    s.run(0.1);
    for (const std::string& placement : {kBanner, kInterstitial, kRewarded})
        EXPECT_EQ(s.service.isReady(placement), c.loads) << placement;
    EXPECT_EQ(s.service.bannerShown(), c.loads);
    EXPECT_EQ(s.take(), c.loads ? kAllLoaded : Calls{});

    // After another minute the answer is the same: a placement that did not load stays unready,
    // and a loaded one does not expire.
    s.run(60);
    EXPECT_EQ(s.service.isReady(kInterstitial), c.loads);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxAdsReadiness,
                         testing::Values(ReadinessCase{AdsMode::Fill, true, true},
                                         ReadinessCase{AdsMode::NoFill, true, false},
                                         ReadinessCase{AdsMode::Skip, true, true},
                                         ReadinessCase{AdsMode::Fail, true, true},
                                         ReadinessCase{AdsMode::NoInit, false, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A show left to run out: endsAfter counts seconds from show(), and result is a name as resultName
// gives it.
struct PlayCase {
    AdsMode mode;
    std::string placement;
    double endsAfter;
    std::string result;
};

class SandboxAdsPlay : public testing::TestWithParam<PlayCase> {};

TEST_P(SandboxAdsPlay, ShowStartsThenFinishesOnItsOwn) {
    const PlayCase c = GetParam();
    Sandbox s(c.mode);
    s.initializeAndLoad();
    s.service.show(c.placement);
    // Readiness goes at once, within show(), while the start call has to wait for delivery.
    EXPECT_FALSE(s.service.isReady(c.placement));
    s.deliver();
    EXPECT_EQ(s.take(), Calls{"start " + c.placement});

    // Stops one frame before the end, so the next 0.1 s pins the finish to a single frame.
    s.run(c.endsAfter - 0.1);
    EXPECT_EQ(s.service.overlay().placement, c.placement);
    EXPECT_TRUE(s.take().empty());

    s.run(0.1);
    EXPECT_EQ(s.service.overlay().placement, "");
    EXPECT_EQ(s.take(), Calls{"finish " + c.placement + " " + c.result});
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxAdsPlay,
                         testing::Values(PlayCase{AdsMode::Fill, kInterstitial, 5.0, "Finished"},
                                         PlayCase{AdsMode::Fill, kRewarded, 6.0, "Finished"},
                                         PlayCase{AdsMode::Skip, kInterstitial, 2.0, "Skipped"},
                                         PlayCase{AdsMode::Skip, kRewarded, 2.0, "Skipped"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A close attempted closeAt seconds into a video. secondsLeft is the length less that time: 6.0 -
// 1.9 = 4.1 for the rewarded one, 5.0 - 3.0 = 2.0 for the interstitial.
struct CloseCase {
    std::string placement;
    double closeAt;
    float secondsLeft;
    bool skippable;
    Calls afterClose;  // empty: the control is not offered yet
};

class SandboxAdsClose : public testing::TestWithParam<CloseCase> {};

TEST_P(SandboxAdsClose, ClosingEndsTheVideoOnceTheControlIsOffered) {
    const CloseCase c = GetParam();
    Sandbox s;
    s.initializeAndLoad();
    s.service.show(c.placement);
    s.run(c.closeAt);
    s.take();

    const engine::AdOverlay overlay = s.service.overlay();
    EXPECT_EQ(overlay.placement, c.placement);
    // The tolerance takes up the rounding that builds up from adding 0.1f many times.
    EXPECT_NEAR(overlay.secondsLeft, c.secondsLeft, 1e-4);
    EXPECT_EQ(overlay.canClose, !c.afterClose.empty());
    EXPECT_EQ(overlay.skippable, c.skippable);

    s.service.closeOverlay();
    s.deliver();
    // Before the control is offered, closing does nothing and the video plays on. Afterwards a
    // rewarded video ends as Skipped, but an interstitial counts as Finished.
    EXPECT_EQ(s.take(), c.afterClose);
    EXPECT_EQ(s.service.overlay().placement, c.afterClose.empty() ? c.placement : "");
}

INSTANTIATE_TEST_SUITE_P(
    Sandbox, SandboxAdsClose,
    testing::Values(CloseCase{kRewarded, 1.9, 4.1f, true, {}},
                    CloseCase{kRewarded, 3.0, 3.0f, true, {"finish " + kRewarded + " Skipped"}},
                    CloseCase{kInterstitial, 1.9, 3.1f, false, {}},
                    CloseCase{kInterstitial, 3.0, 2.0f, false, {"finish " + kInterstitial + " Finished"}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A show that must be refused: loadFor of 2.4 is a frame too early for loading, and alreadyShowing
// names a video to start first, or is empty for none.
struct RefusalCase {
    AdsMode mode;
    double loadFor;
    std::string alreadyShowing;
    std::string placement;
};

class SandboxAdsRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SandboxAdsRefusal, ShowGivesErrorThenFailed) {
    const RefusalCase c = GetParam();
    Sandbox s(c.mode);
    s.service.initialize("", false);
    s.run(c.loadFor);
    if (!c.alreadyShowing.empty()) s.service.show(c.alreadyShowing);
    s.deliver();
    // Drops the ready calls and the first video's start, leaving only what the refused show
    // brings.
    s.take();

    s.service.show(c.placement);
    s.deliver();
    EXPECT_EQ(s.take(), (Calls{"error", "finish " + c.placement + " Failed"}));
    // A refusal leaves the screen as it was: the earlier video keeps playing, or there is still
    // none.
    EXPECT_EQ(s.service.overlay().placement, c.alreadyShowing);
}

INSTANTIATE_TEST_SUITE_P(Sandbox, SandboxAdsRefusal,
                         testing::Values(RefusalCase{AdsMode::Fill, 2.4, "", kRewarded},
                                         RefusalCase{AdsMode::Fail, 2.5, "", kRewarded},
                                         RefusalCase{AdsMode::Fail, 2.5, "", kInterstitial},
                                         RefusalCase{AdsMode::Fill, 2.5, "", "Rewarded_iOS"},
                                         RefusalCase{AdsMode::Fill, 2.5, "", kBanner},
                                         RefusalCase{AdsMode::Fill, 2.5, kInterstitial, kRewarded}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SandboxAds, PlacementLoadsAgainHalfASecondAfterItsShowEnds) {
    Sandbox s;
    s.initializeAndLoad();
    s.service.show(kRewarded);
    // The video lasts 6.0 s, so this is 0.4 s after its end; the next frame makes it the full half
    // second.
    s.run(6.4);
    EXPECT_FALSE(s.service.isReady(kRewarded));
    s.take();
    s.run(0.1);
    EXPECT_TRUE(s.service.isReady(kRewarded));
    EXPECT_EQ(s.take(), Calls{"ready " + kRewarded});
}

TEST(SandboxAds, OneLongFrameRunsEverythingDueInIt) {
    Sandbox s;
    s.service.initialize("", false);
    // Initialisation falls due at 1.0 and loading 1.5 later, both inside this one update, so
    // loading must be timed from when initialisation was due and not from the end of the frame.
    s.service.update(2.5f);
    s.deliver();
    EXPECT_TRUE(s.service.isReady(kRewarded));
    s.service.show(kRewarded);
    // Again two stages in one update: the video ends at 6.0 and the placement is loaded again at
    // 6.5.
    s.service.update(6.5f);
    s.deliver();
    EXPECT_TRUE(s.service.isReady(kRewarded));
}

TEST(SandboxAdsListeners, SecondRegistrationDeliversOnce) {
    Sandbox s;
    // Sandbox has already registered this listener, so this is the second time.
    s.service.addListener(&s.listener);
    s.service.initialize("", false);
    s.run(2.5);
    EXPECT_EQ(s.take(), kAllLoaded);
}

TEST(SandboxAdsListeners, UnregisteredListenerGetsNothingAlreadyQueued) {
    Sandbox s;
    s.initializeAndLoad();
    s.service.show(kRewarded);
    // The start call is queued but not delivered; 7 s then also cover the finish at 6.0 and the
    // reload at 6.5, none of which may arrive.
    s.service.removeListener(&s.listener);
    s.run(7.0);
    EXPECT_TRUE(s.take().empty());
}

// A scene load destroys the ad manager and its successor may be built at the same address.
TEST(SandboxAdsListeners, ListenerRegisteredAgainMissesCallsQueuedBefore) {
    Sandbox s;
    s.initializeAndLoad();
    s.service.show(kRewarded);
    s.service.removeListener(&s.listener);
    // The same address as before, so comparing pointers alone would let the old start call
    // through. The finish is posted after this registration and must arrive.
    s.service.addListener(&s.listener);
    s.deliver();
    EXPECT_TRUE(s.take().empty());
    s.run(6.0);
    EXPECT_EQ(s.take(), Calls{"finish " + kRewarded + " Finished"});
}

TEST(SandboxAds, BannerStaysShownThroughVideosAndNewListeners) {
    Sandbox s;
    s.service.initialize("", false);
    s.run(1.0);
    s.service.setBannerPosition(engine::BannerPosition::BottomCenter);
    // Asked for after initialisation but 1.5 s before its placement has loaded.
    s.service.showBanner(kBanner);
    s.run(1.5);
    EXPECT_TRUE(s.service.bannerShown());

    s.service.show(kInterstitial);
    // The whole length of the interstitial, so the banner is checked after a video has come and
    // gone.
    s.run(5.0);
    s.service.removeListener(&s.listener);
    RecordingListener next;
    s.service.addListener(&next);
    s.run(30);
    EXPECT_TRUE(s.service.bannerShown());
}

TEST(SandboxAds, NotesEachCallUnderItsName) {
    Sandbox s;
    s.service.initialize("", false);
    s.service.isInitialized();
    s.service.isReady(kRewarded);
    s.service.show(kInterstitial);
    s.service.setBannerPosition(engine::BannerPosition::BottomCenter);
    s.service.showBanner(kBanner);
    s.service.update(0.1f);
    s.service.overlay();
    s.service.closeOverlay();
    s.service.removeListener(&s.listener);
    // "register" comes from Sandbox's constructor. Calls about one placement carry its name after
    // a colon, while update, overlay and closeOverlay leave no note.
    EXPECT_EQ(s.noted,
              (Calls{"register", "initialize", "is_initialized", "is_ready:" + kRewarded,
                     "show:" + kInterstitial, "banner_position", "banner_show:" + kBanner, "unregister"}));
}

}  // namespace
