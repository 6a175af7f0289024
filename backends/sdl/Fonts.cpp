#include "backends/sdl/Fonts.h"

#include "platform/Log.h"

namespace sdl {

namespace {
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
}  // namespace

TTF_Font* Fonts::text(int px, bool bold) {
    const int key = px * 2 + (bold ? 1 : 0);
    if (const auto it = text_.find(key); it != text_.end()) return it->second.get();
    const std::string style = bold ? "-Bold.ttf" : ".ttf";
    FontPtr font(
        TTF_OpenFont((kNoto + std::string(bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf")).c_str(), px));
    if (!font) {
        font.reset(TTF_OpenFont((kDejaVu + std::string("DejaVuSans") + style).c_str(), px));
        if (font && !warnedFallback_) log_.Warning("Noto Sans is not installed; drawing text in DejaVu Sans");
        warnedFallback_ = true;
    }
    if (!font && !warnedMissing_) {
        log_.Warning("No font to draw text with (install fonts-noto-core or fonts-dejavu): " +
                     std::string(TTF_GetError()));
        warnedMissing_ = true;
    }
    return text_.emplace(key, std::move(font)).first->second.get();
}

TTF_Font* Fonts::emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        emoji_.reset(TTF_OpenFont((kNoto + std::string("NotoColorEmoji.ttf")).c_str(), kEmojiStrike));
        if (!emoji_)
            log_.Warning(
                "NotoColorEmoji.ttf cannot be opened (install fonts-noto-color-emoji); emoji are drawn "
                "without colour: " +
                std::string(TTF_GetError()));
    }
    return emoji_.get();
}

}  // namespace sdl
