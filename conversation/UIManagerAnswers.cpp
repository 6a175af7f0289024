// The level's opening and the answer step machine behind the two answer buttons: the runner
// decides, these turn its answer into sequences.
#include "content/LevelEntry.h"
#include "flow/Timings.h"
#include "flow/UIManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Palette.h"
#include "platform/Tr.h"
#include "stage/MechanicsManager.h"

void UIManager::PlayOpening() {
    const std::vector<std::string_view>& opening = runner_->open();
    StartSequence(BoyType(timing::kOpeningFirstLine, {opening.begin(), opening.end()}, true, true));
    const WalkState& offered = runner_->position();
    setAnswerText(*_leftAnswerButton, offered.topLabel);
    setAnswerText(*_rightAnswerButton, offered.bottomLabel);
    _boyTitleBlock->child(0)->GetComponent<engine::Label>()->text =
        std::string(CatalogueEntry(levelIndex()).boyTitle);
    // He is typing his opening from the start press on.
    openingTyping_ = !opening.empty();
    showTyping(openingTyping_);
}

void UIManager::AnswerTop() {
    Answer(AnswerButton::Top);
}
void UIManager::AnswerBottom() {
    Answer(AnswerButton::Bottom);
}

void UIManager::Answer(AnswerButton button) {
    const bool leftWasShown = _leftAnswerButton->activeSelf();
    const bool rightWasShown = _rightAnswerButton->activeSelf();
    _leftAnswerButton->SetActive(false);
    _rightAnswerButton->SetActive(false);
    answersGiven_ += 1;

    const std::string left = answerText(*_leftAnswerButton), right = answerText(*_rightAnswerButton);
    runner_->setPosition({topIndex, bottomIndex, left, right});
    lost_ = hinted_ = std::nullopt;
    hintTaken_ = hintFoundNone_ = false;
    showMarks();
    beforeLastPress_ = BeforePress{runner_->moment(), _boyMessageWindow->childCount(), messageCount,
                                   boyMessageIndex, MechanicsManager::Instance->_girlAnimator->state(), button};
    const std::optional<Turn> turn = runner_->press(button);
    if (!turn) {
        // A script hole must never strand the player: give the answers back.
        engine().log().Warning("No script row for level " + std::to_string(levelIndex()) + ", " +
                               PressName(button, button == AnswerButton::Top ? topIndex : bottomIndex) +
                               "; the answers are offered again");
        _leftAnswerButton->SetActive(leftWasShown);
        _rightAnswerButton->SetActive(rightWasShown);
        return;
    }

    pressed_.push_back(button);
    replyOnItsWay_ = turn->reply ? answersGiven_ : 0;
    StartSequence(GirlTypeAndSend(std::string(turn->echo)));
    if (turn->reply)
        StartSequence(BoyType(timing::kReply, {std::string(*turn->reply)}, false, !turn->ending));
    else if (turn->ending)
        StartSequence(LeftUnanswered(timing::kReply, turn->row->noReplyCue));
    if (turn->score) AddScore(*turn->score);

    if (turn->ending) {
        StartSequence(Finish(turn->ending->delay, turn->ending->win));
        return;
    }
    const WalkState& next = runner_->position();
    setAnswerText(*_leftAnswerButton, next.topLabel);
    setAnswerText(*_rightAnswerButton, next.bottomLabel);
    topIndex = next.top;
    bottomIndex = next.bottom;
}

void UIManager::offerRewind() {
    auto& button = *extras_.rewindButton->GetComponent<engine::Button>();
    button.interactable = wallet_->balance() >= Wallet::kRewindPrice;
    // Translators: why the rewind or hint button cannot be pressed, said after its name.
    button.state = button.interactable ? "" : engine::Filled(engine::Tr("chat", "%d coins needed"), Wallet::kRewindPrice);
}

void UIManager::Rewind() {
    if (screen_ != Screen::Lose || !beforeLastPress_ || wallet_->balance() < Wallet::kRewindPrice) return;
    const BeforePress before = *beforeLastPress_;
    for (std::size_t i = before.bubbles; i < _boyMessageWindow->childCount(); ++i) {
        engine::GameObject& bubble = *_boyMessageWindow->child(i);
        bubble.SetActive(false);
        engine().Destroy(bubble);
    }
    messageCount = before.messageCount;
    boyMessageIndex = before.boyMessageIndex;
    scrollToLast();
    runner_->restore(before.runner);
    const WalkState& offered = runner_->position();
    setAnswerText(*_leftAnswerButton, offered.topLabel);
    setAnswerText(*_rightAnswerButton, offered.bottomLabel);
    topIndex = offered.top;
    bottomIndex = offered.bottom;
    _answerProgress->setValue(runner_->meter());
    MechanicsManager::Instance->_girlAnimator->Play(before.heroineState);
    extras_.seen->SetActive(false);
    showTyping(false);
    loseMenu->SetActive(false);
    _topPanel->SetActive(false);
    _leftAnswerButton->SetActive(!offered.topLabel.empty());
    _rightAnswerButton->SetActive(!offered.bottomLabel.empty());
    if (!pressed_.empty()) pressed_.pop_back();
    lost_ = before.pressed;
    hinted_ = std::nullopt;
    hintTaken_ = hintFoundNone_ = false;
    showMarks();
    openScreen(Screen::Chat);
    // Taken once the rewound chat is up: a kill before costs nothing.
    wallet_->spend(Wallet::kRewindPrice);
    extras_.balance->set(wallet_->balance());
}

// The answer that lost faded, the hinted one lit, each named so, until the next press.
void UIManager::showMarks() {
    for (const auto& [which, object] : {std::pair{AnswerButton::Top, _leftAnswerButton},
                                        std::pair{AnswerButton::Bottom, _rightAnswerButton}}) {
        const bool lost = lost_ == which, hinted = hinted_ == which;
        // Translators: an answer's mark, said after its words: the one that lost before a rewind, the hinted one.
        object->GetComponent<engine::Button>()->state = lost     ? engine::Tr("chat", "the answer that lost")
                                                        : hinted ? engine::Tr("chat", "💡 keeps him talking")
                                                                 : "";
        extras_.lostMarks[which == AnswerButton::Top ? 0 : 1]->SetActive(lost && object->activeSelf());
        engine::Color& color = object->GetComponent<engine::Image>()->color;
        color = hinted ? palette::kHinted : engine::Color{255, 255, 255, 255};
        color.a = lost ? 110 : 255;
    }
    extras_.hintNotice->SetActive(hintFoundNone_ && bothAnswersOffered());
}

bool UIManager::bothAnswersOffered() const {
    return _leftAnswerButton->activeSelf() && _rightAnswerButton->activeSelf();
}

// The chip follows the answers: up while two are offered and no hint was taken for them.
void UIManager::Update() {
    engine::GameObject& chip = *extras_.hintButton;
    const bool offered = screen_ == Screen::Chat && bothAnswersOffered() && !hintTaken_;
    if (chip.activeSelf() != offered) chip.SetActive(offered);
    if (!offered) return;
    auto& button = *chip.GetComponent<engine::Button>();
    button.interactable = wallet_->balance() >= Wallet::kHintPrice;
    button.state = button.interactable ? "" : engine::Filled(engine::Tr("chat", "%d coins needed"), Wallet::kHintPrice);
}

void UIManager::Hint() {
    if (screen_ != Screen::Chat || !bothAnswersOffered() || hintTaken_ ||
        wallet_->balance() < Wallet::kHintPrice)
        return;
    hintTaken_ = true;
    extras_.hintButton->SetActive(false);
    const std::optional<AnswerButton> best = runner_->winningAnswer();
    if (!best) {
        // Nothing is marked, so nothing is sold: the notice is free, and the choice's hint is used.
        hintFoundNone_ = true;
        showMarks();
        return;
    }
    hinted_ = best;
    showMarks();
    // Taken once the mark is on screen.
    wallet_->spend(Wallet::kHintPrice);
    extras_.balance->set(wallet_->balance());
}
