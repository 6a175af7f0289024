// `two-replies --check-content FILE.po`: a translation checked against the template beside it, with the
// game's own fonts: each broken fixture names its file and line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "content/Language.h"
#include "support/CheckContent.h"

namespace {

using Result = CheckContentResult;

// This run's own: another test run on the machine must not rewrite the fixtures under it.
const std::filesystem::path kDir =
    std::filesystem::temp_directory_path() / ("translation-check-" + std::to_string(getpid()));

constexpr const char* kTemplate =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
    "msgctxt \"06-answer-correctly.chat: choice start, top label\"\nmsgid \"Of course!\"\nmsgstr \"\"\n\n"
    "msgctxt \"06-answer-correctly.chat: choice start, top reply\"\nmsgid \"Okay\"\nmsgstr \"\"\n\n"
    "msgctxt \"result screen\"\nmsgid \"%d coin added\"\nmsgid_plural \"%d coins added\"\n"
    "msgstr[0] \"\"\nmsgstr[1] \"\"\n";

// A complete Spanish file with one of its texts replaced.
std::string Po(const std::string& label, const std::string& reply, const std::string& plural,
               const std::string& labelFlags = "") {
    return "msgid \"\"\nmsgstr \"\"\n\"Language: es\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" +
           labelFlags +
           "msgctxt \"06-answer-correctly.chat: choice start, top label\"\nmsgid \"Of course!\"\n" + label +
           "\n\nmsgctxt \"06-answer-correctly.chat: choice start, top reply\"\nmsgid \"Okay\"\n" + reply +
           "\n\nmsgctxt \"result screen\"\nmsgid \"%d coin added\"\nmsgid_plural \"%d coins added\"\n" + plural +
           "\n";
}
// The same file said to be Arabic, whose header counts six forms.
std::string ArabicPo(std::string po) {
    const std::string arabic = "Language: ar\\n\"\n\"Plural-Forms: nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : "
                               "n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;";
    return po.replace(po.find("Language: es"), 12, arabic);
}
const std::string kLabel = "msgstr \"¡Claro!\"", kReply = "msgstr \"Vale\"",
                  kPlural = "msgstr[0] \"%d moneda añadida\"\nmsgstr[1] \"%d monedas añadidas\"";

// The line of the msgid a fixture breaks: where the check must point.
int LineOf(const std::string& text, const std::string& msgid) {
    const std::size_t at = text.find("msgid \"" + msgid + "\"");
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n' ? 1 : 0;
    return line;
}

struct BrokenPo {
    const char* name;
    std::string text;
    const char* brokenId;  // the msgid whose line is named
    int status;
    const char* message;  // none: neither faults nor warnings
};

TEST(TranslationCheck, EachBrokenFixtureIsNamedAtItsFileAndLine) {
    std::filesystem::create_directories(kDir);
    std::ofstream(kDir / "two-replies.pot") << kTemplate;
    const BrokenPo cases[] = {
        {"untranslated", Po("msgstr \"\"", kReply, kPlural), "Of course!", 0,
         "warning: not translated: the game shows the English (\"Of course!\""},
        {"fuzzy", Po(kLabel, kReply, kPlural, "#, fuzzy\n"), "Of course!", 0,
         "warning: fuzzy: the game shows the English"},
        {"label-too-long",
         Po("msgstr \"¡Claro que sí, por supuesto, cuenta conmigo para esta y para todas las preguntas que "
            "vengan después!\"",
            kReply, kPlural),
         "Of course!", 1, "the label \"¡Claro que sí, por supuesto"},
        {"bubble-too-wide", Po(kLabel, "msgstr \"Vale, vale, vale, vale, vale, vale, vale, vale\"", kPlural), "Okay",
         1, "the bubble line \"Vale, vale, vale"},
        // At each text size, a word the game would cut between two letters; a line that only wraps is fine.
        {"word-cut-at-larger", Po(kLabel, "msgstr \"Anticonstitucionalmente\"", kPlural), "Okay", 1,
         "at Larger text size the word \"Anticonstitucionalmente\" is "},
        {"word-cut-at-large", Po(kLabel, "msgstr \"¡Superextraordinariamente!\"", kPlural), "Okay", 1,
         "at Large text size the word \"¡Superextraordinariamente!\" is "},
        {"word-cut-at-normal", Po(kLabel, "msgstr \"¡Vaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaale!\"", kPlural), "Okay", 1,
         "at the normal text size the word \"¡Vaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaale!\" is "},
        {"wraps-only-at-larger", Po(kLabel, "msgstr \"Vale, vale, vale, vale, vale\"", kPlural), "Okay", 0, nullptr},
        {"missing-plural-form", Po(kLabel, kReply, "msgstr[0] \"%d moneda añadida\""), "%d coin added", 1,
         "a plural form is missing"},
        {"arabic-with-two-plural-forms", ArabicPo(Po(kLabel, kReply, kPlural)), "%d coin added", 1,
         "a plural form is missing: write msgstr[0] to msgstr[5]"},
        {"no-font-draws-it", Po(kLabel, "msgstr \"Vale 龘\"", kPlural), "Okay", 1, "no shipped font draws '龘' (U+9F98)"},
        // Noto Sans has the letter, but no text of the game does, so the cut the game ships lacks it.
        {"cut-font-lacks-it", Po(kLabel, "msgstr \"Vale Ж\"", kPlural), "Okay", 1, "no shipped font draws 'Ж' (U+0416)"},
        {"wrong-placeholder", Po(kLabel, kReply, "msgstr[0] \"una moneda añadida\"\nmsgstr[1] \"%d monedas añadidas\""),
         "%d coin added", 1, "the placeholders differ from the English"},
        {"unreadable-line", Po(kLabel, "msgstr \"Vale\nmsgstr", kPlural), "Okay", 1, "not a .po line"},
    };
    for (const BrokenPo& c : cases) {
        const std::string file = (kDir / (std::string(c.name) + ".po")).string();
        std::ofstream(file) << c.text;
        const Result r = CheckFiles(file);
        EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.out;
        if (!c.message) {
            EXPECT_EQ(r.out, "1 translation, 0 with faults, 0 warnings\n") << c.name;
            continue;
        }
        const int line = LineOf(c.text, c.brokenId) + (std::string(c.name) == "unreadable-line" ? 1 : 0);
        const std::string expected = file + ":" + std::to_string(line) + ": " + c.message;
        EXPECT_NE(r.out.find(expected), std::string::npos) << c.name << ": wanted " << expected << "\n" << r.out;
    }
}

TEST(TranslationCheck, ACompleteFileHasNeitherFaultsNorWarnings) {
    std::filesystem::create_directories(kDir);
    std::ofstream(kDir / "two-replies.pot") << kTemplate;
    const std::string file = (kDir / "complete.po").string();
    std::ofstream(file) << Po(kLabel, kReply, kPlural);
    const Result r = CheckFiles(file);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "1 translation, 0 with faults, 0 warnings\n");

    // A language that counts in one form (Japanese) writes only msgstr[0], as its header says.
    std::string oneForm = Po(kLabel, kReply, "msgstr[0] \"%d moneda añadida\"");
    oneForm.insert(oneForm.find("\"Content-Type"), "\"Plural-Forms: nplurals=1; plural=0;\\n\"\n");
    const std::string oneFormFile = (kDir / "one-form.po").string();
    std::ofstream(oneFormFile) << oneForm;
    const Result one = CheckFiles(oneFormFile);
    EXPECT_EQ(one.out, "1 translation, 0 with faults, 0 warnings\n") << oneForm;
}

// A release is checked strictly: a string still waiting for its translator then stops it.
TEST(TranslationCheck, StrictMakesAnUntranslatedStringAFault) {
    std::filesystem::create_directories(kDir);
    std::ofstream(kDir / "two-replies.pot") << kTemplate;
    const std::string file = (kDir / "waiting.po").string();
    const std::string text = Po("msgstr \"\"", kReply, kPlural);
    std::ofstream(file) << text;
    const std::string at = file + ":" + std::to_string(LineOf(text, "Of course!")) + ": ";

    const Result lenient = CheckFiles(file);
    EXPECT_EQ(lenient.status, 0) << lenient.out;
    EXPECT_NE(lenient.out.find(at + "warning: not translated"), std::string::npos) << lenient.out;

    const Result strict = CheckFiles("--strict " + file);
    EXPECT_EQ(strict.status, 1) << strict.out;
    EXPECT_NE(strict.out.find(at + "not translated"), std::string::npos) << strict.out;
    EXPECT_NE(strict.out.find("1 translation, 1 with faults, 0 warnings"), std::string::npos) << strict.out;
}

// A writer's changed level lines wait for their translators (the game shows them in English meanwhile);
// nothing else may: no fault, and no other warning.
TEST(TranslationCheck, TheShippedTranslationsPass) {
    const Result r = CheckFiles("");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string all = std::to_string(ShippedLanguages().size() - 1) + " translations, 0 with faults, ";
    EXPECT_NE(r.out.find(all), std::string::npos) << r.out;
    const std::regex waiting(R"(^.*\.po:[0-9]+: warning: (not translated|fuzzy): .*, [0-9][0-9]-[-a-z0-9]+\.chat: [^)]*\)$)");
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(": warning: ") != std::string::npos) {
            EXPECT_TRUE(std::regex_match(line, waiting)) << line;
        }
}

}  // namespace
