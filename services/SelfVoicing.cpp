#include "services/SelfVoicing.h"

#include "flow/SettingsPanel.h"
#include "flow/UIManager.h"
#include "platform/Controls.h"
#include "platform/Engine.h"
#include "platform/PlainText.h"
#include "platform/Tr.h"
#include "services/AccessibilityManager.h"
#include "services/Utterances.h"

namespace {

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

const std::string& labelText(const engine::GameObject* o) {
    static const std::string none;
    const auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : none;
}

}  // namespace

// A reloaded scene comes up with self-voicing as it was: its screen is said, not the switch.
void SelfVoicing::Start() {
    on_ = access->selfVoicing;
}

void SelfVoicing::LateUpdate() {
    const bool on = access->selfVoicing;
    const Screen screen = ui->screen();
    const bool answersShown = shown(ui->_leftAnswerButton) || shown(ui->_rightAnswerButton);
    const auto overlay = engine().ads().overlay();
    const bool heard = on || engine().hasScreenReader();
    const std::string focusName = heard && focus() ? engine::ControlName(engine(), *focus()) : std::string();
    if (on != on_) {
        on_ = on;
        engine().speak(on ? engine::Tr("self-voicing", "Self-voicing on.") : engine::Tr("self-voicing", "Self-voicing off."),
                       true);
        if (on) sayScreen(screen, true);
    } else if (heard) {
        // The screen an ad covered was said before it.
        if (screen != screen_ && !(screen_ && IsAdvert(*screen_) && screen == underAd_)) sayScreen(screen, false);
        sayNewBubbles();
        if (answersShown && !answersShown_) say(answers());
        if (ui->hinted() && ui->hinted() != hinted_)
            say(say::Hinted(Wallet::kHintPrice, ui->hinted() == AnswerButton::Bottom));
        if (ui->hintFoundNone() && !hintFoundNone_) say(say::NoWinningAnswer());
        if (status() != status_ && status() == engine::Tr("chat", "typing…")) say(say::Typing(correspondent()));
        if (focus() && (focus() != focus_ || focusName != focusName_)) say(engine::PlainText(focusName), true);
        if (IsAdvert(screen) && overlay.canClose && !adClosable_)
            say(say::AdvertCloses(overlay.skippable, engine().lastInput()));
    }
    noticeVoiceless();
    // Off (and with no screen reader), it keeps up silently, so that turning it on says only
    // what is up now.
    if (IsAdvert(screen) && !(screen_ && IsAdvert(*screen_))) underAd_ = screen_;
    screen_ = screen;
    bubbles_ = ui->_boyMessageWindow->childCount();
    answersShown_ = answersShown;
    hinted_ = ui->hinted();
    hintFoundNone_ = ui->hintFoundNone();
    adClosable_ = IsAdvert(screen) && overlay.canClose;
    if (status() != status_) status_ = status();
    focus_ = focus();
    focusName_ = focusName;
}

void SelfVoicing::noticeVoiceless() {
    const float now = engine().time();
    if (engine().takeVoiceless()) {
        voicelessNotice->SetActive(true);
        noticeUntil_ = now + kNoticeSeconds;
        engine().announce(labelText(voicelessNotice->child(0)));
    } else if (voicelessNotice->activeSelf() && now >= noticeUntil_) {
        voicelessNotice->SetActive(false);
    }
}

std::optional<engine::Role> SelfVoicing::focus() const {
    return engine().scene().focusedRole;
}

void SelfVoicing::sayScreen(Screen screen, bool whole) {
    const UIManager& ui = *this->ui;
    auto& e = engine();
    switch (screen) {
        case Screen::Splash:
            say(engine::Tr("self-voicing", "Two Replies. Loading."));
            break;
        case Screen::Start:
            say(say::StartScreen(ui._startLevelNumber->text, ui._startLevelTitle->text, e.lastInput()));
            break;
        case Screen::Settings: {
            std::vector<std::string> rows;
            for (const SettingsPanel::Row& row : ui.extras().settingsPanel->GetComponent<SettingsPanel>()->rows)
                rows.push_back(engine::ControlName(e, row.entry.role));
            say(say::Settings(rows, e.lastInput()));
            break;
        }
        case Screen::Chat:
            if (!whole) break;
            say(engine::PlainText(ui.levelNameText->text) + ".");
            if (const std::size_t n = ui._boyMessageWindow->childCount(); n > 0) {
                bubbles_ = n - 1;
                sayNewBubbles();
            }
            if (shown(ui._leftAnswerButton) || shown(ui._rightAnswerButton)) say(answers());
            break;
        case Screen::Win:
            say(say::Win(
                ui._earnedAmountText->text,
                shown(ui._rewardButton) && ui._rewardButton->GetComponent<engine::Button>()->interactable,
                e.lastInput()));
            break;
        case Screen::Lose:
            say(say::Loss(labelText(ui.loseMenu->findChild("Title")),
                          labelText(ui.loseMenu->findChild("Hint")), e.lastInput()));
            break;
        case Screen::Video:
        case Screen::Interstitial:
            say(say::Advert(e.ads().overlay().secondsLeft), true);
            break;
    }
}

void SelfVoicing::sayNewBubbles() {
    const engine::GameObject& chat = *ui->_boyMessageWindow;
    for (std::size_t i = bubbles_; i < chat.childCount(); ++i) {
        const engine::GameObject* text = chat.child(i)->child(0);
        const auto* label = text ? text->GetComponent<engine::RichLabel>() : nullptr;
        if (label) say(say::Bubble(sender(i), label->text));
    }
    bubbles_ = chat.childCount();
}

// "You" for her bubbles; the correspondent's title for his.
std::string SelfVoicing::sender(std::size_t bubble) const {
    const engine::GameObject* o = ui->_boyMessageWindow->child(bubble);
    // Translators: who says her own chat bubbles, to the player: "You: Let's go!"
    if (o && o->name() == ui->_girlMessageBlock->name()) return engine::Tr("self-voicing", "You");
    return correspondent();
}

std::string SelfVoicing::correspondent() const {
    return engine::PlainText(labelText(ui->_boyTitleBlock->child(0)));
}

std::string SelfVoicing::answers() const {
    // With its mark, where a rewind or a hint gave it one.
    const auto offered = [](const engine::GameObject* button) {
        if (!shown(button)) return std::string();
        const std::string& mark = button->GetComponent<engine::Button>()->state;
        return engine::PlainText(UIManager::answerText(*button)) + (mark.empty() ? "" : ", " + engine::PlainText(mark));
    };
    return say::Answers(offered(ui->_leftAnswerButton), offered(ui->_rightAnswerButton));
}

const std::string& SelfVoicing::status() const {
    return ui->extras().boyStatus->text;
}

void SelfVoicing::say(const std::string& text, bool interrupt) {
    auto& e = engine();
    if (on_) e.speak(text, interrupt);
    e.announce(text);
}
