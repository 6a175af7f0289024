// One language's texts, read from a gettext .po file: each English text with its context gets the
// translator's words, or stays English where the file has none (missing, empty or fuzzy).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PoEntry {
    std::string context, id, idPlural;
    std::vector<std::string> strs;  // msgstr, or msgstr[0], msgstr[1], ...
    bool fuzzy = false;
    int line = 0;  // where its msgid is
};

struct PoProblem {
    int line = 0;
    std::string message;
};

// The entries of a .po file's text, the header (msgid "") left out; a line it cannot read is a problem.
std::vector<PoEntry> ParsePo(std::string_view text, std::vector<PoProblem>& problems, std::string* header = nullptr);

// Which plural form a count takes in a language ("es", "pt-BR", ...): 0 for one, 1 for more; Arabic's
// six are zero, one, two, a few (3-10), many (11-99) and the rest (100, 101, 102), as gettext numbers them.
int PluralForm(std::string_view language, long n);

class Translation {
public:
    Translation() = default;  // English: every text as it is
    Translation(std::string language, std::string_view poText);

    const std::string& language() const { return language_; }
    // The translation of english in context, or english itself.
    std::string_view text(std::string_view context, std::string_view english) const;
    // The form for n ("%d coins added"), or the English one or other.
    std::string_view plural(std::string_view context, std::string_view one, std::string_view other, long n) const;
    // The usable entry, or nullptr when it is missing, fuzzy or empty.
    const PoEntry* find(std::string_view context, std::string_view english) const;

private:
    std::string language_ = "en";
    std::map<std::pair<std::string, std::string>, PoEntry, std::less<>> entries_;
};
