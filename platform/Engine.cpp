#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/Lifecycle.h"
#include "platform/Stage.h"

namespace engine {

namespace {
// Not a way to reach the engine: only whether one lives, to refuse a second.
bool g_engineLives = false;
}

Engine::Engine(EngineServices services, RuntimePlatform platform, std::uint32_t seed)
    : services_(services),
      platform_(platform),
      random_(seed),
      scene_(std::make_unique<Scene>()),
      sceneRoot_(std::make_unique<GameObject>("(scene)")),
      persistentRoot_(std::make_unique<GameObject>("(kept across loads)")),
      lastInput_(platform == RuntimePlatform::Other ? InputKind::Keys : InputKind::Touch) {
    if (g_engineLives)
        throw std::logic_error("A second engine while one lives: the game's managers register in "
                               "process-wide Instance fields, so one process runs one game at a time");
    g_engineLives = true;
    sceneRoot_->engine_ = this;
    persistentRoot_->engine_ = this;
}

Engine::~Engine() {
    unloadScene();
    destroyTree(*persistentRoot_);
    persistentRoot_.reset();
    g_engineLives = false;
}

// --- scenes and objects

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!hasScene(name)) {
        log_.Warning("No scene named \"" + name + "\"");
        return;
    }
    pendingScene_ = name;
}

void Engine::loadSceneNow(const std::string& name) {
    unloadScene();
    buildScene(name);
}

void Engine::buildScene(const std::string& name) {
    scene_ = std::make_unique<Scene>();
    scene_->name = name;
    sceneRoot_ = std::make_unique<GameObject>(name);
    sceneRoot_->engine_ = this;
    sceneLive_ = false;
    builders_.at(name)(*scene_, *sceneRoot_);
    sceneLive_ = true;
    noteTreeChange();
    activateTree(*sceneRoot_);
    // Start comes before the scene's first frame, so even a snapshot taken between the load
    // and that frame sees a started scene.
    startPending();
    ForceUpdateCanvases();
}

void Engine::startPending() {
    collectComponents();
    for (Component* c : scratch_)
        if (!c->started_ && !c->owner_->destroyPending()) {
            c->started_ = true;
            c->Start();
        }
}

void Engine::unloadScene() {
    if (!sceneLive_) return;
    // Objects kept across loads leave the scene before it is torn down.
    for (std::size_t i = 0; i < sceneRoot_->childCount();) {
        GameObject* o = sceneRoot_->child(i);
        if (o->keptAcrossLoads_ && !o->destroyPending()) {
            auto owned = sceneRoot_->detachChild(o);
            owned->parent_ = persistentRoot_.get();
            persistentRoot_->children_.push_back(std::move(owned));
            noteTreeChange();
        } else {
            ++i;
        }
    }
    destroyTree(*sceneRoot_);
    std::erase_if(toDestroy_, [this](GameObject* o) {
        const GameObject* top = o;
        while (top->parent()) top = top->parent();
        return top == sceneRoot_.get();
    });
    sceneLive_ = false;
    sceneRoot_ = std::make_unique<GameObject>("(scene)");
    noteTreeChange();
    sceneRoot_->engine_ = this;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    forEachInTree(object, [](GameObject& o) { o.destroyPending_ = true; });
    noteTreeChange();
    toDestroy_.push_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* top = &object;
    while (top->parent() && top->parent() != sceneRoot_.get() && top->parent() != persistentRoot_.get())
        top = top->parent();
    top->keptAcrossLoads_ = true;
}

namespace {
std::unique_ptr<GameObject> copyTree(const GameObject& original) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->SetActive(original.activeSelf());
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    for (const auto& c : original.components())
        if (auto cloned = c->Clone()) copy->adoptComponent(std::move(cloned));
    for (std::size_t i = 0; i < original.childCount(); ++i) copy->adoptChild(copyTree(*original.child(i)));
    return copy;
}
}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject& parent) {
    auto copy = copyTree(original);
    GameObject& ref = *copy;
    parent.adoptChild(std::move(copy));
    // Keep the world placement it was created at.
    ref.setWorldPosition(position);
    ref.setWorldRotation(rotation);
    if (isLive(ref) && ref.activeInHierarchy()) activateTree(ref);
    return ref;
}

GameObject* Engine::role(Role role) const {
    const auto it = scene_->roles.find(role);
    return it == scene_->roles.end() ? nullptr : it->second;
}

// --- the frame loop

// Walked again only once the trees have changed: four times a frame, mostly over the same tree.
void Engine::collectComponents() {
    if (collectedAt_ == TreeChanges()) return;
    collectedAt_ = TreeChanges();
    std::vector<Component*>& out = scratch_;
    out.clear();
    const auto visit = [&out](GameObject& o, const auto& self) -> void {
        if (!o.activeSelf() || o.destroyPending()) return;
        for (const auto& c : o.components())
            if (c->enabled()) out.push_back(c.get());
        for (std::size_t i = 0; i < o.childCount(); ++i) self(*o.child(i), self);
    };
    if (sceneLive_) visit(*sceneRoot_, visit);
    visit(*persistentRoot_, visit);
}

void Engine::step(std::int64_t frameMicros) {
    ++frame_;
    now_ += frameMicros;
    deltaTime_ = static_cast<float>(frameMicros) / 1e6f;
    keysDown_.swap(keysNext_);
    keysNext_.clear();

    if (services_.ads) services_.ads->update(deltaTime_);
    drainPosted();

    startPending();

    fixedAccumulator_ += frameMicros;
    while (fixedAccumulator_ >= fixedStepMicros_) {
        fixedAccumulator_ -= fixedStepMicros_;
        collectComponents();
        for (Component* c : scratch_)
            if (c->started_ && !c->owner_->destroyPending()) c->FixedUpdate();
    }

    collectComponents();
    for (Component* c : scratch_)
        if (c->started_ && !c->owner_->destroyPending()) c->Update();

    collectComponents();
    for (Component* c : scratch_)
        if (!c->owner_->destroyPending()) c->resumeDueSequences(now_, frame_);

    collectComponents();
    for (Component* c : scratch_)
        if (c->started_ && !c->owner_->destroyPending()) c->LateUpdate();

    endOfFrame();
}

void Engine::endOfFrame() {
    // Destruction may destroy more (OnDestroy), so drain until empty.
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(toDestroy_);
        for (GameObject* o : batch) {
            bool ancestorGoing = false;
            for (GameObject* p = o->parent(); p; p = p->parent())
                ancestorGoing = ancestorGoing || std::find(batch.begin(), batch.end(), p) != batch.end();
            if (ancestorGoing) continue;
            destroyTree(*o);
            if (o->parent()) o->parent()->detachChild(o);  // deletes it
        }
    }
    if (!pendingScene_.empty()) {
        const std::string name = std::exchange(pendingScene_, {});
        unloadScene();
        buildScene(name);
    }
}

void Engine::drainPosted() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        calls.swap(posted_);
    }
    for (auto& fn : calls) fn();
}

void Engine::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

// --- input and app queries

void Engine::pressKey(Key key) { keysNext_.push_back(key); }

bool Engine::GetKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

Vec3 Engine::insideUnitSphere() {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    for (;;) {
        const Vec3 v{d(random_), d(random_), d(random_)};
        if (dot(v, v) <= 1.0f) return v;
    }
}

// Asked every frame; the walk is made again only once the trees have changed.
GameObject* Engine::mainCamera() {
    if (camerasAt_ != TreeChanges()) {
        camerasAt_ = TreeChanges();
        cameras_.clear();
        const auto search = [this](GameObject& o) {
            if (o.activeInHierarchy() && !o.destroyPending())
                if (const auto* cam = o.GetComponent<Camera>()) cameras_.emplace_back(&o, cam);
        };
        if (sceneLive_) forEachInTree(*sceneRoot_, search);
    }
    for (const auto& [object, camera] : cameras_)
        if (camera->isMain) return object;
    return nullptr;
}

// --- services and the journal

void Engine::playSound(const std::string& clip, float volume, bool music, bool loop) {
    if (journal) sounds_.push(clip);
    if (!services_.audio) return;
    if (music)
        services_.audio->playMusic(clip, volume, loop);
    else
        services_.audio->playEffect(clip, volume);
}

void Engine::stopMusic() {
    if (services_.audio) services_.audio->stopMusic();
}

void Engine::speak(const std::string& text, bool interrupt) {
    if (!services_.speech || text.empty()) return;
    if (!voiceChecked_.contains(speechLanguage_)) {
        if (const std::optional<bool> voice = services_.speech->hasVoice(speechLanguage_)) {
            voiceChecked_.insert(speechLanguage_);
            if (!*voice) {
                log_.Warning("No voice speaks '" + speechLanguage_ + "' here: self-voicing stays silent in it");
                voiceless_ = speechLanguage_;
            }
        }
    }
    services_.speech->speak(text, interrupt);
}

void Engine::speakLanguage(const std::string& code) {
    speechLanguage_ = code;
    if (services_.speech) services_.speech->setLanguage(code);
    if (services_.screenReader) services_.screenReader->setLanguage(code);
}

void Engine::announce(const std::string& text) {
    if (services_.screenReader && !text.empty()) services_.screenReader->speak(text, false);
}

void Engine::noteAdCall(const std::string& call) {
    if (journal) adCalls_.push(call);
}

std::size_t Engine::runningSequences() {
    std::size_t n = 0;
    const auto count = [&n](GameObject& o) {
        for (const auto& c : o.components()) n += c->runningSequences();
    };
    if (sceneLive_) forEachInTree(*sceneRoot_, count);
    forEachInTree(*persistentRoot_, count);
    return n;
}

}  // namespace engine
