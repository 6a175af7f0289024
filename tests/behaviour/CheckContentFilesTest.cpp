// `two-replies --check-content FILE...`: a writer checks .chat files before any build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/CheckContent.h"

namespace {

using Result = CheckContentResult;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Scratch(const std::string& name, const std::string& text) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("check-content-files-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name) << text;
    return (dir / name).string();
}

// Whatever a writer changes, the shipped levels pass as strictly as the build holds them, measured with the
// game's fonts: no warning, no label spilling out, no character a font lacks.
TEST(CheckContentFiles, ShippedLevelsPassStrictly) {
    const Result r = CheckFiles("--strict " CONTENT_LEVELS_DIR);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" 0 files with faults, 0 warnings\n"), std::string::npos) << r.out;
}

// The tests' own levels are played as a writer's files are (`--play`): they pass as the shipped ones do,
// with the game's fonts and avatars.
TEST(CheckContentFiles, TheTestsFixtureLevelsPassStrictly) {
    const Result r = CheckFiles("--strict " FIXTURE_LEVELS_DIR "/00-stranger.chat " FIXTURE_LEVELS_DIR
                                "/05-ways.chat " FIXTURE_LEVELS_DIR "/06-planets.chat");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("3 files, 31 rows, 0 files with faults, 0 warnings\n"), std::string::npos) << r.out;
}

// A sound level of its own, so that the writers may change any shipped one.
constexpr const char* kSound =
    "title \"T\"\ncorrespondent \"C\"\navatar avatar09\nopens \"hi there\"\nchoice start\n"
    "  top \"Go on\"\n    reply \"ok then\"\n    goto bulb\n"
    "  bottom \"Stop\"\n    reply \"bye\"\n    lose\n"
    "choice bulb\n  top \"Light it\"\n    reply \"yay\"\n    win\n"
    "  bottom \"Leave it\"\n    goes offline\n    lose after 8\n";

TEST(CheckContentFiles, SummaryNamesEndingsByChoiceWithTheirSteps) {
    const Result r = CheckFiles(Scratch("09-sound.chat", kSound) + " " + CONTENT_LEVELS_DIR "/unplayed.chat");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "level 9: 4 rows, 13 words, about 4 s to read; wins: bulb/top (top 3); losses: start/bottom "
              "(bottom 2), bulb/bottom (bottom 4, delay 8)\n"
              "2 entries without a conversation\n"
              "2 files, 4 rows, 0 files with faults, 0 warnings\n");
}

// A level whose opening choice is `answers`, from line 5 on; its top label wraps taller than a button.
std::string Level(const std::string& name, const std::string& answers) {
    return Scratch(name,
                   "title \"T\"\ncorrespondent \"C\"\navatar avatar09\nopens \"hi\"\nchoice start\n"
                   "  top \"A label far too long for the answer button on the phone, it wraps and wraps and "
                   "wraps again\"\n" +
                       answers);
}

TEST(CheckContentFiles, FaultsAndWarningsNameTheirLines) {
    const std::string broken =
        Level("09-broken.chat",
              "    reply \"ok\"\n    win\n  bottom \"b\"\n    reply \"ok\"\n    goto elsewhere\n");
    const Result r = CheckFiles(broken);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(broken + ":11: unknown choice 'elsewhere'"), std::string::npos) << r.out;

    // The label that spills out of its button is a fault; the rest warns, and --strict makes it a fault.
    const std::string warned =
        Level("09-warned.chat",
              "    sends \"ok\"\n    reply \"ok\"\n    win\n  bottom \"b\"\n"
              "    reply \"a bubble line much wider than any bubble in the chat\"\n    lose\n");
    const Result w = CheckFiles(warned);
    EXPECT_EQ(w.status, 1) << w.out;
    for (const std::string line :
         {":6: the label \"A label far too long", ":7: warning: she sends \"ok\" from the button",
          ":11: warning: the bubble line \"a bubble line much wider"})
        EXPECT_NE(w.out.find(warned + line), std::string::npos) << line << "\n" << w.out;

    const std::string wraps = Scratch("09-wraps.chat", std::string(kSound) + "# a long line\n");
    std::string text = ReadAll(wraps);
    text.replace(text.find("\"yay\""), 5, "\"a bubble line much wider than any bubble in the chat\"");
    std::ofstream(wraps) << text;
    EXPECT_EQ(CheckFiles(wraps).status, 0);
    const Result strict = CheckFiles("--strict " + wraps);
    EXPECT_EQ(strict.status, 1) << strict.out;
    EXPECT_NE(strict.out.find(wraps + ":14: the bubble line"), std::string::npos) << strict.out;
}

// Larger text wraps the design's own lines; only a word the game would cut between two letters is a fault,
// at the smallest text size where it is, and with or without --strict.
TEST(CheckContentFiles, AWordWiderThanABubbleAtLargerTextIsAFault) {
    std::string text = kSound;
    text.replace(text.find("\"yay\""), 5, "\"yay, that was the most\"\n          \"extraordinarily-unlikely\"");
    const std::string file = Scratch("09-larger.chat", text);
    const Result r = CheckFiles(file);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(file + ":15: at Larger text size the word \"extraordinarily-unlikely\""),
              std::string::npos)
        << r.out;
    text.replace(text.find("extraordinarily-"), 16, "extraordinarily ");
    std::ofstream(file) << text;
    const Result wrapped = CheckFiles("--strict " + file);
    EXPECT_EQ(wrapped.status, 0) << wrapped.out;
}

// Devanagari, or a kanji none of the game's texts use (so the cut Japanese font lacks it), would be
// boxes in the game: the character and its line are named, once; Japanese the game speaks is not.
TEST(CheckContentFiles, CharacterNoFontDrawsIsAFault) {
    std::string text = kSound;
    text.replace(text.find("\"yay\""), 5, "\"yay \"\n          \"\u9F98\u3093\"");
    text.replace(text.find("\"Stop\""), 6, "\"\u0928\u092E\"");
    const std::string file = Scratch("09-letters.chat", text);
    const Result r = CheckFiles(file);
    EXPECT_EQ(r.status, 1) << r.out;
    const std::string why = "): the game would show a box; its fonts hold only the characters of its texts when it "
                            "was built, of Latin, Greek and Cyrillic letters, Japanese, Arabic and the emoji (build it "
                            "again for a new one)\n";
    EXPECT_EQ(r.out, file + ":9: no shipped font draws '\u0928' (U+0928" + why + file +
                         ":15: no shipped font draws '\u9F98' (U+9F98" + why +
                         "1 file, 0 rows, 1 file with faults, 0 warnings\n");
    // Kana and kanji of the shipped Japanese are drawn.
    std::string japanese = kSound;
    japanese.replace(japanese.find("\"yay\""), 5, "\"\u3042\u308A\u304C\u3068\u3046\u3002\u65E5\u672C\"");
    const Result drawn = CheckFiles(Scratch("09-japanese.chat", japanese));
    EXPECT_EQ(drawn.out.find("no shipped font"), std::string::npos) << drawn.out;
}

}  // namespace
