#include "content/Translation.h"

#include <algorithm>

namespace {

// The text of a quoted .po string, its escapes read; nothing when the line is not one.
std::optional<std::string> Unquote(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.remove_suffix(1);
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

std::vector<PoEntry> ParsePo(std::string_view text, std::vector<PoProblem>& problems, std::string* header) {
    std::vector<PoEntry> out;
    PoEntry entry;
    bool fuzzyNext = false, started = false;
    std::string* target = nullptr;
    auto finish = [&] {
        if (started) {
            if (entry.id.empty() && entry.context.empty()) {
                if (header && !entry.strs.empty()) *header = entry.strs[0];
            } else {
                out.push_back(std::move(entry));
            }
        }
        entry = {};
        started = false;
        target = nullptr;
    };
    int lineNo = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (line.empty() || line == "\r") {
            continue;
        } else if (line.starts_with("#~")) {
            continue;  // an obsolete entry msgmerge keeps for the translator
        } else if (line.starts_with("#,")) {
            if (started && target) finish();
            fuzzyNext = line.find("fuzzy") != std::string_view::npos;
            continue;
        } else if (line.starts_with("#")) {
            if (started && target) finish();
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view keyword = line.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? "" : Trimmed(line.substr(space));
        if (keyword.starts_with("\"")) {
            const auto s = Unquote(line);
            if (!target || !s)
                problems.push_back({lineNo, "a quoted string that continues nothing, or a broken escape"});
            else
                *target += *s;
            continue;
        }
        const auto s = Unquote(rest);
        if (!s) {
            problems.push_back({lineNo, "not a .po line: " + std::string(line.substr(0, 60))});
            continue;
        }
        if (keyword == "msgctxt" || (keyword == "msgid" && !(started && target == &entry.context))) {
            finish();
            started = true;
            entry.fuzzy = fuzzyNext;
            fuzzyNext = false;
        }
        if (keyword == "msgctxt") {
            target = &entry.context;
        } else if (keyword == "msgid") {
            entry.line = lineNo;
            target = &entry.id;
        } else if (keyword == "msgid_plural") {
            target = &entry.idPlural;
        } else if (keyword == "msgstr" || keyword.starts_with("msgstr[")) {
            const std::size_t index =
                keyword == "msgstr" ? 0 : static_cast<std::size_t>(std::atoi(keyword.data() + 7));
            if (index != entry.strs.size()) problems.push_back({lineNo, "plural forms out of order"});
            entry.strs.resize(std::max(entry.strs.size(), index + 1));
            target = &entry.strs[index];
        } else {
            problems.push_back({lineNo, "unknown keyword " + std::string(keyword)});
            continue;
        }
        *target += *s;
    }
    finish();
    return out;
}

int PluralForm(std::string_view language, long n) {
    // Arabic's six forms: zero, one, two, a few (3-10), many (11-99) and the rest, by the last two digits.
    if (language == "ar") {
        const long hundreds = n % 100;
        return n == 0 ? 0 : n == 1 ? 1 : n == 2 ? 2 : hundreds >= 3 && hundreds <= 10 ? 3 : hundreds >= 11 ? 4 : 5;
    }
    // French and Brazilian Portuguese count 0 and 1 as one; English, Spanish and German only 1;
    // Japanese has one form for every count.
    if (language == "ja") return 0;
    if (language == "fr" || language == "pt-BR") return n > 1 ? 1 : 0;
    return n != 1 ? 1 : 0;
}

Translation::Translation(std::string language, std::string_view poText) : language_(std::move(language)) {
    std::vector<PoProblem> ignored;  // the check reports them; the game uses what it can read
    for (PoEntry& e : ParsePo(poText, ignored)) {
        auto key = std::pair{e.context, e.id};
        entries_.emplace(std::move(key), std::move(e));
    }
}

const PoEntry* Translation::find(std::string_view context, std::string_view english) const {
    const auto it = entries_.find(std::pair{std::string(context), std::string(english)});
    if (it == entries_.end() || it->second.fuzzy) return nullptr;
    const auto& strs = it->second.strs;
    if (strs.empty() || std::ranges::any_of(strs, [](const std::string& s) { return s.empty(); })) return nullptr;
    return &it->second;
}

std::string_view Translation::text(std::string_view context, std::string_view english) const {
    const PoEntry* e = find(context, english);
    return e ? std::string_view(e->strs[0]) : english;
}

std::string_view Translation::plural(std::string_view context, std::string_view one, std::string_view other,
                                     long n) const {
    if (const PoEntry* e = find(context, one)) {
        const auto form = static_cast<std::size_t>(PluralForm(language_, n));
        if (form < e->strs.size()) return e->strs[form];
    }
    return n == 1 ? one : other;
}
