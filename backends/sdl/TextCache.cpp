#include "backends/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/BidiRuns.h"
#include "backends/sdl/FrameTarget.h"
#include "backends/sdl/LineBreaks.h"
#include "backends/sdl/Pixels.h"

namespace sdl {

namespace {

// Blocks not drawn for this many frames are let go, looked for every kSweepEvery frames.
constexpr std::uint64_t kKeepFrames = 600, kSweepEvery = 120;

// Steps over one character and whatever belongs to it (variation selectors, skin tones, a
// ZWJ and the character it joins), so a long word is never broken inside an emoji.
void skipCluster(std::string_view text, std::size_t& i) {
    NextCodePoint(text, i);
    // peek reads ahead, and i follows only when the character belongs to the cluster. After a
    // joiner the next character is taken whatever it is: a woman, ZWJ and a laptop are one step.
    for (std::size_t peek = i; i < text.size(); peek = i) {
        const char32_t c = NextCodePoint(text, peek);
        if (!ExtendsEmoji(c)) break;
        i = peek;
        if (c == 0x200D && i < text.size()) NextCodePoint(text, i);
    }
}

double emojiScale(const TextRequest& request) {
    return request.px / static_cast<double>(Fonts::kEmojiStrike);
}

void copyInto(SDL_Surface* target, SDL_Surface* source, int x, int y) {
    // Replaces the target's pixels, alpha included. Blending would mix the transparent text colour
    // into the soft edges of an emoji.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect at{x, y, 0, 0};
    SDL_BlitSurface(source, nullptr, target, &at);
}

}  // namespace

std::size_t TextCache::Hash::of(const TextRequest& s, std::string_view text) {
    // Alpha is left out as it is in fields(), so text that fades keeps one entry. Whatever is
    // hashed here must also be compared there, or equal keys could hash differently.
    const std::int32_t style[] = {s.px, s.wrapPx, static_cast<std::int32_t>(s.align), s.bold,
                                  s.color.r | s.color.g << 8 | s.color.b << 16};
    return HashBytes(text.data(), text.size(), HashBytes(style, sizeof style));
}

const TextBlock& TextCache::get(const TextRequest& request) {
    auto it = entries_.find(request);
    if (it == entries_.end()) {
        Key key{std::string(request.text), request};
        // This view points into the caller's text, which may be gone later; the key's own string
        // stands for it.
        key.style.text = {};
        // A failed render is kept too, as a block without a texture, so it is not tried again each
        // frame.
        it = entries_.emplace(std::move(key), render(request)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.block;
}

void TextCache::touch(const TextRequest& request) {
    if (const auto it = entries_.find(request); it != entries_.end()) it->second.lastUsed = frame_;
}

void TextCache::endFrame() {
    // A block last asked for in frame 100 survives the sweep at 600 (500 frames unused) and goes
    // at 720 (620).
    if (++frame_ % kSweepEvery != 0) return;
    std::erase_if(entries_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

void TextCache::reopenFonts() {
    fonts_.reopen();
    entries_.clear();
}

TextBlock TextCache::size(const TextRequest& request) {
    FaceSet fonts(fonts_, request.px, request.bold);
    return fonts[Face::Text] ? layout(request, fonts) : TextBlock{};
}

TextBlock TextCache::layout(const TextRequest& request, FaceSet& fonts) {
    wrap(request, fonts);
    int width = 0;
    for (const Line& line : lines_) width = std::max(width, line.width);
    // Room under the last line for a letter font that reaches deeper than the text font (Arabic's
    // dots under a final yeh).
    TTF_Font* text = fonts[Face::Text];
    int below = 0;
    for (const Line& line : lines_)
        forEachShownRun(line.text, fonts, [&](const TextRun& run) {
            if (run.face != Face::Emoji && run.face != Face::Text)
                below = std::max(below, TTF_FontDescent(text) - TTF_FontDescent(fonts[run.face]));
        });
    return {nullptr, width, TTF_FontLineSkip(text) * static_cast<int>(lines_.size()) + below};
}

TextCache::Entry TextCache::render(const TextRequest& request) {
    Entry entry;
    FaceSet fonts(fonts_, request.px, request.bold);
    if (!fonts[Face::Text]) return entry;
    ++renders_;
    entry.block = layout(request, fonts);
    const int width = entry.block.w;
    const int lineHeight = TTF_FontLineSkip(fonts[Face::Text]);
    if (width == 0) return entry;

    SurfacePtr surface = NewSurface(width, entry.block.h);
    if (!surface) return entry;
    // Transparent pixels in the text's colour keep edges clean when the texture is scaled.
    SDL_FillRect(surface.get(), nullptr,
                 SDL_MapRGBA(surface->format, request.color.r, request.color.g, request.color.b, 0));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int spare = width - lines_[i].width;
        const int x = request.align == engine::Align::Left     ? 0
                      : request.align == engine::Align::Center ? spare / 2
                                                               : spare;
        drawLine(surface.get(), lines_[i].text, x, static_cast<int>(i) * lineHeight, request, fonts);
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    }
    entry.block.texture = entry.texture.get();
    return entry;
}

int TextCache::runWidth(const TextRun& run, const TextRequest& request, FaceSet& fonts) {
    int w = 0, h = 0;
    TTF_SizeUTF8(fonts[run.face], terminated(run.text), &w, &h);
    return run.face == Face::Emoji ? static_cast<int>(std::lround(w * emojiScale(request))) : w;
}

// Each letter font is told the direction and script of the bidi run it shapes.
template <class Visit>
void TextCache::forEachShownRun(std::string_view line, FaceSet& fonts, const Visit& visit) {
    VisualRuns(line, bidi_);
    for (const BidiRun& bidi : bidi_) {
        SplitRuns(bidi.text, [&fonts](Face face, char32_t c) { return fonts.has(face, c); }, runs_);
        if (bidi.rightToLeft) std::reverse(runs_.begin(), runs_.end());
        for (const TextRun& run : runs_) {
            if (run.face != Face::Emoji) {
                TTF_SetFontDirection(fonts[run.face], bidi.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                TTF_SetFontScriptName(fonts[run.face], ScriptTag(bidi));
            }
            visit(run);
        }
    }
}

int TextCache::measure(std::string_view line, const TextRequest& request, FaceSet& fonts) {
    int width = 0;
    forEachShownRun(line, fonts, [&](const TextRun& run) { width += runWidth(run, request, fonts); });
    return width;
}

void TextCache::wrap(const TextRequest& request, FaceSet& fonts) {
    lines_.clear();
    for (std::string_view rest = request.text;;) {
        const std::size_t newline = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, newline);
        if (request.wrapPx > 0)
            wrapParagraph(paragraph, request, fonts);
        else
            lines_.push_back({paragraph, measure(paragraph, request, fonts)});
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
}

// Greedy: each line takes as many pieces between breaks as fit; then a last line of one word (a lone
// emoji) takes the word before it along when both fit there.
void TextCache::wrapParagraph(std::string_view paragraph, const TextRequest& request, FaceSet& fonts) {
    const std::size_t first = lines_.size();
    std::size_t start = 0;  // of the line being filled
    Line line{paragraph.substr(0, 0), 0};
    for (std::size_t pos = 0; pos <= paragraph.size();) {
        const LineBreak next = NextBreak(paragraph, pos);
        const std::size_t end = next.end;
        if (end == pos && start != pos) {  // a space at the end, or two: never a line of its own
            pos = next.next;
            continue;
        }
        const std::string_view candidate = paragraph.substr(start, end - start);
        const int width = measure(candidate, request, fonts);
        if (width <= request.wrapPx) {
            line = {candidate, width};
        } else if (start != pos) {
            lines_.push_back(line);  // the word starts the next line
            start = pos;
            continue;
        } else {
            start = breakWord(paragraph, start, end, request, fonts);
            const std::string_view rest = paragraph.substr(start, end - start);
            line = {rest, measure(rest, request, fonts)};
        }
        pos = next.next;
    }
    lines_.push_back(line);
    if (lines_.size() - first >= 2) keepCompany(lines_[lines_.size() - 2], lines_.back(), request, fonts);
}

void TextCache::keepCompany(Line& before, Line& last, const TextRequest& request, FaceSet& fonts) {
    const std::size_t cut = before.text.rfind(' ');
    if (last.text.find(' ') != std::string_view::npos || cut == std::string_view::npos) return;
    // Both views lie in one paragraph, the second after the first.
    const char* from = before.text.data() + cut + 1;
    const std::string_view joined(from, static_cast<std::size_t>(last.text.data() + last.text.size() - from));
    const int width = measure(joined, request, fonts);
    if (width > request.wrapPx) return;
    std::string_view kept = before.text.substr(0, cut);
    while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
    if (kept.empty()) return;
    before = {kept, measure(kept, request, fonts)};
    last = {joined, width};
}

// Breaks a word wider than a line into lines of as many characters as fit; returns where the
// remainder that fits starts.
std::size_t TextCache::breakWord(std::string_view paragraph, std::size_t start, std::size_t end,
                                 const TextRequest& request, FaceSet& fonts) {
    for (;;) {
        std::size_t fit = start;
        int fitWidth = 0;
        for (std::size_t i = start; i < end;) {
            skipCluster(paragraph, i);
            const int width = measure(paragraph.substr(start, i - start), request, fonts);
            if (width > request.wrapPx && fit > start) break;
            fit = i;
            fitWidth = width;
        }
        if (fit >= end) return start;
        lines_.push_back({paragraph.substr(start, fit - start), fitWidth});
        start = fit;
    }
}

void TextCache::drawLine(SDL_Surface* target, std::string_view line, int x, int y, const TextRequest& request,
                         FaceSet& fonts) {
    const SDL_Color color{request.color.r, request.color.g, request.color.b, 255};
    forEachShownRun(line, fonts, [&](const TextRun& run) {
        const int width = runWidth(run, request, fonts);
        TTF_Font* text = fonts[Face::Text];
        if (run.face == Face::Emoji) {
            TTF_Font* emoji = fonts[Face::Emoji];
            SurfacePtr glyphs(
                TTF_RenderUTF8_Blended(emoji, terminated(run.text), SDL_Color{255, 255, 255, 255}));
            if (glyphs) {
                const double k = emojiScale(request);
                const int height = static_cast<int>(std::lround(glyphs->h * k));
                SurfacePtr scaled = ScaleSmooth(std::move(glyphs), width, height);
                // On the text's baseline.
                const int top =
                    y + TTF_FontAscent(text) - static_cast<int>(std::lround(TTF_FontAscent(emoji) * k));
                if (scaled) copyInto(target, scaled.get(), x, top);
            }
        } else if (SurfacePtr glyphs{TTF_RenderUTF8_Blended(fonts[run.face], terminated(run.text), color)}) {
            // On the text font's baseline: the Japanese font stands taller. Laid over what is drawn,
            // so that its blank edges keep the line above's descenders and the run before's overhang.
            SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{x, y + TTF_FontAscent(text) - TTF_FontAscent(fonts[run.face]), 0, 0};
            SDL_BlitSurface(glyphs.get(), nullptr, target, &at);
        }
        x += width;
    });
}

const char* TextCache::terminated(std::string_view text) {
    // SDL_ttf wants zero-terminated text, which a view need not be. One buffer serves all calls,
    // so the pointer holds only until the next one.
    zeroTerminated_.assign(text);
    return zeroTerminated_.c_str();
}

}  // namespace sdl
