#include "scenes/SampleScene.h"

#include <functional>
#include <stdexcept>

#include "conversation/ComposeBar.h"
#include "conversation/MeterLanding.h"
#include "conversation/TypingDots.h"
#include "flow/GameManager.h"
#include "flow/LanguageManager.h"
#include "flow/SettingsPanel.h"
#include "flow/UIManager.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Palette.h"
#include "platform/TextRoom.h"
#include "platform/UiBuild.h"
#include "results/BalanceCountUp.h"
#include "results/Wallet.h"
#include "results/WinBurst.h"
#include "scenes/StageBuilder.h"
#include "services/AccessibilityManager.h"
#include "services/AdsManager.h"
#include "services/SDKManager.h"
#include "services/SelfVoicing.h"
#include "stage/AudioManager.h"
#include "stage/CameraShake.h"
#include "stage/EnvironmentManagement.h"
#include "stage/MechanicsManager.h"
#include "stage/SliderScripts.h"

namespace {

using engine::Align;
using engine::Color;
using engine::GameObject;

using namespace palette;

// The answer buttons start 40 above this strip, at 190, and the chat card 300 above it, at 450.
// Raising the value lifts both, but the card's top is fixed at 1075, so the chat gets shorter.
constexpr float kBannerStrip = 150;  // kept free for the ad banner

// Larger text stretches the box about the edge it keeps.
void roomForText(GameObject& o, engine::TextRoom::Keep keep) {
    o.AddComponent<engine::TextRoom>().keep = keep;
}

struct Wiring {
    engine::Scene& scene;
    UIManager& ui;
    AudioManager& audio;
    AccessibilityManager& access;
    LanguageManager& language;
    UIManager::Extras extras;
    MeterLanding* landing = nullptr;
};

// Makes an object pressable and registers it in the scene under its role. The click sound goes
// into the list ahead of the action. A second button with the same role would take over the first
// one's entry, so give a new button a role of its own.
engine::Button& button(Wiring& w, GameObject& o, engine::Role role, std::function<void()> onPress) {
    auto& b = o.AddComponent<engine::Button>();
    b.onClick.push_back([audio = &w.audio] { audio->PlayClick(); });
    b.onClick.push_back(std::move(onPress));
    w.scene.roles[role] = &o;
    return b;
}

// A slider whose fill image follows its value, grown from the origin's side.
engine::Slider& meter(GameObject& o, float value, Color track, Color fillColor, float radius,
                      Align origin = Align::Left) {
    ui::image(o, track, radius);
    auto& slider = o.AddComponent<engine::Slider>();
    // Set before the listener below is attached, so this first value does not run FillSlider.
    slider.setValue(value);
    GameObject& fillObject = ui::fill(o, "Fill", 6, 6, 6, 6);
    // The radius shrinks by the same 6 as the inset, which keeps the two outlines concentric: a
    // track radius of 15 gives a fill radius of 9, and 30 gives 24.
    auto& fillImage = ui::image(fillObject, fillColor, radius - 6);
    fillImage.filled = true;
    fillImage.fillOrigin = origin;
    auto& follower = o.AddComponent<SliderScripts>();
    follower.slider = &slider;
    follower.fill = &fillImage;
    // The captured reference stays good because the follower sits on the same object as the slider
    // that calls it.
    slider.onValueChanged.push_back([&follower](float) { follower.FillSlider(); });
    return slider;
}

// The meter reads as the way still to go: its fill, grown from the goal's flag at the right, is
// the distance left, and the heart rides its far end, pulsing once when it moves.
constexpr float kMeterX0 = 40, kMeterX1 = 920, kFillInset = 6;  // in the header; the fill in its track

MeterLanding& buildAnswerMeter(UIManager& ui, GameObject& header) {
    constexpr float x0 = kMeterX0, x1 = kMeterX1;
    GameObject& track = ui::place(header, "AnswerMeter", x0, 14, x1, 44);
    ui._answerProgress = &meter(track, 0.5f, {255, 255, 255, 70}, kPink, 15, Align::Right);
    // The icons' boxes are wide enough for them at the largest text size.
    ui::richLabel(ui::place(header, "GoalFlag", x1, 2, x1 + 84, 56), "🏁", 38, kWhite);

    GameObject& heart = ui::place(header, "Heart", 0, 2, 84, 56);
    ui::richLabel(heart, "❤️", 36, kWhite);
    auto& pulse = heart.AddComponent<engine::Animator>();
    pulse.states = {{engine::kPulseState, 0.35f, false}};
    auto& rect = *heart.GetComponent<engine::RectTransform>();
    const auto follow = [&rect](float value) {
        const float tip = kMeterX1 - kFillInset - value * (kMeterX1 - kMeterX0 - 2 * kFillInset);
        rect.offsetMin.x = tip - 42;
        rect.offsetMax.x = tip + 42;
    };
    follow(ui._answerProgress->value());
    ui._answerProgress->onValueChanged.push_back([follow, &pulse](float value) {
        follow(value);
        pulse.Play(engine::kPulseState);
    });
    auto& landing = heart.AddComponent<MeterLanding>();
    landing.meter = ui._answerProgress;
    landing.draw = [follow, fill = track.findChild("Fill")->GetComponent<engine::Image>()](float value) {
        follow(value);
        fill->fillAmount = value;
    };
    return landing;
}

constexpr int kAnswerPair = 1;  // the answers' size group

GameObject& answerButton(Wiring& w, GameObject& parent, const std::string& name, float x0, float x1,
                         engine::Role role, std::function<void()> onPress) {
    GameObject& o = ui::place(parent, name, x0, kBannerStrip + 40, x1, kBannerStrip + 270);
    ui::image(o, kWhite, 44);
    button(w, o, role, std::move(onPress));
    // The two answers of a pair read alike: one grows no larger than the other can.
    ui::label(ui::fill(o, "Label", 28, 16, 28, 16), "", 44, kViolet, Align::Center, true).style.sizeGroup =
        kAnswerPair;
    o.SetActive(false);
    return o;
}

// A footer row as wide as the chat, of a fixed height.
GameObject& footerRow(GameObject& footer, const std::string& name, float height) {
    GameObject& row = footer.addChild(name);
    auto& rect = row.AddComponent<engine::RectTransform>();
    // With its right anchor at 1 the row's right edge follows the parent's, while in y it stays on
    // the bottom edge, so the offset's y below is the height itself.
    rect.anchorMax = {1, 0};
    rect.offsetMax = {0, height};
    row.SetActive(false);
    return row;
}

// Below the last bubble: his typing dots on his side, "Seen" under her bubble, or a hint's note.
void buildChatFooter(UIManager::Extras& extras, GameObject& scroll, engine::ScrollView& view) {
    GameObject& footer = scroll.addChild("ChatFooter");
    footer.AddComponent<engine::RectTransform>();
    auto& stack = footer.AddComponent<engine::VerticalLayout>();
    stack.padding = 0;
    stack.spacing = 0;
    view.footer = &footer;

    GameObject& typing = footerRow(footer, "Typing", 126);
    GameObject& bubble = ui::place(typing, "Bubble", 140, 26, 330, 126);
    ui::image(bubble, kBoyBubble, 38);
    auto& dots = bubble.AddComponent<TypingDots>();
    for (int i = 0; i < 3; ++i) {
        const float x = 44 + 40 * static_cast<float>(i);
        dots.dots.push_back(&ui::image(ui::place(bubble, "Dot" + std::to_string(i), x, 39, x + 22, 61),
                                       {120, 114, 140, 255}, 11));
    }
    extras.typing = &typing;

    GameObject& seen = footerRow(footer, "Seen", 50);
    ui::label(ui::fill(seen, "Label", 0, 14, 44, -14), engine::TrLive("chat", "Seen"), 30, kMuted, Align::Right);
    extras.seen = &seen;

    // A hint that has no answer to mark says so where the chat's own notes go, covering nothing.
    GameObject& none = footerRow(footer, "HintNotice", 110);
    // Translators: shown under the chat when a hint finds that neither answer can still lead to a win.
    ui::richLabel(ui::fill(none, "Label", 44, 10, 44, 10),
                  engine::TrLive("chat", "💡 Neither answer keeps him talking"), 34, kViolet, Align::Center, true);
    extras.hintNotice = &none;
}

// Returns what shows only once the chat has started: the correspondent's title bar and the chat
// card (an empty bar and a card's edge around the start card otherwise).
std::vector<GameObject*> buildPlayScreen(Wiring& w, GameObject& root) {
    UIManager& ui = w.ui;
    GameObject& screen = ui::fill(root, "GameScreen");

    // Tall enough for a goal title of two lines under the level number.
    GameObject& header = ui::place(screen, "Header", 30, 1660, 1050, 1890);
    ui::image(header, kGlass, 40);
    roomForText(header, engine::TextRoom::Keep::Top);
    ui.levelText =
        &ui::label(ui::place(header, "Level", 40, 170, 400, 220), "", 36, kHeaderLevel, Align::Left, true);
    ui.levelNameText =
        &ui::label(ui::place(header, "Goal", 40, 50, 980, 170), "", 46, kWhite, Align::Left, true);
    w.landing = &buildAnswerMeter(ui, header);

    ui._mechanicsPanel = &ui::fill(screen, "MechanicsPanel");

    ui._boyTitleBlock = &ui::place(screen, "BoyTitleBlock", 30, 1090, 1050, 1190);
    ui::image(*ui._boyTitleBlock, kGlass, 36);
    roomForText(*ui._boyTitleBlock, engine::TextRoom::Keep::Bottom);
    ui::label(ui::place(*ui._boyTitleBlock, "Title", 40, 30, 740, 95), "", 50, kWhite, Align::Left, true);
    // Empty until the start press brings the title.
    w.extras.boyStatus =
        &ui::label(ui::place(*ui._boyTitleBlock, "Status", 40, 4, 740, 40), "", 30, kWhite, Align::Left);

    GameObject& card = ui::place(screen, "ChatCard", 30, kBannerStrip + 300, 1050, 1075);
    ui::image(card, kCard, 44);
    GameObject& scroll = ui::fill(card, "ChatScroll", 8, 12, 8, 12);
    auto& view = scroll.AddComponent<engine::ScrollView>();
    GameObject& content = scroll.addChild("ChatContent");
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    content.AddComponent<engine::VerticalLayout>();
    view.content = &content;
    ui.scrollContent = &contentRect;
    ui._boyMessageWindow = &content;
    buildChatFooter(w.extras, scroll, view);

    ui._leftAnswerButton =
        &answerButton(w, screen, "LeftAnswer", 30, 530, engine::Role::Top, [&ui] { ui.AnswerTop(); });
    ui._rightAnswerButton = &answerButton(w, screen, "RightAnswer", 550, 1050, engine::Role::Bottom,
                                          [&ui] { ui.AnswerBottom(); });
    // In each answer's upper right corner, drawn over it.
    for (const auto& [i, x1] : {std::pair{0, 530.0f}, std::pair{1, 1050.0f}}) {
        GameObject& mark = ui::place(screen, i == 0 ? "LostMarkTop" : "LostMarkBottom", x1 - 76, kBannerStrip + 196,
                                     x1 - 8, kBannerStrip + 264);
        ui::label(mark, "\u00d7", 80, kPink, Align::Center, true);  // the text font draws this cross
        mark.SetActive(false);
        w.extras.lostMarks[i] = &mark;
    }
    // At the right of his title bar, where it covers no bubble; 132 units tall, a fingertip.
    GameObject& hint = ui::place(screen, "HintChip", 840, 1074, 1036, 1206);
    ui::image(hint, kViolet, 40);
    button(w, hint, engine::Role::Hint, [&ui] { ui.Hint(); });
    // Translators: what a screen reader says for the hint's chip, whose label is a sign and its price.
    hint.GetComponent<engine::Button>()->name = engine::TrLive("controls", "Hint, %d coins", Wallet::kHintPrice);
    // Translators: the hint's chip over the answers and its price in coins.
    ui::richLabel(ui::fill(hint, "Label", 10, 0, 10, 0), engine::TrLive("chat", "💡 · %d", Wallet::kHintPrice), 40,
                  kWhite, Align::Center, true);
    hint.SetActive(false);
    w.extras.hintButton = &hint;
    // Where the answers were, her words while she types them.
    GameObject& compose = ui::place(screen, "ComposeBar", 30, kBannerStrip + 90, 1050, kBannerStrip + 220);
    ui::image(compose, kWhite, 65);
    roomForText(compose, engine::TextRoom::Keep::Middle);
    auto& bar = compose.AddComponent<ComposeBar>();
    bar.text = &ui::richLabel(ui::fill(compose, "Text", 44, 14, 44, 14), "", 42, kInk, Align::Left);
    compose.SetActive(false);
    w.extras.composeBar = &bar;

    ui._boyTitleBlock->SetActive(false);
    card.SetActive(false);
    return {ui._boyTitleBlock, &card};
}

// Each copy comes in when it is shown: the window grows and fades it in over this state.
void arrives(GameObject& bubble) {
    auto& animator = bubble.AddComponent<engine::Animator>();
    animator.states = {{engine::kArriveState, 0.18f, false}};
    animator.defaultState = engine::kArriveState;
}

// Bubble templates live under an inactive holder; their copies are shown in the chat.
void buildTemplates(Wiring& w, GameObject& root) {
    GameObject& holder = root.addChild("Templates");
    // Switched off before the templates go in, so they are not live in the tree and their enable
    // events are left to the copies.
    holder.SetActive(false);
    const auto swipe = [audio = &w.audio] { audio->PlaySwipe(); };
    const auto send = [audio = &w.audio] { audio->PlaySend(); };

    GameObject& girl = holder.addChild("GirlBubble");
    girl.AddComponent<engine::RectTransform>();
    auto& girlLayout = girl.AddComponent<engine::BubbleLayout>();
    girlLayout.side = Align::Right;
    ui::image(girl, kViolet, 38);
    // The sound hangs on enabling, so code that shows a copy need not play it: her bubbles bring
    // the send sound, his the swipe.
    girl.AddComponent<engine::EnableEvent>().onEnable.push_back(send);
    arrives(girl);
    // The name comes from a UIManager constant and is not spelled out here, because pointers to
    // the template's parts do not lead to the parts of a copy.
    GameObject& girlText = girl.addChild(UIManager::kBubbleText);
    girlText.AddComponent<engine::RectTransform>();
    ui::richLabel(girlText, "", 42, kWhite, Align::Left);
    w.ui._girlMessageBlock = &girl;

    GameObject& boy = holder.addChild("BoyBubble");
    boy.AddComponent<engine::RectTransform>();
    auto& boyLayout = boy.AddComponent<engine::BubbleLayout>();
    boyLayout.side = Align::Left;
    // Keeps the strip at the left free for the avatar.
    boyLayout.margin = 140;
    ui::image(boy, kBoyBubble, 38);
    boy.AddComponent<engine::EnableEvent>().onEnable.push_back(swipe);
    arrives(boy);
    GameObject& boyText = boy.addChild(UIManager::kBubbleText);
    boyText.AddComponent<engine::RectTransform>();
    ui::richLabel(boyText, "", 42, kInk, Align::Left);
    // The avatar hangs to the left of the bubble, level with its top.
    GameObject& frame = boyText.addChild(UIManager::kAvatarFrame);
    auto& frameRect = frame.AddComponent<engine::RectTransform>();
    frameRect.anchorMin = frameRect.anchorMax = {0, 1};
    // Counted from the top left corner of the text, the frame's parent, and not of the bubble. The
    // box is 96 by 96, so radius 48 makes it a circle; the avatar inside, inset by 4, is 88 across
    // with radius 44, which leaves an even white ring.
    frameRect.offsetMin = {-140, -68};
    frameRect.offsetMax = {-44, 28};
    ui::image(frame, kWhite, 48);
    ui::image(ui::fill(frame, UIManager::kAvatar, 4, 4, 4, 4), kWhite, 44);
    w.ui._boyMessageBlock = &boy;
}

// Returns the settings button, bound once the panel it opens exists.
GameObject& buildStartPanel(Wiring& w, GameObject& root, std::vector<GameObject*> chat) {
    UIManager& ui = w.ui;
    GameObject& panel = ui::fill(root, "StartPanel");
    ui::image(panel, {18, 14, 40, 90});
    panel.AddComponent<engine::Blocker>();
    button(w, panel, engine::Role::Start, [&ui, chat = std::move(chat)] {
        for (GameObject* o : chat) o->SetActive(true);
        ui.StartGame();
    });
    ui._startPanel = &panel;
    GameObject& card = ui::place(panel, "Card", 90, 520, 990, 1060);
    ui::image(card, kCard, 56);
    roomForText(card, engine::TextRoom::Keep::Middle);
    ui._startLevelNumber =
        &ui::label(ui::place(card, "LevelNumber", 40, 390, 860, 500), "", 84, kViolet, Align::Center, true);
    ui._startLevelTitle =
        &ui::label(ui::place(card, "Title", 40, 210, 860, 380), "", 58, kInk, Align::Center, true);
    GameObject& pill = ui::place(card, "TapToStart", 160, 50, 740, 170);
    ui::image(pill, kPink, 60);
    // Translators: the start card's button, in capitals.
    ui::label(ui::fill(pill, "Label"), engine::TrLive("start screen", "TAP TO START"), 48, kWhite, Align::Center, true);

    // Placed from the card, so that it stays below the card when larger text stretches it; at least 132
    // units across, 44 CSS pixels, a fingertip on a 360-pixel-wide phone.
    GameObject& settings = ui::place(card, "SettingsButton", 270, -166, 630, -34);
    ui::image(settings, kCard, 48);
    ui::richLabel(ui::fill(settings, "Label", 20, 10, 20, 10), engine::TrLive("start screen", "⚙️ Settings"), 40, kInk, Align::Center,
                  true);
    return settings;
}

// The player's choices, one row each, in this order: a new choice is one more entry.
std::vector<SettingEntry> settingEntries(Wiring& w) {
    AudioManager& audio = w.audio;
    AccessibilityManager& access = w.access;
    return {
        OnOffSetting(
            std::string(engine::TrLater("settings", "Sound effects")), engine::Role::Sound, [&audio] { return audio.soundOn(); },
            [&audio](bool on) { audio.SetSoundOn(on); }),
        OnOffSetting(
            std::string(engine::TrLater("settings", "Music")), engine::Role::Music, [&audio] { return audio.musicOn(); },
            [&audio](bool on) { audio.SetMusicOn(on); }),
        {std::string(engine::TrLater("settings", "Text size")),
         engine::Role::TextSize,
         {std::string(engine::TrLater("settings", "Normal")), std::string(engine::TrLater("settings", "Large")),
          std::string(engine::TrLater("settings", "Larger"))},
         [&access] { return access.textSize; },
         [&access](int size) { access.SetTextSize(size); }},
        OnOffSetting(
            std::string(engine::TrLater("settings", "Reduced motion")), engine::Role::ReducedMotion, [&access] { return access.reducedMotion; },
            [&access](bool on) { access.SetReducedMotion(on); }),
        OnOffSetting(
            std::string(engine::TrLater("settings", "Self-voicing")), engine::Role::SelfVoicing, [&access] { return access.selfVoicing; },
            [&access](bool on) { access.SetSelfVoicing(on); }),
        {std::string(engine::TrLater("settings", "Language")),
         engine::Role::Language,
         LanguageManager::ChoiceNames(),
         [&language = w.language] { return language.choice; },
         [&language = w.language](int choice) { language.Choose(choice); }},
    };
}

// Over the start screen, closed by its own close control.
GameObject& buildSettingsPanel(Wiring& w, GameObject& root) {
    const std::vector<SettingEntry> entries = settingEntries(w);
    constexpr float kRow = 160, kTop = 200, kBottom = 60;
    GameObject& panel = ui::fill(root, "SettingsPanel");
    ui::image(panel, kDim);
    panel.AddComponent<engine::Blocker>();
    auto& behaviour = panel.AddComponent<SettingsPanel>();
    const float height = kTop + kRow * static_cast<float>(entries.size()) + kBottom;
    GameObject& card = ui::place(panel, "Card", 90, 1000 - height / 2, 990, 1000 + height / 2);
    ui::image(card, kCard, 56);
    ui::label(ui::place(card, "Title", 60, height - 150, 700, height - 40), engine::TrLive("settings", "Settings"), 64, kViolet,
              Align::Left, true);
    GameObject& close = ui::place(card, "Close", 740, height - 160, 880, height - 20);
    ui::image(close, {34, 30, 52, 24}, 70);
    button(w, close, engine::Role::Close, [&ui = w.ui] { ui.CloseSettings(); });
    ui::label(ui::fill(close, "Label"), "\u00d7", 72, kInk, Align::Center, true);

    for (std::size_t i = 0; i < entries.size(); ++i) {
        const SettingEntry& entry = entries[i];
        const float y1 = height - kTop - kRow * static_cast<float>(i);
        GameObject& row = ui::place(card, "Row" + std::to_string(i), 40, y1 - kRow + 20, 860, y1);
        ui::image(row, {34, 30, 52, 14}, 36);
        engine::Button& press = button(w, row, entry.role, [entry] { SettingsPanel::Next(entry); });
        // A row's title and its choice's name share the row without overlapping, each growing with larger
        // text only in its own part: the languages' own names are long ("Português (Brasil)"), the text
        // size row's title is ("Tamanho do texto"), the text sizes' names are not.
        const bool toggle = entry.choices.size() == 2;
        const float choiceFrom = entry.role == engine::Role::Language ? 300 : 500;
        ui::label(ui::place(row, "Title", 36, 0, toggle ? 560 : choiceFrom - 10, kRow - 20), engine::TrLive("settings", entry.title), 48, kInk,
                  Align::Left, true);
        SettingsPanel::Row shown{entry, &press, nullptr, nullptr, nullptr};
        if (toggle) {
            GameObject& track = ui::place(row, "Switch", 640, 27, 780, 103);
            shown.track = &ui::image(track, kWhite, 38);
            GameObject& knob = ui::place(track, "Knob", 6, 6, 70, 70);
            ui::image(knob, kWhite, 32);
            shown.knob = knob.GetComponent<engine::RectTransform>();
        } else {
            shown.choiceName = &ui::label(ui::place(row, "Choice", choiceFrom, 0, 790, kRow - 20), "", 44, kViolet,
                                          Align::Right, true);
        }
        behaviour.rows.push_back(std::move(shown));
    }
    panel.SetActive(false);
    w.extras.settingsPanel = &panel;
    return panel;
}

// Top right in the header, drawn over the start screen so it shows there undimmed.
void buildBalance(UIManager::Extras& extras, GameObject& root) {
    GameObject& pill = ui::place(root, "Balance", 810, 1822, 1020, 1880);
    ui::image(pill, {18, 14, 40, 110}, 29);
    ui::image(ui::place(pill, "Coin", 8, 6, 54, 52), kWhite, 0, "ui/coin");
    extras.balance = &pill.AddComponent<BalanceCountUp>();
    extras.balance->label = &ui::label(ui::place(pill, "Coins", 64, 0, 196, 58), "0", 38, kWhite, Align::Left, true);
}

// Behind the win card: pieces thrown up and out from its middle, a fixed pattern.
WinBurst& buildWinBurst(GameObject& root) {
    GameObject& burst = ui::place(root, "WinBurst", 70, 460, 1010, 1560);
    auto& b = burst.AddComponent<WinBurst>();
    const engine::Color colors[] = {kPink, kViolet, {255, 196, 40, 255}, {64, 200, 160, 255}};
    constexpr int kPieces = 28;
    for (int i = 0; i < kPieces; ++i) {
        GameObject& piece = ui::place(burst, "Piece" + std::to_string(i), 0, 0, 36, 36);
        if (i % 4 == 0)
            ui::richLabel(piece, "❤️", 34, kWhite);
        else
            ui::image(piece, colors[i % 4], 6);
        const float across = static_cast<float>(i) / (kPieces - 1) * 2 - 1;  // -1 left .. 1 right
        const float speed = 900 + static_cast<float>((i * 37) % 5) * 160;
        b.pieces.push_back({&piece, 470, 550, across * speed, speed * (1.1f - 0.5f * across * across)});
    }
    burst.SetActive(false);
    return b;
}

void buildWinMenu(Wiring& w, GameObject& root) {
    UIManager& ui = w.ui;
    WinBurst& burst = buildWinBurst(root);
    w.extras.winBurst = &burst.gameObject();
    GameObject& menu = ui::place(root, "WinMenu", 70, 460, 1010, 1560);
    burst.card = &menu;
    roomForText(menu, engine::TextRoom::Keep::Middle);
    menu.AddComponent<engine::Blocker>();
    ui::image(menu, kCard, 60);
    ui::label(ui::place(menu, "Title", 40, 930, 900, 1050), engine::TrLive("result screen", "Level complete!"), 70, kViolet, Align::Center, true);

    const float starBox[3][4] = {{110, 660, 330, 880}, {350, 700, 590, 940}, {610, 660, 830, 880}};
    for (int i = 0; i < 3; ++i) {
        GameObject& star = ui::place(menu, "Star" + std::to_string(i), starBox[i][0], starBox[i][1],
                                     starBox[i][2], starBox[i][3]);
        auto& toggle = star.AddComponent<engine::Toggle>();
        toggle.onSprite = "ui/star_on";
        toggle.offSprite = "ui/star_off";
        ui.starToggles.push_back(&toggle);
    }

    GameObject& earned = ui::place(menu, "Earned", 250, 540, 690, 640);
    ui::image(ui::place(earned, "Coin", 0, 5, 90, 95), kWhite, 0, "ui/coin");
    ui::label(ui::place(earned, "Plus", 100, 0, 160, 100), "+", 64, kInk, Align::Center, true);
    ui._earnedAmountText =
        &ui::label(ui::place(earned, "Amount", 160, 0, 440, 100), "0", 70, kInk, Align::Left, true);

    GameObject& total = ui::place(menu, "Total", 250, 460, 690, 530);
    ui::image(total, {kInk.r, kInk.g, kInk.b, 30}, 35);
    ui::image(ui::place(total, "Coin", 20, 8, 74, 62), kWhite, 0, "ui/coin");
    ui._coinText = &ui::label(ui::place(total, "Coins", 90, 0, 420, 70), "0", 44, kInk, Align::Left, true);

    ui._rewardButton = &ui::place(menu, "RewardButton", 170, 240, 770, 400);
    ui::image(*ui._rewardButton, kOrange, 60);
    button(w, *ui._rewardButton, engine::Role::Reward, [&ui] { ui.RewardButtonClick(); });
    ui::image(ui::place(*ui._rewardButton, "Icon", 40, 35, 130, 125), kWhite, 0, "ui/video");
    // Translators: the button that triples the coins for watching a video advertisement.
    ui::label(ui::place(*ui._rewardButton, "Label", 140, 20, 580, 140), engine::TrLive("result screen", "x3  Watch video"), 50, kWhite,
              Align::Center, true);
    auto& pulse = ui._rewardButton->AddComponent<engine::Animator>();
    pulse.states = {{engine::kPulseState, 1.0f, true}};
    pulse.defaultState = engine::kPulseState;
    pulse.setEnabled(false);
    ui._rewardButton->SetActive(false);

    // Over the reward button, a little larger than its pulse.
    GameObject& added = ui::place(menu, "CoinsAdded", 150, 228, 790, 412);
    ui::image(added, kSuccess, 66);
    ui::richLabel(ui::fill(added, "Label", 30, 20, 30, 20), "", 52, kWhite, Align::Center, true);
    added.SetActive(false);
    w.extras.coinsAdded = &added;

    ui._noThanksButton = &ui::place(menu, "ContinueButton", 270, 60, 670, 200);
    ui::image(*ui._noThanksButton, kViolet, 60);
    button(w, *ui._noThanksButton, engine::Role::Next, [&ui] { ui.NextButtonClick(); });
    ui::label(ui::fill(*ui._noThanksButton, "Label"), engine::TrLive("result screen", "Continue"), 50, kWhite, Align::Center, true);
    ui._noThanksButton->SetActive(false);

    menu.AddComponent<engine::EnableEvent>().onEnable = {[landing = w.landing] { landing->Land(); },
                                                         [&burst] { burst.Play(); }};
    ui.winMenu = &menu;
    menu.SetActive(false);
}

void buildLoseMenu(Wiring& w, GameObject& root, CameraShake& shake) {
    UIManager& ui = w.ui;
    GameObject& menu = ui::place(root, "LoseMenu", 70, 620, 1010, 1400);
    roomForText(menu, engine::TextRoom::Keep::Middle);
    menu.AddComponent<engine::Blocker>();
    ui::image(menu, kCard, 60);
    ui::richLabel(ui::place(menu, "Emoji", 320, 520, 620, 720), "💔", 150, kWhite);
    ui::label(ui::place(menu, "Title", 40, 400, 900, 510), engine::TrLive("result screen", "Conversation over"), 66, kInk, Align::Center, true);
    ui::label(ui::place(menu, "Hint", 40, 310, 900, 390), engine::TrLive("result screen", "That reply didn't land. Try another!"), 40, kMuted);
    GameObject& replay = ui::place(menu, "ReplayButton", 60, 85, 460, 225);
    ui::image(replay, kPink, 64);
    button(w, replay, engine::Role::Replay, [&ui] { ui.Replay(); });
    ui::label(ui::fill(replay, "Label"), engine::TrLive("result screen", "Try again"), 54, kWhite, Align::Center, true);
    // Its price shows whether or not the balance pays it.
    GameObject& rewind = ui::place(menu, "RewindButton", 480, 85, 880, 225);
    ui::image(rewind, kViolet, 64);
    button(w, rewind, engine::Role::Rewind, [&ui] { ui.Rewind(); });
    // Translators: what a screen reader says for the lose card's rewind button, and its price.
    rewind.GetComponent<engine::Button>()->name = engine::TrLive("controls", "Rewind, %d coins", Wallet::kRewindPrice);
    // Translators: the lose card's button that takes the losing answer back, and its price in coins.
    ui::richLabel(ui::fill(rewind, "Label", 16, 0, 16, 0),
                  engine::TrLive("result screen", "⏪ Rewind · %d", Wallet::kRewindPrice), 48, kWhite, Align::Center,
                  true);
    w.extras.rewindButton = &rewind;
    menu.AddComponent<engine::EnableEvent>().onEnable.push_back([&shake, &access = w.access] {
        if (!access.reducedMotion) shake.setShake(0.5f);
    });
    ui.loseMenu = &menu;
    menu.SetActive(false);
}

void buildSplash(UIManager& ui, GameObject& root) {
    GameObject& splash = ui::fill(root, "SplashPanel");
    ui::image(splash, kSplash);
    splash.AddComponent<engine::Blocker>();
    ui::image(ui::place(splash, "Logo", 90, 1100, 990, 1550), kWhite, 0, "ui/logo");
    ui::image(ui::place(splash, "Heroine", 390, 760, 690, 1060), kWhite, 0, "ui/heroine");
    ui._splashProgress = &meter(ui::place(splash, "Progress", 190, 560, 890, 620), 0.0f, {255, 255, 255, 60},
                                kWhite, 30);
    ui::label(ui::place(splash, "Loading", 190, 460, 890, 540), engine::TrLive("splash", "Loading…"), 40, kWhite);
    ui._splashPanel = &splash;
}

// Under the header, over every screen: self-voicing has no voice for the language.
GameObject& buildVoicelessNotice(GameObject& root) {
    GameObject& notice = ui::place(root, "VoicelessNotice", 60, 1430, 1020, 1620);
    ui::image(notice, {34, 30, 52, 235}, 40);
    // Translators: shown for a few seconds when self-voicing is on and no voice of the device speaks the game's language.
    const engine::UiText says = engine::TrLive("self-voicing", "No voice on this device speaks this language, so self-voicing stays silent.");
    ui::label(ui::fill(notice, "Label", 40, 10, 40, 10), says, 36, kWhite, Align::Center, true);
    notice.SetActive(false);
    return notice;
}

void bindManagers(GameObject& root, AdsManager& ads) {
    // One place for the ad network's settings.
    ads.testMode = true;
    ads.androidGameId = "5810011";
    ads.iosGameId = "5810010";
    // Added after the ad settings are filled in, so they are in place by the time this component
    // exists.
    root.addChild("SDKManager").AddComponent<SDKManager>();
}

}  // namespace

void BuildSampleScene(engine::Scene& scene, GameObject& root) {
    // An empty name keeps the counter under "Level", so the sky follows the counter.
    root.addChild("GameManager").AddComponent<GameManager>().gameName = "";

    LanguageManager& language = root.addChild("LanguageManager").AddComponent<LanguageManager>();
    GameObject& accessObject = root.addChild("AccessibilityManager");
    AccessibilityManager& access = accessObject.AddComponent<AccessibilityManager>();
    SelfVoicing& voice = accessObject.AddComponent<SelfVoicing>();

    UIManager& ui = root.addChild("UIManager").AddComponent<UIManager>();
    voice.ui = &ui;
    voice.access = &access;
    for (int i = 0; i < kScriptedLevels; ++i)
        ui._characterAvatars.push_back("avatars/" + std::string(CatalogueEntry(i).avatar));

    GameObject& audioObject = root.addChild("AudioManager");
    AudioManager& audio = audioObject.AddComponent<AudioManager>();
    audioObject.AddComponent<engine::AudioSource>();
    audio.won = "won";
    audio.lose = "lose";
    audio.pop = "pop";
    audio.click = "click";
    audio.swipe = "swipe";
    audio.send = "send";
    GameObject& music = audioObject.addChild("Music");
    auto& musicPlayer = music.AddComponent<engine::AudioSource>();
    musicPlayer.clip = "music";
    musicPlayer.loop = true;
    musicPlayer.volume = 0.45f;
    music.AddComponent<engine::EnableEvent>().onEnable.push_back([&audio] { audio.StartBackgorundMusic(); });

    GameObject& adsObject = root.addChild("AdsManager");
    bindManagers(root, adsObject.AddComponent<AdsManager>());

    StageObjects stage = BuildStage(scene, root);
    auto& mechanics = root.addChild("MechanicsManager").AddComponent<MechanicsManager>();
    mechanics.characters = stage.characters;
    mechanics.camerMainPositions = stage.cameraPositions;
    mechanics.camerMainRotation = stage.cameraRotations;
    auto& environment = root.addChild("EnvironmentManagement").AddComponent<EnvironmentManagement>();
    environment.skyboxes = stage.skies;
    auto& shake = stage.cameraRig->AddComponent<CameraShake>();

    Wiring w{scene, ui, audio, access, language, {}, nullptr};
    std::vector<GameObject*> chat = buildPlayScreen(w, root);
    buildTemplates(w, root);
    GameObject& settingsButton = buildStartPanel(w, root, std::move(chat));
    buildBalance(w.extras, root);
    buildSettingsPanel(w, root);
    button(w, settingsButton, engine::Role::Settings, [&ui] { ui.OpenSettings(); });
    GameObject& topPanel = ui::fill(root, "TopPanel");
    ui::image(topPanel, kDim);
    topPanel.AddComponent<engine::Blocker>();
    topPanel.SetActive(false);
    ui._topPanel = &topPanel;
    buildWinMenu(w, root);
    buildLoseMenu(w, root, shake);
    buildSplash(ui, root);
    voice.voicelessNotice = &buildVoicelessNotice(root);
    ui.SetExtras(w.extras);

    if (const auto problems = SceneProblems(ui, mechanics, environment); !problems.empty()) {
        std::string message = "The scene \"" + std::string(kSampleScene) + "\" is incomplete:";
        for (const auto& p : problems) message += " " + p + ";";
        throw std::runtime_error(message);
    }
}

std::vector<std::string> SceneProblems(const UIManager& ui, const MechanicsManager& stage,
                                       const EnvironmentManagement& environment) {
    std::vector<std::string> out;
    const std::size_t heroines = stage.characters ? stage.characters->childCount() : 0;
    if (heroines == 0) out.push_back("no heroine under `characters`");
    if (stage.camerMainPositions.size() < heroines || stage.camerMainRotation.size() < heroines)
        out.push_back("fewer camera entries than heroines");
    if (environment.skyboxes.size() < 3) out.push_back("fewer than three skies");
    if (ui._characterAvatars.size() < static_cast<std::size_t>(ui.levelCount))
        out.push_back("fewer avatars than levels");
    if (ui.starToggles.size() < 3) out.push_back("fewer than three stars");
    const void* refs[] = {ui.winMenu,
                          ui.loseMenu,
                          ui._topPanel,
                          ui._startPanel,
                          ui._splashProgress,
                          ui._splashPanel,
                          ui._startLevelNumber,
                          ui._startLevelTitle,
                          ui._coinText,
                          ui._earnedAmountText,
                          ui.levelText,
                          ui.levelNameText,
                          ui._rewardButton,
                          ui._noThanksButton,
                          ui._mechanicsPanel,
                          ui.scrollContent,
                          ui._boyTitleBlock,
                          ui._girlMessageBlock,
                          ui._boyMessageBlock,
                          ui._boyMessageWindow,
                          ui._leftAnswerButton,
                          ui._rightAnswerButton,
                          ui._answerProgress,
                          ui.extras().boyStatus,
                          ui.extras().typing,
                          ui.extras().seen,
                          ui.extras().balance,
                          ui.extras().coinsAdded,
                          ui.extras().settingsPanel,
                          ui.extras().rewindButton,
                          ui.extras().hintButton,
                          ui.extras().hintNotice,
                          ui.extras().composeBar};
    for (const void* r : refs)
        if (!r) {
            out.push_back("a screen manager reference is unset");
            break;
        }
    return out;
}
