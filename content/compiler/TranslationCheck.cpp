#include "content/compiler/TranslationCheck.h"

#include <algorithm>
#include <map>
#include <vector>

#include "content/Translation.h"

namespace {

// The placeholders of a text in order: "%d", "%s".
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && (text[i + 1] == 'd' || text[i + 1] == 's')) out.emplace_back(text.substr(i, 2));
    std::ranges::sort(out);
    return out;
}

bool EndsWith(std::string_view s, std::string_view end) { return s.ends_with(end); }

// How many forms the language counts in, from the header's "Plural-Forms: nplurals=N"; 2 without one.
std::size_t PluralCount(std::string_view header) {
    constexpr std::string_view kField = "nplurals=";
    const std::size_t at = header.find(kField);
    const char digit = at == std::string_view::npos || at + kField.size() >= header.size() ? 0 : header[at + kField.size()];
    return digit >= '1' && digit <= '6' ? static_cast<std::size_t>(digit - '0') : 2;
}

}  // namespace

std::optional<TextUse> UseOfContext(std::string_view context) {
    if (context.find(".chat: ") == std::string_view::npos) return std::nullopt;
    if (EndsWith(context, " label") || context.find(" reads") != std::string_view::npos) return TextUse::Label;
    if (EndsWith(context, " reply") || EndsWith(context, " sends instead") ||
        context.find(": opens ") != std::string_view::npos || context.find(" opens ") != std::string_view::npos)
        return TextUse::Bubble;
    return std::nullopt;
}

ChatFaults CheckTranslation(std::string_view poText, std::string_view potText, const TextFit& fit,
                            const GlyphCheck& glyphs) {
    ChatFaults faults;
    std::vector<PoProblem> problems, ignored;
    std::string header;
    const std::vector<PoEntry> entries = ParsePo(poText, problems, &header);
    for (const PoProblem& p : problems) faults.fault(p.line, p.message);
    std::map<std::pair<std::string, std::string>, const PoEntry*> byKey;
    for (const PoEntry& e : entries) byKey[{e.context, e.id}] = &e;

    const std::vector<PoEntry> templateEntries = ParsePo(potText, ignored);
    std::map<std::string, bool> contexts;
    for (const PoEntry& wanted : templateEntries) contexts[wanted.context] = true;
    const std::size_t pluralCount = PluralCount(header);
    for (const PoEntry& wanted : templateEntries) {
        const auto it = byKey.find({wanted.context, wanted.id});
        const PoEntry* e = it == byKey.end() ? nullptr : it->second;
        const std::size_t forms = wanted.idPlural.empty() ? 1 : pluralCount;
        const std::string where = " (" + Quoted(wanted.id) + ", " + wanted.context + ")";
        if (!e || std::ranges::all_of(e->strs, [](const std::string& s) { return s.empty(); })) {
            faults.warn(e ? e->line : 0, std::string(e ? "not translated" : "missing (run the translations target)") +
                                             ": the game shows the English" + where);
            continue;
        }
        if (e->fuzzy) {
            faults.warn(e->line, "fuzzy: the game shows the English until it is checked and the flag removed" + where);
            continue;
        }
        if (e->strs.size() < forms || std::ranges::any_of(e->strs, [](const std::string& s) { return s.empty(); })) {
            faults.fault(e->line, "a plural form is missing: write msgstr[0] to msgstr[" + std::to_string(forms - 1) +
                                      "], as the header's Plural-Forms counts" + where);
            continue;
        }
        const std::vector<std::string> english = Placeholders(wanted.id);
        for (std::size_t form = 0; form < e->strs.size(); ++form) {
            const std::string& text = e->strs[form];
            if (Placeholders(text) != english)
                faults.fault(e->line, "the placeholders differ from the English (" +
                                          std::to_string(english.size()) + " of %d or %s): " + Quoted(text) + where);
            const std::optional<TextUse> use = UseOfContext(wanted.context);
            // A level's text is measured where it is shown, its characters with it; the interface's only drawn.
            if (!use || !fit) {
                if (glyphs)
                    if (const Misfit box = glyphs(text); !box.why.empty()) faults.fault(e->line, box.why + where);
                continue;
            }
            std::vector<TextUse> uses{*use};
            // She sends her label's words too, unless the level gives her other words to send.
            const std::string answer = wanted.context.substr(0, wanted.context.size() - std::string(" label").size());
            if (EndsWith(wanted.context, " label") && wanted.context.find(": entry ") == std::string::npos &&
                !contexts.contains(answer + " sends instead"))
                uses.push_back(TextUse::Bubble);
            for (const TextUse each : uses)
                if (const Misfit misfit = fit(text, each); !misfit.why.empty()) faults.fault(e->line, misfit.why);
        }
    }
    return faults;
}
