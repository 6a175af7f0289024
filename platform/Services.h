// The narrow interfaces where a backend really differs: stored settings, the ad network,
// analytics, audio output and speech. The game reaches them through the Engine.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Named integers that survive restarts. A key never written reads 0. set() is durable
// when it returns.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual int getInt(const std::string& key) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // All or none of the values are stored, even if the process dies inside the call: a win's
    // progress and its coins arrive together.
    virtual void setMany(const std::map<std::string, int>& values) = 0;
    virtual std::map<std::string, int> all() = 0;
};

// Thrown by a store's opener when another running copy of the game owns its data folder; the
// text tells the player what to do.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps values in memory only: for unit tests, and the fallback when no file can be used.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(std::map<std::string, int> seed) : values_(std::move(seed)) {}
    int getInt(const std::string& key) override {
        const auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    void setMany(const std::map<std::string, int>& values) override {
        for (const auto& [key, value] : values) values_[key] = value;
    }
    std::map<std::string, int> all() override { return values_; }

private:
    std::map<std::string, int> values_;
};

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
enum class BannerPosition { BottomCenter };

// What the ad network calls back; calls always arrive on the main loop.
class AdsListener {
public:
    virtual ~AdsListener() = default;
    virtual void OnAdsReady(const std::string& surfacingId) = 0;
    virtual void OnAdsDidError(const std::string& message) = 0;
    virtual void OnAdsDidStart(const std::string& surfacingId) = 0;
    virtual void OnAdsDidFinish(const std::string& surfacingId, ShowResult showResult) = 0;
};

// What a full-screen ad looks like right now, for the window and the driver.
struct AdOverlay {
    std::string placement;   // empty when none is showing
    float secondsLeft = 0;   // of the video
    bool canClose = false;   // the close (or skip) control is offered
    bool skippable = false;  // closing now skips rather than finishes
};

class AdService {
public:
    virtual ~AdService() = default;
    virtual void addListener(AdsListener* listener) = 0;
    virtual void removeListener(AdsListener* listener) = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() = 0;
    virtual bool isReady(const std::string& placementId) = 0;
    virtual void show(const std::string& placementId) = 0;
    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void showBanner(const std::string& placementId) = 0;

    // Runs the service's own clock; called once a frame with the frame's game time.
    virtual void update(float deltaSeconds) = 0;
    virtual AdOverlay overlay() const = 0;
    virtual bool bannerShown() const = 0;
    // The player presses the overlay's close or skip control.
    virtual void closeOverlay() = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void initialize() = 0;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playEffect(const std::string& clip, float volume) = 0;
    virtual void playMusic(const std::string& clip, float volume, bool loop) = 0;
    virtual void stopMusic() = 0;
};

// Reads text aloud, for players who listen rather than read.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Said after what is being said, or at once when interrupt stops that first.
    virtual void speak(const std::string& text, bool interrupt) = 0;
    // What is said next is in this language (a BCP 47 code, "pt-BR").
    virtual void setLanguage(const std::string& /*code*/) {}
    // Whether a voice speaks the language; nothing while that is not known yet (a browser lists its
    // voices a moment after the page loads).
    virtual std::optional<bool> hasVoice(const std::string& /*code*/) { return true; }
};

// Whether a voice's language ("ja-JP", "en_US", "PT-br") is the one a code names ("ja", "pt-BR"): a
// voice for any region speaks its language.
inline bool VoiceSpeaks(std::string_view voiceLanguage, std::string_view code) {
    const auto first = [](std::string_view tag) { return tag.substr(0, tag.find_first_of("-_")); };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::string_view a = first(voiceLanguage), b = first(code);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace engine
