// Which language a tag, a locale or a browser's list asks for, and what a translation gives or leaves English.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/Language.h"
#include "content/Translation.h"

namespace {

TEST(Language, TagsAndLocalesMatchTheShippedLanguages) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"},       {"es", "es"},          {"pt-BR", "pt-BR"},  {"pt_BR", "pt-BR"}, {"pt_BR.UTF-8", "pt-BR"},
        {"pt-PT", "pt-BR"}, {"de", "de"},          {"de_DE", "de"},     {"de-AT", "de"},    {"de_CH.utf8@euro", "de"},
        {"fr", "fr"},       {"fr-CA", "fr"},       {"FR_fr", "fr"},     {"es-419", "es"},   {"en_GB.UTF-8", "en"},
        {"ar", "ar"},       {"ar_EG.UTF-8", "ar"}, {"ar-SA", "ar"},
        {"ja", "ja"},       {"ja_JP.UTF-8", "ja"}, {"ko", nullptr},    {"", nullptr},         {"C", nullptr},      {"-", nullptr},
    };
    for (const auto& [tag, code] : cases) {
        const auto match = MatchLanguage(tag);
        if (!code)
            EXPECT_FALSE(match) << tag;
        else
            EXPECT_EQ(match.value_or("none"), code) << tag;
    }
}

TEST(Language, TheBrowsersListGivesItsFirstShippedLanguage) {
    const std::string_view koreanThenGerman[] = {"ko-KR", "ko", "de-DE", "fr"};
    EXPECT_EQ(FirstShipped(koreanThenGerman), "de");
    const std::string_view none[] = {"ko", "zh"};
    EXPECT_EQ(FirstShipped(none), "en");
}

struct Environment {
    const char* name;
    std::map<std::string, std::string> vars;
    const char* language;
};

TEST(Language, TheSystemsLocaleIsReadAsGettextReadsIt) {
    const Environment cases[] = {
        {"nothing set", {}, "en"},
        {"LANG alone", {{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {"LC_MESSAGES over LANG", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "de"},
        {"LC_ALL over both", {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "es_ES.UTF-8"}}, "es"},
        {"LANGUAGE's list first", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "ko:pt_BR:de"}}, "pt-BR"},
        {"LANGUAGE without a shipped one", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "ko:zh"}}, "fr"},
        {"a C locale ignores LANGUAGE", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, "en"},
        {"an unshipped locale", {{"LANG", "ko_KR.UTF-8"}}, "en"},
        {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {"Arabic", {{"LANG", "ar_EG.UTF-8"}}, "ar"},
    };
    for (const Environment& c : cases) {
        const auto get = [&c](const char* name) -> const char* {
            const auto it = c.vars.find(name);
            return it == c.vars.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLanguage(get), c.language) << c.name;
    }
}

TEST(Translation, MissingFuzzyAndEmptyStringsStayEnglish) {
    const Translation t("fr",
                        "msgid \"\"\nmsgstr \"\"\n\n"
                        "msgctxt \"a\"\nmsgid \"Done\"\nmsgstr \"Fini\"\n\n"
                        "#, fuzzy\nmsgctxt \"a\"\nmsgid \"Old\"\nmsgstr \"Vieux\"\n\n"
                        "msgctxt \"a\"\nmsgid \"Empty\"\nmsgstr \"\"\n\n"
                        "msgctxt \"b\"\nmsgid \"%d coin\"\nmsgid_plural \"%d coins\"\nmsgstr[0] \"%d pièce\"\n"
                        "msgstr[1] \"%d pièces\"\n");
    EXPECT_EQ(t.text("a", "Done"), "Fini");
    EXPECT_EQ(t.text("b", "Done"), "Done") << "the context is part of a text's name";
    EXPECT_EQ(t.text("a", "Old"), "Old");
    EXPECT_EQ(t.text("a", "Empty"), "Empty");
    EXPECT_EQ(t.text("a", "New"), "New");
    // French counts 0 and 1 as one.
    EXPECT_EQ(t.plural("b", "%d coin", "%d coins", 0), "%d pièce");
    EXPECT_EQ(t.plural("b", "%d coin", "%d coins", 1), "%d pièce");
    EXPECT_EQ(t.plural("b", "%d coin", "%d coins", 135), "%d pièces");
    EXPECT_EQ(Translation("de", "").plural("b", "%d coin", "%d coins", 0), "%d coins");
    // Japanese has one form for every count.
    const Translation ja("ja", "msgctxt \"b\"\nmsgid \"%d coin\"\nmsgid_plural \"%d coins\"\nmsgstr[0] \"%dコイン\"\n");
    for (const long n : {0L, 1L, 135L}) EXPECT_EQ(ja.plural("b", "%d coin", "%d coins", n), "%dコイン") << n;
}

}  // namespace

// Arabic has six plural forms, chosen by the count's last two digits past 2; every form's text is its own.
TEST(Translation, ArabicCountsTakeTheirSixForms) {
    const Translation t("ar",
                        "msgid \"\"\nmsgstr \"\"\n\"Language: ar\\n\"\n\n"
                        "msgctxt \"b\"\nmsgid \"%d coin\"\nmsgid_plural \"%d coins\"\n"
                        "msgstr[0] \"zero\"\nmsgstr[1] \"one\"\nmsgstr[2] \"two\"\nmsgstr[3] \"few\"\n"
                        "msgstr[4] \"many\"\nmsgstr[5] \"other\"\n");
    const std::pair<long, const char*> cases[] = {
        {0, "zero"},  {1, "one"},   {2, "two"},    {3, "few"},    {10, "few"},   {11, "many"},  {45, "many"},
        {99, "many"}, {100, "other"}, {101, "other"}, {102, "other"}, {103, "few"}, {111, "many"}, {1000, "other"},
    };
    for (const auto& [n, form] : cases) EXPECT_EQ(t.plural("b", "%d coin", "%d coins", n), form) << n;
}

TEST(Language, OnlyArabicReadsRightToLeft) {
    for (const ShippedLanguage& l : ShippedLanguages()) EXPECT_EQ(WritesRightToLeft(l.code), l.code == "ar") << l.code;
}
