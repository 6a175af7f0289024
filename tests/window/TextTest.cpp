// Emoji runs and the text cache, on a software renderer.
#include <gtest/gtest.h>

#include <set>

#include "backends/sdl/SdlHandles.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextRuns.h"
#include "platform/Log.h"

namespace {

using sdl::Face;

struct RunsCase {
    const char* text;
    std::vector<std::pair<std::string, Face>> runs;
};

class TextRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(TextRunsTest, EachRunGoesToTheFirstFontThatHasIt) {
    // A text font with Latin only, a Japanese font with kana, kanji, its punctuation and Latin too
    // (the cut fonts hold every character of the game's texts) and some emoji, an Arabic one with Arabic and
    // Latin, and an emoji font with everything else and the keycap bases.
    const auto has = [](Face face, char32_t c) {
        const bool latin = c < 0x0600, arabic = c >= 0x0600 && c <= 0x06FF;
        switch (face) {
            case Face::Text: return latin;
            case Face::Japanese:
                return latin || (c >= 0x2600 && c <= 0x26FF) || (c >= 0x3000 && c <= 0x9FFF) ||
                       (c >= 0xFF00 && c <= 0xFFEF);
            case Face::Arabic: return latin || arabic;
            case Face::Emoji: return (c >= 0x2000 && c < 0x3000) || c >= 0x1F000 || (c >= '0' && c <= '9') || c == '#';
        }
        return false;
    };
    std::vector<sdl::TextRun> runs;
    sdl::SplitRuns(GetParam().text, has, runs);
    std::vector<std::pair<std::string, Face>> got;
    for (const auto& r : runs) got.emplace_back(std::string(r.text), r.face);
    EXPECT_EQ(got, GetParam().runs) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TextRunsTest,
    ::testing::Values(
        RunsCase{"Hi 😀!", {{"Hi ", Face::Text}, {"😀", Face::Emoji}, {"!", Face::Text}}},
        RunsCase{"👍🏽", {{"👍🏽", Face::Emoji}}},                                          // skin tone
        RunsCase{"👨‍👩‍👧 ok", {{"👨‍👩‍👧", Face::Emoji}, {" ok", Face::Text}}},   // ZWJ family
        RunsCase{"🇫🇷🇯🇵", {{"🇫🇷🇯🇵", Face::Emoji}}},                                                  // flags
        RunsCase{"🏴󠁧󠁢󠁳󠁣󠁴󠁿", {{"🏴󠁧󠁢󠁳󠁣󠁴󠁿", Face::Emoji}}},  // tag sequence
        RunsCase{"no 1️⃣ 2", {{"no ", Face::Text}, {"1️⃣", Face::Emoji}, {" 2", Face::Text}}},  // keycap
        RunsCase{"a❤️b", {{"a", Face::Text}, {"❤️", Face::Emoji}, {"b", Face::Text}}},
        RunsCase{"plain", {{"plain", Face::Text}}}, RunsCase{"", {}},
        // Japanese with a Latin name and an emoji: the name stays in Noto Sans though the Japanese
        // font has it too, and 。 goes with the Japanese.
        RunsCase{"Tomと会う😀。OK",
                 {{"Tom", Face::Text}, {"と会う", Face::Japanese}, {"😀", Face::Emoji}, {"。", Face::Japanese},
                  {"OK", Face::Text}}},
        RunsCase{"⚽しよ", {{"⚽", Face::Emoji}, {"しよ", Face::Japanese}}},
        RunsCase{"「ね！」 3時", {{"「ね！」", Face::Japanese}, {" 3", Face::Text}, {"時", Face::Japanese}}},
        RunsCase{"مرحبا Sam 👋",
                 {{"مرحبا", Face::Arabic}, {" Sam ", Face::Text}, {"👋", Face::Emoji}}},
        // A character no font has stays with the text font, which draws it as a box.
        RunsCase{"नमस्ते", {{"नमस्ते", Face::Text}}}));

// The shipped fonts themselves, cut to the game's characters: the Japanese of ja.po goes to Noto Sans CJK
// JP, a name to Noto Sans, an emoji of the chats to the emoji font, in the regular and the bold face.
TEST(TextRuns, TheShippedFontsTakeEachTheirOwnCharacters) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        engine::Log log;
        log.collect = true;
        sdl::Fonts fonts(log);
        for (const bool bold : {false, true}) {
            sdl::FaceSet faces(fonts, 42, bold);
            std::vector<sdl::TextRun> runs;
            sdl::SplitRuns("Tomと会う😉？OK", [&](Face f, char32_t c) { return faces.has(f, c); }, runs);
            std::vector<std::pair<std::string, Face>> got;
            for (const auto& r : runs) got.emplace_back(std::string(r.text), r.face);
            EXPECT_EQ(got, (std::vector<std::pair<std::string, Face>>{{"Tom", Face::Text},
                                                                      {"と会う", Face::Japanese},
                                                                      {"😉", Face::Emoji},
                                                                      {"？", Face::Japanese},
                                                                      {"OK", Face::Text}}))
                << (bold ? "bold" : "regular");
        }
        EXPECT_TRUE(log.takeCollected().empty()) << "every font opens";
    }
    TTF_Quit();
}

// C3 starts a two-byte sequence, but 28 can't continue it, so only C3 is replaced and 28 is still
// read as a bracket. FF is never valid in UTF-8. The index moves on by one byte each time, ending
// at 4.
TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
    const std::string text = "a\xC3\x28\xFF";
    std::size_t i = 0;
    EXPECT_EQ(sdl::NextCodePoint(text, i), U'a');
    EXPECT_EQ(sdl::NextCodePoint(text, i), U'\uFFFD');
    EXPECT_EQ(sdl::NextCodePoint(text, i), U'(');
    EXPECT_EQ(sdl::NextCodePoint(text, i), U'\uFFFD');
    EXPECT_EQ(i, text.size());
}

class TextCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_RGB888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        cache = std::make_unique<sdl::TextCache>(renderer.get(), log);
    }
    void TearDown() override {
        cache.reset();
        renderer.reset();
        TTF_Quit();
    }
    static sdl::TextRequest request(std::string_view text, int wrapPx = 0) {
        sdl::TextRequest r;
        r.text = text;
        r.px = 21;
        r.wrapPx = wrapPx;
        return r;
    }
    int lineHeight() { return cache->get(request("X")).h; }

    engine::Log log;
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::TextCache> cache;
};

// The two strings lie at different addresses, so the second request can only match by its content.
TEST_F(TextCacheTest, TheSameTextIsRenderedOnceAndGivesTheSameTexture) {
    const std::string first = "Hello 😀";
    SDL_Texture* texture = cache->get(request(first)).texture;
    const std::string again = "Hello 😀";  // another string, same text
    EXPECT_EQ(cache->get(request(again)).texture, texture);
    EXPECT_EQ(cache->renders(), 1u);
}

TEST_F(TextCacheTest, EachDifferenceInTheRequestIsAnotherTexture) {
    const sdl::TextRequest base = request("Hello");
    // The first variant stays equal to base and each of the others differs from it in one field,
    // so six textures and six renders are expected.
    std::vector<sdl::TextRequest> variants(6, base);
    variants[1].text = "Hello!";
    variants[2].px = 22;
    variants[3].bold = true;
    variants[4].color = {255, 0, 0, 255};
    variants[5].align = engine::Align::Right;
    std::set<SDL_Texture*> textures;
    for (const auto& v : variants) textures.insert(cache->get(v).texture);
    EXPECT_EQ(textures.size(), variants.size());
    EXPECT_EQ(cache->renders(), variants.size());
    sdl::TextRequest translucent = base;
    translucent.color.a = 100;  // alpha is applied when drawn
    EXPECT_EQ(cache->get(translucent).texture, cache->get(base).texture);
}

TEST_F(TextCacheTest, LinesWrapAtTheWidthAndBreakAtNewlines) {
    const int line = lineHeight();
    const auto wrapped = cache->get(request("the quick brown fox jumps over the lazy dog", 120));
    EXPECT_LE(wrapped.w, 120);
    EXPECT_GE(wrapped.h, 3 * line);
    // A whole number of lines, with no extra space between them or at the end.
    EXPECT_EQ(wrapped.h % line, 0);
    // The empty line between the two newlines counts as a full line, which makes four.
    EXPECT_EQ(cache->get(request("one\ntwo\n\nfour")).h, 4 * line);
    // A word with no space to break at must be split inside to stay within 60 pixels.
    const auto longWord = cache->get(request("Supercalifragilisticexpialidocious", 60));
    EXPECT_LE(longWord.w, 60);
    EXPECT_GE(longWord.h, 4 * line);
}

// One block is asked for in each frame and the other never again. The two renders show that "kept"
// was not dropped and made anew along the way. How soon "dropped" goes is left open, as long as it
// is within 1000 frames.
TEST_F(TextCacheTest, BlocksNotAskedForAreLetGo) {
    cache->get(request("kept"));
    cache->get(request("dropped"));
    for (int frame = 0; frame < 1000; ++frame) {
        cache->get(request("kept"));
        cache->endFrame();
    }
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->renders(), 2u);
}

}  // namespace

namespace {

// A block as drawn in white on black by the renderer onto its surface, summed: each pixel's share of
// full ink.
double InkOf(SDL_Renderer* painter, SDL_Surface* canvas, SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    EXPECT_TRUE(w <= canvas->w && h <= canvas->h);
    SDL_SetRenderDrawColor(painter, 0, 0, 0, 255);
    SDL_RenderClear(painter);
    const SDL_Rect at{0, 0, w, h};
    SDL_RenderCopy(painter, texture, nullptr, &at);
    SDL_RenderPresent(painter);
    double ink = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink += (static_cast<const Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x] & 0xFF) / 255.0;
    return ink;
}

}  // namespace

// Arabic's dots under a letter reach below Noto Sans's descent: on the last line they stay inside the
// block, and the line under another leaves them be. The word alone holds as much ink as with an empty
// line under it, and two lines of it twice that.
TEST_F(TextCacheTest, ArabicDotsUnderALineAreNeitherCutNorCoveredByTheNext) {
    for (const std::string word : {"في", "ليلة", "كوني"}) {
        const auto ink = [&](const std::string& text) {
            sdl::TextRequest white = request(text);
            white.color = {255, 255, 255, 255};
            const sdl::TextBlock& block = cache->get(white);
            EXPECT_TRUE(block.texture) << text;
            return block.texture ? InkOf(renderer.get(), surface.get(), block.texture) : 0;
        };
        const double room = ink(word + "\n");
        EXPECT_NEAR(ink(word), room, 0.01 * room) << word << ": cut at the bottom";
        EXPECT_NEAR(ink(word + "\n" + word), 2 * room, 0.02 * room) << word << ": covered by the line under it";
    }
}
