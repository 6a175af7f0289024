#include "content/Texts.h"

#include <map>
#include <memory>
#include <vector>

#include "content/Language.h"
#include "content/LevelTables.h"

namespace {

// One language's copy of the level tables, its texts viewing into its translation.
struct LanguageTables {
    Translation translation;
    std::vector<std::vector<ScriptStep>> rows;
    std::vector<LevelTables> tables;
};

std::string_view Translated(const Translation& t, std::string_view context, std::string_view english,
                            std::string_view id = {}) {
    if (context.empty()) return english;
    const PoEntry* e = t.find(context, id.empty() ? english : id);
    return e ? std::string_view(e->strs[0]) : english;
}

std::unique_ptr<LanguageTables> Make(std::string_view code) {
    auto out = std::make_unique<LanguageTables>();
    for (const ShippedLanguage& l : ShippedLanguages())
        if (l.code == code && !l.poName.empty()) out->translation = Translation(std::string(code), ShippedPoText(l.poName));
    const Translation& t = out->translation;
    out->rows.resize(kCatalogueSize);
    for (int i = 0; i < kCatalogueSize; ++i) {
        const LevelTables& english = ShippedTables(i);
        std::vector<ScriptStep>& rows = out->rows[static_cast<std::size_t>(i)];
        for (std::size_t r = 0; r < english.rows.size(); ++r) {
            ScriptStep row = english.rows[r];
            const RowTextIds& ids = english.rowIds[r];
            row.echo = Translated(t, ids.echo, row.echo, ids.echoLabel);
            if (row.reply) row.reply = Translated(t, ids.reply, *row.reply);
            row.topAnswer = Translated(t, ids.topAnswer, row.topAnswer);
            row.bottomAnswer = Translated(t, ids.bottomAnswer, row.bottomAnswer);
            rows.push_back(row);
        }
        LevelEntry entry = english.entry;
        const EntryTextIds& ids = english.entryIds;
        entry.levelTitle = Translated(t, ids.title, entry.levelTitle);
        entry.boyTitle = Translated(t, ids.correspondent, entry.boyTitle);
        for (std::size_t o = 0; o < entry.openingLines.size() && o < ids.opens.size(); ++o)
            entry.openingLines[o] = Translated(t, ids.opens[o], entry.openingLines[o]);
        entry.topLabel = Translated(t, ids.topLabel, entry.topLabel);
        entry.bottomLabel = Translated(t, ids.bottomLabel, entry.bottomLabel);
        out->tables.push_back({rows, std::move(entry), english.rowIds, english.entryIds});
    }
    return out;
}

struct Current {
    std::map<std::string, std::unique_ptr<LanguageTables>, std::less<>> made;
    const LanguageTables* shown = nullptr;
};

Current& State() {
    static Current state;
    if (!state.shown) state.shown = (state.made["en"] = Make("en")).get();
    return state;
}

}  // namespace

bool UseLanguage(std::string_view code) {
    Current& s = State();
    auto it = s.made.find(code);
    if (it == s.made.end()) {
        for (const ShippedLanguage& l : ShippedLanguages())
            if (l.code == code && !l.poName.empty() && ShippedPoText(l.poName).empty()) return false;
        it = s.made.emplace(std::string(code), Make(code)).first;
    }
    s.shown = it->second.get();
    return true;
}

std::string_view CurrentLanguage() { return State().shown->translation.language(); }
const Translation& CurrentTranslation() { return State().shown->translation; }

const LevelTables& TranslatedTables(int index) {
    return State().shown->tables.at(static_cast<std::size_t>(index));
}

std::string TranslatedText(std::string_view context, std::string_view english) {
    return std::string(CurrentTranslation().text(context, english));
}

std::string TranslatedCount(std::string_view context, std::string_view one, std::string_view other, long n) {
    std::string text(CurrentTranslation().plural(context, one, other, n));
    if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;  // as engine::Filled does: content/ stands below the engine and cannot call it
}
