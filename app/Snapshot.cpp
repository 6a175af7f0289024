#include "app/Snapshot.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "stage/EnvironmentManagement.h"
#include "stage/MechanicsManager.h"

namespace {

using nlohmann::json;

bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
std::string text(const engine::Label* l) { return l ? l->text : std::string(); }
std::string childText(const engine::GameObject* o) {
    return o && o->child(0) ? text(o->child(0)->GetComponent<engine::Label>()) : std::string();
}

json chat(const UIManager& ui) {
    json out = json::array();
    const engine::GameObject& window = *ui._boyMessageWindow;
    for (std::size_t i = 0; i < window.childCount(); ++i) {
        const engine::GameObject& bubble = *window.child(i);
        const engine::GameObject* label = bubble.child(0);
        json entry{{"from", bubble.name() == ui._girlMessageBlock->name() ? "girl" : "boy"},
                   {"text", label ? label->GetComponent<engine::RichLabel>()->text : ""},
                   {"avatar", nullptr}};
        if (label && label->child(0) && label->child(0)->child(0)) {
            const auto& sprite = label->child(0)->child(0)->GetComponent<engine::Image>()->sprite;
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
    if (const auto* m = MechanicsManager::Instance; m && m->characters) {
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
    if (const auto* env = EnvironmentManagement::Instance) {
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

json journal(engine::Engine& e) {
    json log = json::array();
    for (const auto& line : e.log().takeCollected())
        log.push_back({{"level", line.level == engine::LogLevel::Info ? "info" : "warning"}, {"text", line.text}});
    return {{"sounds", e.takeSounds()}, {"log", log}, {"ads", e.takeAdCalls()}};
}

}  // namespace

json TakeSnapshot(engine::Engine& e) {
    json out{{"t", static_cast<double>(e.nowMicros()) / 1e6}, {"quit", e.quitRequested()}};
    out["stored"] = e.settings().all();
    if (GameManager::Instance) out["game_state"] = static_cast<int>(GameManager::Instance->state);
    out.update(journal(e));
    out["sequences"] = e.runningSequences();
    const auto overlay = e.ads().overlay();
    out["ad_showing"] = overlay.placement.empty() ? json(nullptr) : json(overlay.placement);
    out.update(stage(e));

    const UIManager* ui = UIManager::Instance;
    if (!ui) return out;
    out["shown"] = {{"splash", shown(ui->_splashPanel)},   {"start", shown(ui->_startPanel)},
                    {"win", shown(ui->winMenu)},           {"lose", shown(ui->loseMenu)},
                    {"top_panel", shown(ui->_topPanel)},   {"left", shown(ui->_leftAnswerButton)},
                    {"right", shown(ui->_rightAnswerButton)}, {"reward", shown(ui->_rewardButton)},
                    {"no_thanks", shown(ui->_noThanksButton)}, {"banner", e.ads().bannerShown()}};
    out["labels"] = {{"start_level", text(ui->_startLevelNumber)},
                     {"start_title", text(ui->_startLevelTitle)},
                     {"level", text(ui->levelText)},
                     {"level_name", text(ui->levelNameText)},
                     {"boy_title", childText(ui->_boyTitleBlock)},
                     {"left", childText(ui->_leftAnswerButton)},
                     {"right", childText(ui->_rightAnswerButton)},
                     {"coins", text(ui->_coinText)},
                     {"earned", text(ui->_earnedAmountText)},
                     {"balance", text(ui->_balanceText)}};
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
    out["typing"] = shown(ui->_typingBubble);
    out["seen"] = shown(ui->_seenMark);
    out["status"] = text(ui->_boyStatusText);
    out["reward_interactable"] = ui->_rewardButton->GetComponent<engine::Button>()->interactable;
    return out;
}
