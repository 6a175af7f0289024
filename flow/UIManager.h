// The screen manager: splash and start screens, chat, answers and result screens. It asks the
// level's ConversationRunner what a press does and the Wallet what a win pays, and turns their
// answers into bubbles, waits and screens. Its operations live in one source file per subsystem:
//   flow/UIManagerFlow.cpp               start-up, splash, reload
//   conversation/UIManagerChat.cpp       bubbles, timed typing, the answer meter
//   conversation/UIManagerAnswers.cpp    the opening and the answer step machine
//   results/UIManagerResults.cpp         endings, stars, coins
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/LevelEntry.h"
#include "content/ScriptStep.h"
#include "conversation/ConversationRunner.h"
#include "flow/Screen.h"
#include "platform/Component.h"
#include "platform/Registered.h"
#include "platform/Sequence.h"
#include "platform/Ui.h"
#include "results/BalanceCountUp.h"
#include "results/Wallet.h"

class ComposeBar;

class UIManager : public engine::Component {
public:
    static engine::Registered<UIManager> Instance;

    // Set by the scene.
    engine::GameObject* winMenu = nullptr;
    engine::GameObject* loseMenu = nullptr;
    engine::GameObject* _topPanel = nullptr;
    engine::GameObject* _startPanel = nullptr;
    engine::Slider* _splashProgress = nullptr;
    engine::GameObject* _splashPanel = nullptr;
    std::vector<engine::Toggle*> starToggles;
    engine::Label* _startLevelNumber = nullptr;
    engine::Label* _startLevelTitle = nullptr;
    engine::Label* _coinText = nullptr;
    engine::Label* _earnedAmountText = nullptr;
    engine::Label* levelText = nullptr;
    engine::Label* levelNameText = nullptr;
    engine::GameObject* _rewardButton = nullptr;
    engine::GameObject* _noThanksButton =
        nullptr;  // the agreed name of the win screen's "Continue" (role next)
    engine::GameObject* _mechanicsPanel = nullptr;  // one of the agreed fields; nothing reads it
    engine::RectTransform* scrollContent = nullptr;
    engine::GameObject* _boyTitleBlock = nullptr;
    engine::GameObject* _girlMessageBlock = nullptr;
    engine::GameObject* _boyMessageBlock = nullptr;
    engine::GameObject* _boyMessageWindow = nullptr;
    engine::GameObject* _leftAnswerButton = nullptr;
    engine::GameObject* _rightAnswerButton = nullptr;
    engine::Slider* _answerProgress = nullptr;
    std::vector<std::string> _characterAvatars;
    int earnedCoinsInLevel = 30;  // the agreed default; a win sets it before any read
    // Counters: start over with every scene load.
    int boyMessageIndex = 0;           // one of the agreed counters; counted, never read
    int state = 0;                     // one of the agreed counters; nothing reads or sets it
    int levelCount = kScriptedLevels;  // one level a file in content/levels/
    int messageCount = 0;
    int currentLevel = 0;
    int topIndex = 1;
    int bottomIndex = 2;

    // What the player sees beyond the agreed screens, given by the scene once.
    struct Extras {
        engine::Label* boyStatus = nullptr;    // his status line under his title
        engine::GameObject* typing = nullptr;  // his typing dots
        ComposeBar* composeBar = nullptr;      // her words as she types them
        engine::GameObject* seen = nullptr;    // her "Seen"
        BalanceCountUp* balance = nullptr;     // on the start screen and in the header; follows `_coinText`
        engine::GameObject* coinsAdded = nullptr;     // over the reward button once the count-up stored the
                                                      // coins; its first child's rich label says how many
        engine::GameObject* settingsPanel = nullptr;  // over the start screen
        engine::GameObject* rewindButton = nullptr;   // on the lose screen
        engine::GameObject* hintButton = nullptr;     // beside the chat while two answers are offered
        engine::GameObject* hintNotice = nullptr;     // in the chip's place when a hint finds no way to a win
        engine::GameObject* winBurst = nullptr;       // behind the win card as it opens
        engine::GameObject* lostMarks[2] = {};        // a drawn ✗ on the top and the bottom answer
    };
    void SetExtras(const Extras& extras) { extras_ = extras; }
    const Extras& extras() const { return extras_; }

    // --- engine calls
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

    // --- bound to controls
    void StartGame();
    // The level's number and title in the start card and the header, in the player's language.
    void ShowLevelTexts();
    // After a change of language: the start card and header at once, the chat from its next bubble.
    void LanguageChanged();
    void PlayNext();
    void Replay();
    void AnswerTop();
    void AnswerBottom();
    void RewardButtonClick();
    void NextButtonClick();

    // --- chat
    engine::Sequence GirlTypeAndSend(std::string message);
    engine::Sequence BoyType(float delay, std::vector<std::string> message, bool suprised, bool showButtons);
    void AddScore(float progress);

    // --- results
    engine::Sequence Finish(float delay, bool isWin);
    void FinishGame(bool isWin);
    void CoinColl();
    // The rewarded video ended without its reward: the continue control is offered again.
    void RewardNotGranted();
    // The start screen's settings panel, opened by its button and closed by its close control.
    void OpenSettings();
    void CloseSettings();
    // The lose screen's rewind: the chat as it was before the losing answer, for a price.
    void Rewind();
    // Marks the offered answer on the shortest way to a win, for a price, once a choice.
    void Hint();
    std::optional<AnswerButton> hinted() const { return hinted_; }
    // A hint was taken on this choice and neither answer can still win.
    bool hintFoundNone() const { return hintFoundNone_; }
    // This level's answers so far (a rewound one taken back), for a writer's --watch to replay.
    const std::vector<AnswerButton>& pressed() const { return pressed_; }

    // What is up now; an ad on screen covers the screen it was asked from.
    Screen screen() const;

    int levelIndex() const { return currentLevel % levelCount; }
    static std::string answerText(const engine::GameObject& button);
    // A bubble's parts by the names the scene gives them: its rich-text label, and under that label
    // the correspondent's picture (his bubbles only). Null where a bubble has none.
    static constexpr const char* kBubbleText = "Text";
    static constexpr const char* kAvatarFrame = "AvatarFrame";
    static constexpr const char* kAvatar = "Avatar";
    static engine::RichLabel* bubbleText(const engine::GameObject& bubble);
    static engine::Image* bubbleAvatar(const engine::GameObject& bubble);

private:
    void openScreen(Screen screen) { screen_ = screen; }
    void PlayOpening();
    void Answer(AnswerButton button);
    void setAnswerText(engine::GameObject& button, std::string_view text);
    void addBubble(const engine::GameObject& original, const std::string& text, const std::string* avatar);
    engine::Sequence ActivateContinue(float time);
    engine::Sequence ActivateStars(int stars);
    engine::Sequence GenerateCoins();
    void showCoinTotal(int coins);
    void showCoinsAdded(int coins);
    enum class Status { Online, Typing, Offline };
    void setStatus(Status status);
    void showTyping(bool on);
    engine::Sequence LeftUnanswered(float delay, NoReplyCue cue);
    // One warning a level when the balance stops at the largest int.
    void warnIfHeld(const Wallet::Change& change);

    // What a press changes, as it was just before the last one: a rewind puts it back.
    struct BeforePress {
        ConversationRunner::Moment runner;
        std::size_t bubbles;
        int messageCount, boyMessageIndex;
        std::string heroineState;
        AnswerButton pressed;
    };
    void offerRewind();
    void showMarks();
    bool bothAnswersOffered() const;
    void scrollToLast();
    std::optional<BeforePress> beforeLastPress_;
    std::vector<AnswerButton> pressed_;
    std::optional<AnswerButton> lost_, hinted_;  // marked on the answer buttons until the next press
    bool hintTaken_ = false;                     // for the choice on offer
    bool hintFoundNone_ = false;                 // for the choice on offer

    Extras extras_;
    Screen screen_ = Screen::Splash;
    std::optional<ConversationRunner> runner_;  // from the start-up on
    std::optional<Wallet> wallet_;              // from the start-up on
    // Answer presses so far; a reply offers the buttons only if no answer came since it began.
    int answersGiven_ = 0;
    // The answer whose reply is on its way (0: none): his dots show from her bubble to his.
    int replyOnItsWay_ = 0;
    // His dots show while the opening still has a line to come.
    bool openingTyping_ = false;
    // A won level pays "Coins" 45 when its screen opens and 90 more once for a finished video;
    // the count-up shows the balance from before the win.
    int coinsBeforeWin_ = 0;
    bool rewardRequested_ = false;
    bool warnedCoinsFull_ = false;
    // The splash's own 3 seconds, 0 to 1; its bar shows the files still arriving when they lag.
    float splashTime_ = 0;
};
