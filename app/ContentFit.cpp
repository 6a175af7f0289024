#include "app/ContentFit.h"

#include <SDL_ttf.h>

#include "app/Session.h"
#include "backends/sdl/CanvasLayout.h"
#include "backends/sdl/DataFolder.h"
#include "backends/sdl/LineBreaks.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextRuns.h"
#include "content/Language.h"
#include "content/Texts.h"
#include "content/compiler/ChatCheck.h"
#include "content/compiler/TranslationCheck.h"
#include "flow/UIManager.h"
#include "services/AccessibilityManager.h"

namespace {

struct NoAnalytics final : engine::Analytics {
    void initialize() override {}
};

// Collects the object and its ancestors, then resolves from the root down, because each rectangle
// is placed inside its parent's box. An object without a RectTransform passes its parent's box on
// unchanged.
sdl::Box BoxOf(const engine::GameObject& object) {
    std::vector<const engine::GameObject*> chain;
    for (const engine::GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    sdl::Box box{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const auto* rect = (*it)->GetComponent<engine::RectTransform>()) box = sdl::Resolve(*rect, box);
    return box;
}

// The game's fonts and sizes, read from its scene: an answer button's label and a chat bubble's text,
// measured by the window's own text code on an offscreen renderer.
class GameTextFit {
public:
    GameTextFit() : session_(Config()) {
        const UIManager& ui = *session_.engine().FindObjectOfType<UIManager>();
        const engine::GameObject& label = *ui._leftAnswerButton->child(0);
        const sdl::Box box = BoxOf(label);
        labelWidth_ = static_cast<int>(box.w());
        labelHeight_ = static_cast<int>(box.h());
        label_ = sdl::TextFor(sdl::UiParts::Of(label), 1, 0);
        const engine::BubbleLayout& bubble = *ui._boyMessageBlock->GetComponent<engine::BubbleLayout>();
        bubbleWidth_ = static_cast<int>(bubble.maxWidth - 2 * bubble.padding);
        for (const float scale : AccessibilityManager::kTextScales)
            bubbles_.push_back(sdl::TextFor(sdl::UiParts::Of(*ui._boyMessageBlock->child(0)), scale, 0));
    }
    ~GameTextFit() {
        text_.reset();
        fonts_.reset();
        renderer_.reset();
        if (ttf_) TTF_Quit();
    }

    // A character no shipped font has is drawn as a box; a label wraps within its button and must not
    // grow taller than it (the game would draw it spilling out); at any text size, a word wider than a
    // bubble is cut mid-word; at the normal size, a bubble line that is wider than the bubble wraps
    // where the writer did not break it. Larger text wraps by design, so a wrapped line is no misfit
    // there, and the chat scrolls, so neither is a tall bubble.
    Misfit operator()(std::string_view text, TextUse use) {
        if (!text_) return {};
        if (Misfit box = undrawable(text, use == TextUse::Label); !box.why.empty()) return box;
        if (use == TextUse::Label) {
            const int h = measure(label_, text, labelWidth_).h;
            if (h <= labelHeight_) return {};
            return {"the label " + Quoted(text) + " wraps to " + std::to_string(h) + " px; its button holds " +
                        std::to_string(labelHeight_) + " px, so it would spill out: shorten it",
                    true};
        }
        if (Misfit cut = wordCut(text); !cut.why.empty()) return cut;
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = text.substr(start, end - start);
            if (const int w = measure(bubbles_[0], line, 0).w; w > bubbleWidth_)
                return {"the bubble line " + Quoted(line) + " is " + std::to_string(w) +
                            " px wide; a bubble holds " + std::to_string(bubbleWidth_) + " px, so it wraps",
                        false, start};
            start = end + 1;
        }
        return {};
    }

    // A character of an interface text that no shipped font draws, in its regular or its bold face.
    Misfit glyphs(std::string_view text) {
        if (!text_) return {};
        Misfit box = undrawable(text, false);
        return box.why.empty() ? undrawable(text, true) : box;
    }

private:
    static SessionConfig Config() {
        // The session keeps pointers to both objects, so they are static and outlive it.
        static engine::MemorySettingsStore store;
        static NoAnalytics analytics;
        SessionConfig config;
        config.store = &store;
        config.analytics = &analytics;
        return config;
    }

    // The first word (piece between the places a line may break) wider than a bubble, at the smallest
    // text size where it is: the game breaks it between two letters.
    Misfit wordCut(std::string_view text) {
        static constexpr const char* kSizes[] = {"the normal", "Large", "Larger"};
        for (std::size_t size = 0; size < bubbles_.size(); ++size)
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t paragraphEnd = std::min(text.find('\n', start), text.size());
                const std::string_view paragraph = text.substr(start, paragraphEnd - start);
                for (std::size_t pos = 0; pos < paragraph.size();) {
                    const sdl::LineBreak next = sdl::NextBreak(paragraph, pos);
                    const std::string_view word = paragraph.substr(pos, next.end - pos);
                    if (const int w = measure(bubbles_[size], word, 0).w; w > bubbleWidth_)
                        return {"at " + std::string(kSizes[size]) + " text size the word " + Quoted(word) + " is " +
                                    std::to_string(w) + " px wide; a bubble holds " + std::to_string(bubbleWidth_) +
                                    " px, so the game would cut it between two letters: shorten it or break it "
                                    "with a space",
                                true, start + pos};
                    pos = next.next;
                }
                start = paragraphEnd + 1;
            }
        return {};
    }

    Misfit undrawable(std::string_view text, bool bold) {
        sdl::FaceSet fonts(*fonts_, bold ? label_.px : bubbles_[0].px, bold);
        if (!fonts[sdl::Face::Text]) return {};
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t at = i;
            const char32_t c = sdl::NextCodePoint(text, i);
            if (c < 0x20 || sdl::ExtendsEmoji(c) || fonts.draws(c)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            return {"no shipped font draws '" + std::string(text.substr(at, i - at)) + "' (" + code +
                        "): the game would show a box; its fonts hold only the characters of its texts when it was built, "
                        "of Latin, Greek and Cyrillic letters, Japanese, Arabic and the emoji (build it again for a new one)",
                    true, at};
        }
        return {};
    }

    sdl::TextBlock measure(sdl::TextRequest request, std::string_view text, int wrapPx) {
        request.text = text;
        request.wrapPx = wrapPx;
        return text_->size(request);
    }

    Session session_;
    bool ttf_ = TTF_Init() == 0;
    sdl::SurfacePtr surface_{SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888)};
    sdl::RendererPtr renderer_{surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr};
    std::unique_ptr<sdl::TextCache> text_ =
        ttf_ && renderer_ ? std::make_unique<sdl::TextCache>(renderer_.get(), session_.engine().log())
                          : nullptr;
    std::optional<sdl::Fonts> fonts_{std::in_place, session_.engine().log()};
    sdl::TextRequest label_;
    std::vector<sdl::TextRequest> bubbles_;  // at each text size
    int labelWidth_ = 0, labelHeight_ = 0, bubbleWidth_ = 0;
};

// Each translation's faults and warnings as "file:line: message", and a summary; 1 when one has a fault.
// Strict, as a release is checked, a string still waiting for its translator is a fault too.
int CheckTranslations(GameTextFit& fit, const std::vector<std::pair<std::string, std::string>>& files,
                      std::string_view potText, std::ostream& out, bool strict) {
    int faulty = 0, warnings = 0;
    for (const auto& [path, text] : files) {
        ChatFaults faults = CheckTranslation(
            text, potText, [&fit](std::string_view t, TextUse use) { return fit(t, use); },
            [&fit](std::string_view t) { return fit.glyphs(t); });
        if (strict) faults.Harden();
        out << faults.Format(path);
        faulty += faults.anyFault() ? 1 : 0;
        for (const ChatFault& f : faults.list) warnings += f.warning ? 1 : 0;
    }
    out << files.size() << (files.size() == 1 ? " translation, " : " translations, ") << faulty << " with faults, "
        << warnings << (warnings == 1 ? " warning\n" : " warnings\n");
    return faulty > 0 ? 1 : 0;
}

}  // namespace

ChatCheckOptions ShippedOptions(bool strict) {
    return {{}, sdl::DataFolder() + "/avatars", strict};
}

int CheckContentFiles(const std::vector<std::string>& files, bool strict, std::ostream& out) {
    GameTextFit fit;
    ChatCheckOptions options = ShippedOptions(strict);
    options.fit = [&fit](std::string_view text, TextUse use) { return fit(text, use); };
    std::vector<std::string> chats;
    std::vector<std::pair<std::string, std::string>> translations;
    std::string potText(ShippedPoText("two-replies.pot"));
    for (const std::string& file : files) {
        if (!file.ends_with(".po")) {
            chats.push_back(file);
            continue;
        }
        // The template beside the file is the one it is merged with; the game's own otherwise.
        const std::string dir = file.find('/') == std::string::npos ? "" : file.substr(0, file.find_last_of('/') + 1);
        if (const ChatRead pot = ReadChatFile(dir + "two-replies.pot"); pot.fault.empty()) potText = pot.text;
        translations.emplace_back(file, ReadChatFile(file).text);
    }
    int status = 0;
    if (!chats.empty()) status |= CheckChatFiles(chats, out, options);
    if (!translations.empty()) status |= CheckTranslations(fit, translations, potText, out, strict);
    return status;
}

int CheckShippedTranslations(std::ostream& out) {
    GameTextFit fit;
    std::vector<std::pair<std::string, std::string>> translations;
    for (const ShippedLanguage& l : ShippedLanguages())
        if (!l.poName.empty())
            translations.emplace_back("content/translations/" + std::string(l.poName), std::string(ShippedPoText(l.poName)));
    return CheckTranslations(fit, translations, ShippedPoText("two-replies.pot"), out, false);
}
