#include "backends/sdl/Fonts.h"

#include <algorithm>

#include "backends/sdl/DataFolder.h"
#include "platform/Log.h"

namespace sdl {

namespace {

std::string fontPath(const char* file) {
    return DataFolder() + "/fonts/" + file;
}

const char* fileOf(Face face, bool bold) {
    switch (face) {
        case Face::Japanese: return bold ? "NotoSansCJKjp-Bold-cut.otf" : "NotoSansCJKjp-Regular-cut.otf";
        case Face::Arabic: return bold ? "NotoSansArabic-Bold-cut.ttf" : "NotoSansArabic-Regular-cut.ttf";
        default: return bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf";
    }
}

std::string missingWarning(Face face, const std::string& path, const std::string& why) {
    if (face == Face::Text) return "No font to draw text with: " + path + " cannot be opened: " + why;
    return path + " cannot be opened; " + (face == Face::Japanese ? "Japanese" : "Arabic") +
           " letters are drawn as boxes: " + why;
}

}  // namespace

TTF_Font* Fonts::letters(Face face, int px, bool bold) {
    const int key = (px * 4 + static_cast<int>(face)) * 2 + (bold ? 1 : 0);
    if (const auto it = letters_.find(key); it != letters_.end()) return it->second.get();
    const std::string path = fontPath(fileOf(face, bold));
    const auto problem = DataFileProblem(path);
    FontPtr font(problem ? nullptr : TTF_OpenFont(path.c_str(), px));
    if (bool& warned = warned_[static_cast<std::size_t>(face)]; !font && !warned) {
        log_.Warning(missingWarning(face, path, problem ? *problem : TTF_GetError()));
        warned = true;
    }
    return letters_.emplace(key, std::move(font)).first->second.get();
}

TTF_Font* Fonts::emoji() {
    if (!emojiTried_) {
        emojiTried_ = true;
        const std::string path = fontPath("NotoColorEmoji.ttf");
        const auto problem = DataFileProblem(path);
        emoji_.reset(problem ? nullptr : TTF_OpenFont(path.c_str(), kEmojiStrike));
        if (!emoji_)
            log_.Warning(path + " cannot be opened; emoji are drawn without colour: " +
                         (problem ? *problem : TTF_GetError()));
    }
    return emoji_.get();
}

void Fonts::reopen() {
    letters_.clear();
    emoji_.reset();
    emojiTried_ = false;
    warned_ = {};
}

TTF_Font* FaceSet::open(Face face) {
    const auto i = static_cast<std::size_t>(face);
    asked_[i] = true;
    return open_[i] = face == Face::Emoji ? fonts_.emoji() : fonts_.letters(face, px_, bold_);
}

bool FaceSet::draws(char32_t c) {
    return std::any_of(std::begin(kFallbackOrder), std::end(kFallbackOrder), [&](Face f) { return has(f, c); });
}

}  // namespace sdl
