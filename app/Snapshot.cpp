#include "app/Snapshot.h"

#include <algorithm>

#include "conversation/ComposeBar.h"
#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "stage/EnvironmentManagement.h"
#include "stage/MechanicsManager.h"

namespace {

using nlohmann::json;

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
std::string text(const engine::Label* l) {
    return l ? l->text : std::string();
}
std::string childText(const engine::GameObject* o) {
    if (!o || !o->child(0)) return {};
    if (const auto* rich = o->child(0)->GetComponent<engine::RichLabel>()) return rich->text;
    return text(o->child(0)->GetComponent<engine::Label>());
}

json chat(const UIManager& ui) {
    json out = json::array();
    const engine::GameObject& window = *ui._boyMessageWindow;
    for (std::size_t i = 0; i < window.childCount(); ++i) {
        const engine::GameObject& bubble = *window.child(i);
        if (bubble.destroyPending()) continue;  // taken back by a rewind
        const engine::RichLabel* label = UIManager::bubbleText(bubble);
        json entry{{"from", bubble.name() == ui._girlMessageBlock->name() ? "girl" : "boy"},
                   {"text", label ? label->text : ""},
                   {"avatar", nullptr}};
        if (const engine::Image* avatar = UIManager::bubbleAvatar(bubble)) {
            const auto& sprite = avatar->sprite;
            const auto& avatars = ui._characterAvatars;
            if (const auto it = std::find(avatars.begin(), avatars.end(), sprite); it != avatars.end())
                entry["avatar"] = it - avatars.begin();
        }
        out.push_back(entry);
    }
    return out;
}

json stage(engine::Engine& e) {
    json out{{"character", nullptr}, {"sky", nullptr}, {"camera", nullptr}, {"animator", nullptr}};
    if (const auto* m = e.FindObjectOfType<MechanicsManager>(); m && m->characters) {
        for (std::size_t i = 0; i < m->characters->childCount(); ++i)
            if (m->characters->child(i)->activeSelf()) {
                out["character"] = i;
                break;
            }
        if (const engine::Animator* a = m->_girlAnimator)
            out["animator"] = {{"state", a->state()},
                               {"from", a->fromState().empty() ? json(nullptr) : json(a->fromState())},
                               {"blend", a->blend()}};
    }
    if (const auto* env = e.FindObjectOfType<EnvironmentManagement>()) {
        const auto it = std::find(env->skyboxes.begin(), env->skyboxes.end(), e.skybox());
        if (it != env->skyboxes.end()) out["sky"] = it - env->skyboxes.begin();
    }
    if (const engine::GameObject* cam = e.mainCamera()) {
        const auto p = cam->worldPosition();
        const auto r = cam->worldRotation();
        out["camera"] = {{"pos", {p.x, p.y, p.z}}, {"rot", {r.x, r.y, r.z, r.w}}};
    }
    return out;
}

// dropped: entries of the three lists let go since the last snapshot, beyond the last
// Journal::kKept of each.
json journal(engine::Engine& e) {
    std::size_t dropped = 0;
    json log = json::array();
    for (const auto& line : e.log().takeCollected(dropped))
        log.push_back(
            {{"level", line.level == engine::LogLevel::Info ? "info" : "warning"}, {"text", line.text}});
    return {{"sounds", e.takeSounds(dropped)},
            {"log", log},
            {"ads", e.takeAdCalls(dropped)},
            {"dropped", dropped}};
}

}  // namespace

json TakeSnapshot(engine::Engine& e) {
    json out{{"t", static_cast<double>(e.nowMicros()) / 1e6}, {"quit", e.quitRequested()}};
    out["stored"] = e.settings().all();
    if (const auto* game = e.FindObjectOfType<GameManager>())
        out["game_state"] = static_cast<int>(game->state);
    out.update(journal(e));
    out["sequences"] = e.runningSequences();
    const auto overlay = e.ads().overlay();
    out["ad_showing"] = overlay.placement.empty() ? json(nullptr) : json(overlay.placement);
    out.update(stage(e));
    const std::optional<engine::Role> focus = e.scene().focusedRole;
    out["focus"] = focus ? json(engine::RoleName(*focus)) : json(nullptr);

    const UIManager* ui = e.FindObjectOfType<UIManager>();
    if (!ui) return out;
    out["screen"] = ScreenName(ui->screen());
    // The screens by their names in the scene, the controls by their roles.
    const auto panel = [&e](const char* name) { return e.sceneRoot().findChild(name); };
    using engine::Role;
    out["shown"] = {{"splash", shown(panel("SplashPanel"))},  {"start", shown(e.role(Role::Start))},
                    {"win", shown(panel("WinMenu"))},         {"lose", shown(panel("LoseMenu"))},
                    {"top_panel", shown(panel("TopPanel"))},  {"left", shown(e.role(Role::Top))},
                    {"right", shown(e.role(Role::Bottom))},   {"reward", shown(e.role(Role::Reward))},
                    {"no_thanks", shown(e.role(Role::Next))}, {"banner", e.ads().bannerShown()},
                    {"rewind", shown(e.role(Role::Rewind))},  {"hint", shown(e.role(Role::Hint))},
                    {"voiceless", shown(panel("VoicelessNotice"))}};
    out["labels"] = {{"start_level", text(ui->_startLevelNumber)},
                     {"start_title", text(ui->_startLevelTitle)},
                     {"level", text(ui->levelText)},
                     {"level_name", text(ui->levelNameText)},
                     {"boy_title", childText(ui->_boyTitleBlock)},
                     {"left", childText(e.role(Role::Top))},
                     {"right", childText(e.role(Role::Bottom))},
                     {"coins", text(ui->_coinText)},
                     {"earned", text(ui->_earnedAmountText)},
                     {"balance", std::to_string(ui->extras().balance->value())},
                     {"hint", childText(e.role(Role::Hint))},
                     {"rewind", childText(e.role(Role::Rewind))},
                     {"voiceless", childText(panel("VoicelessNotice"))}};
    out["balance_drawn"] = text(ui->extras().balance->label);
    out["win_burst"] = ui->extras().winBurst->activeInHierarchy();
    out["splash_progress"] = ui->_splashProgress->value();
    out["meter"] = ui->_answerProgress->value();
    out["chat"] = chat(*ui);
    out["message_count"] = ui->messageCount;
    out["scroll_top"] = ui->scrollContent->offsetMax.y;
    out["top_index"] = ui->topIndex;
    out["bottom_index"] = ui->bottomIndex;
    json stars = json::array();
    for (const auto* t : ui->starToggles) stars.push_back(t->isOn);
    out["stars"] = stars;
    out["typing"] = shown(ui->extras().typing);
    out["composing"] =
        ui->extras().composeBar->words().empty() ? json(nullptr) : json(ui->extras().composeBar->words());
    out["seen"] = shown(ui->extras().seen);
    out["status"] = text(ui->extras().boyStatus);
    out["reward_interactable"] = e.role(Role::Reward)->GetComponent<engine::Button>()->interactable;
    const std::optional<AnswerButton> hinted = ui->hinted();
    out["hint"] = hinted ? json(hinted == AnswerButton::Top ? "top" : "bottom") : json(nullptr);
    const engine::GameObject* notice = ui->extras().hintNotice;
    out["hint_notice"] = shown(notice) ? json(childText(notice)) : json(nullptr);
    out["rewind_interactable"] = e.role(Role::Rewind)->GetComponent<engine::Button>()->interactable;
    return out;
}
