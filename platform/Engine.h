// The engine: the current scene and the objects that outlive it, the game clock, the
// frame loop, input, and the services the game may call.
//
// One frame (step):
//   1. deliver calls posted from other threads (ad network callbacks)
//   2. Start for components that have not started (a freshly loaded scene starts at its load)
//   3. FixedUpdate as many times as the fixed-step accumulator allows
//   4. Update
//   5. resume timed sequences whose wait is over
//   6. LateUpdate
//   7. end of frame: destroy what was destroyed, then load the requested scene
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/Log.h"
#include "platform/Roles.h"
#include "platform/Services.h"

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, Other };
enum class Key { Escape, Alpha1, Alpha2, Left, Right, Return, Space, R, M, V, Tab, ShiftTab, W, H };
// How the player last pressed: by touch, or with keys and a mouse.
enum class InputKind { Keys, Touch };

class Camera;

struct SkyMaterial {
    std::string name;
    Color zenith, horizon;
    enum class Feature { Sun, SunsetClouds, Stars } feature = Feature::Sun;
};

class Scene {
public:
    std::string name;
    std::map<Role, GameObject*> roles;  // filled by the scene builder
    // The role the keyboard focus is on. A new scene starts without.
    std::optional<Role> focusedRole;
    std::vector<std::unique_ptr<SkyMaterial>> materials;
    const SkyMaterial* skybox = nullptr;
};

using SceneBuilder = std::function<void(Scene&, GameObject& root)>;

struct EngineServices {
    SettingsStore* settings = nullptr;
    AdService* ads = nullptr;
    Analytics* analytics = nullptr;
    AudioOutput* audio = nullptr;    // may be null: silent
    SpeechOutput* speech = nullptr;  // may be null: nothing is said
    // A screen reader's live region (the web page's); may be null.
    SpeechOutput* screenReader = nullptr;
};

// How the player asked to see the game: set by the game from its stored settings, read by the
// window when it draws.
struct DisplayPreferences {
    float textScale = 1;
    bool reducedMotion = false;
    // The language reads right to left: the layout is drawn mirrored about the canvas's centre.
    bool rightToLeft = false;
};

// The files the game needs past its splash that are still on their way (a page's downloads
// after its first frame); elsewhere all are there from the start.
struct ArrivingFiles {
    bool complete = true;
    float fraction = 1;  // of their bytes in, 0 to 1
};

// Where a language's files are (its texts, a font of its own): a page fetches them only when the
// language is chosen; elsewhere all are there from the start.
enum class LanguageFiles { In, Coming, Failed };

// Where the player's language may come from, set by the app: the system's (its locale, or the browser's
// languages) and this run's (--language), as BCP 47 codes of shipped languages; empty thisRun: none.
struct LanguageSources {
    std::string system = "en";
    std::string thisRun;
    // Asked each frame while a chosen language's files are not in (the first ask fetches them); null: all in.
    std::function<LanguageFiles(const std::string& code)> files;
};

class Engine {
public:
    Engine(EngineServices services, RuntimePlatform platform, std::uint32_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One engine lives at a time: the game's managers register in process-wide Instance fields, so a
    // second engine would run the first one's managers. Constructing one while another lives throws.
    // --- scenes and objects
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    void LoadScene(const std::string& name);  // replaces the scene at the end of the frame
    // Replaces the scene right away; only between frames.
    void loadSceneNow(const std::string& name);
    Scene& scene() { return *scene_; }
    GameObject& sceneRoot() { return *sceneRoot_; }
    GameObject& persistentRoot() { return *persistentRoot_; }
    void Destroy(GameObject& object);  // at the end of the frame
    void DontDestroyOnLoad(GameObject& object);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject& parent);
    GameObject* role(Role role) const;
    bool isLiveRoot(const GameObject& top) const {
        return (&top == sceneRoot_.get() && sceneLive_) || &top == persistentRoot_.get();
    }
    // The first component of a kind on an object that is not on its way out, kept objects first.
    // A walk of the whole tree: for tools and tests, not for every frame.
    template <class T>
    T* FindObjectOfType() {
        for (GameObject* root : {persistentRoot_.get(), sceneRoot_.get()}) {
            T* found = nullptr;
            forEachInTree(*root, [&found](GameObject& o) {
                if (!found && !o.destroyPending()) found = o.GetComponent<T>();
            });
            if (found) return found;
        }
        return nullptr;
    }

    // --- the frame loop
    void step(std::int64_t frameMicros);
    std::uint64_t frameCount() const { return frame_; }

    // --- time (game time, counted in whole microseconds so runs repeat exactly)
    std::int64_t nowMicros() const { return now_; }
    float time() const { return static_cast<float>(now_) / 1e6f; }
    float deltaTime() const { return deltaTime_; }
    float fixedDeltaTime() const { return static_cast<float>(fixedStepMicros_) / 1e6f; }
    void setFixedStepMicros(std::int64_t micros) { fixedStepMicros_ = micros; }

    // --- input
    void pressKey(Key key);  // counts as down during the next frame
    bool GetKeyDown(Key key) const;
    InputKind lastInput() const { return lastInput_; }
    void setLastInput(InputKind kind) { lastInput_ = kind; }

    // --- app queries
    RuntimePlatform platform() const { return platform_; }
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    Vec3 insideUnitSphere();
    GameObject* mainCamera();
    const SkyMaterial* skybox() const { return scene_->skybox; }
    void setSkybox(const SkyMaterial* material) { scene_->skybox = material; }

    // --- UI: bring every canvas up to date now. The window re-lays out when this changes.
    void ForceUpdateCanvases() { ++canvasVersion_; }
    std::uint64_t canvasVersion() const { return canvasVersion_; }

    // --- services
    SettingsStore& settings() { return *services_.settings; }
    AdService& ads() { return *services_.ads; }
    Analytics& analytics() { return *services_.analytics; }
    Log& log() { return log_; }
    void playSound(const std::string& clip, float volume, bool music, bool loop);
    void stopMusic();
    // Self-voicing says text aloud; a screen reader, where there is one, is told it either way.
    void speak(const std::string& text, bool interrupt);
    void announce(const std::string& text);
    bool hasScreenReader() const { return services_.screenReader != nullptr; }
    DisplayPreferences& display() { return display_; }
    ArrivingFiles& arrivingFiles() { return arrivingFiles_; }
    LanguageSources& languageSources() { return languageSources_; }
    // Self-voicing and the screen reader speak this language from now on.
    void speakLanguage(const std::string& code);
    // A language self-voicing was to speak and no voice speaks, once a run for each (with one
    // warning), for the game to say so where it can be read.
    std::optional<std::string> takeVoiceless() { return std::exchange(voiceless_, std::nullopt); }

    // Thread-safe: runs fn on the main loop between frames.
    void post(std::function<void()> fn);

    // Observed by the driver: sounds played and ad calls made since the last take (the last
    // Journal::kKept of each; dropped counts the rest).
    bool journal = false;
    std::vector<std::string> takeSounds(std::size_t& dropped) { return sounds_.take(dropped); }
    void noteAdCall(const std::string& call);
    std::vector<std::string> takeAdCalls(std::size_t& dropped) { return adCalls_.take(dropped); }
    std::size_t runningSequences();

private:
    void drainPosted();
    void endOfFrame();
    void startPending();
    void unloadScene();
    void buildScene(const std::string& name);
    // Into scratch_: the enabled components of active objects, in tree order.
    void collectComponents();

    EngineServices services_;
    RuntimePlatform platform_;
    std::mt19937 random_;
    Log log_;

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<GameObject> sceneRoot_, persistentRoot_;
    std::string pendingScene_;
    std::vector<GameObject*> toDestroy_;
    std::optional<std::uint64_t> collectedAt_;  // TreeChanges() when scratch_ was filled
    // The scene's shown objects with a camera, in tree order, as of TreeChanges() then.
    std::vector<std::pair<GameObject*, const Camera*>> cameras_;
    std::optional<std::uint64_t> camerasAt_;

    std::int64_t now_ = 0, fixedAccumulator_ = 0, fixedStepMicros_ = 20000;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0, canvasVersion_ = 0;
    std::vector<Key> keysNext_, keysDown_;
    bool quit_ = false, sceneLive_ = false;
    InputKind lastInput_ = InputKind::Keys;
    DisplayPreferences display_;
    ArrivingFiles arrivingFiles_;
    LanguageSources languageSources_;
    std::string speechLanguage_ = "en";
    std::set<std::string> voiceChecked_;  // the languages whose voice is known to be there or not
    std::optional<std::string> voiceless_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    Journal<std::string> sounds_, adCalls_;
    std::vector<Component*> scratch_;
};

}  // namespace engine
