#include "content/compiler/ChatLevel.h"

#include <algorithm>
#include <map>
#include <set>

#include "content/ContentCheck.h"

namespace {

void CheckEntry(const ChatEntry& entry, ChatFaults& faults, bool level) {
    const int line = entry.line > 0 ? entry.line : 1;
    if (!entry.title)
        faults.fault(line, "no title: write the level's goal, like: title \"Answer correctly\"");
    if (!entry.correspondent)
        faults.fault(line, "no correspondent: write who texts her, like: correspondent \"Geography Nerd\"");
    if (entry.opens.empty())
        faults.fault(line, "no opening line: write what he texts first, like: opens \"hi!\"");
    if (level && entry.avatar.empty())
        faults.fault(line, "no avatar: name his picture in assets/avatars/, like: avatar avatar06");
}

// The faults that only make sense once every choice is known.
void CheckChoices(const ChatEntry& entry, ChatFaults& faults) {
    if (entry.choices.empty()) {
        faults.fault(entry.line > 0 ? entry.line : 1, "no choice: a level needs at least its opening choice");
        return;
    }
    std::map<std::string, const ChatChoice*> byName;
    for (const ChatChoice& c : entry.choices) byName.emplace(c.name, &c);
    const ChatChoice& first = entry.choices.front();
    if (!first.top || !first.bottom)
        faults.fault(first.line, "the first choice '" + first.name +
                                     "' is the opening: it needs a top and a bottom answer");
    for (const ChatChoice& c : entry.choices) {
        if (!c.top && !c.bottom)
            faults.fault(c.line, "choice '" + c.name + "' offers no answer");
        else if (!c.top)
            faults.fault(c.line,
                         "choice '" + c.name + "' offers one answer: a lone answer is the top button");
        for (const std::optional<ChatAnswer>* slot : {&c.top, &c.bottom}) {
            if (!*slot) continue;
            const ChatAnswer& a = **slot;
            const int line = a.label.line;
            const ChatGoto& then = a.then;
            if (then.kind == ChatGoto::Kind::None) {
                faults.fault(line, "loose end: this answer goes nowhere; end it with goto NAME, win or lose");
                continue;
            }
            if (then.kind == ChatGoto::Kind::Choice) {
                const auto target = byName.find(then.choice);
                if (target == byName.end())
                    faults.fault(then.line,
                                 "unknown choice '" + then.choice + "': no choice of that name in this file");
                else if (then.bottomReads && !target->second->bottom)
                    faults.fault(then.bottomReads->line,
                                 "choice '" + then.choice +
                                     "' offers one answer: there is no bottom button to relabel");
                if (!a.reply)
                    faults.fault(line, "missing reply: the talk goes on, so he replies; add a reply line");
                if (a.noReply)
                    faults.fault(a.noReplyLine,
                                 "the talk goes on with his reply: 'left on seen' and 'goes offline' "
                                 "are for endings without one");
                continue;
            }
            const std::string ending = then.kind == ChatGoto::Kind::Win ? "win" : "lose";
            if (a.reply && a.noReply)
                faults.fault(a.noReplyLine, "he replies, so the ending is neither left on seen nor offline");
            if (!a.reply && !a.noReply)
                faults.fault(line,
                             "missing reply: write his reply, or 'left on seen' or 'goes offline' when he "
                             "does not answer");
            if (a.reply && then.delay != 9)
                faults.fault(then.line, "an ending after his reply waits 9 seconds: write " + ending);
            else if (!a.reply && then.delay != 8 && then.delay != 9)
                faults.fault(then.line, "an ending without a reply waits 8 or 9 seconds: write " + ending +
                                            " after 8, or " + ending);
        }
    }
}

StepResult ResultOf(const ChatGoto& then, const std::map<std::string, int>& tops, bool targetHasBottom) {
    switch (then.kind) {
        case ChatGoto::Kind::Win:
            return StepResult::Win(then.delay);
        case ChatGoto::Kind::Lose:
            return StepResult::Lose(then.delay);
        default: {
            const int t = tops.at(then.choice);
            return targetHasBottom ? StepResult::Continue(t, t + 1) : StepResult::SingleOption(t);
        }
    }
}

// Choices in file order give the rows in step order: top 1, bottom 2, top 3, ...
void Number(CompiledLevel& out) {
    const ChatEntry& entry = *out.source;
    std::map<std::string, int> tops;
    for (std::size_t i = 0; i < entry.choices.size(); ++i)
        tops[entry.choices[i].name] = static_cast<int>(2 * i + 1);
    for (const ChatChoice& c : entry.choices) {
        const int t = tops.at(c.name);
        for (const auto& [button, slot] :
             {std::pair{AnswerButton::Top, &c.top}, std::pair{AnswerButton::Bottom, &c.bottom}}) {
            if (!*slot) continue;
            const ChatAnswer& a = **slot;
            ScriptStep row{out.level,
                           button,
                           button == AnswerButton::Top ? t : t + 1,
                           a.sends ? a.sends->text : a.label.text,
                           std::nullopt,
                           a.meter,
                           StepResult::Lose(9)};
            if (a.reply) row.reply = a.reply->text;
            const ChatChoice* target = nullptr;
            if (a.then.kind == ChatGoto::Kind::Choice)
                target = &*std::find_if(entry.choices.begin(), entry.choices.end(),
                                        [&](const ChatChoice& other) { return other.name == a.then.choice; });
            row.result = ResultOf(a.then, tops, target && target->bottom);
            if (target) {
                row.topAnswer = a.then.topReads ? a.then.topReads->text : target->top->label.text;
                if (target->bottom)
                    row.bottomAnswer =
                        a.then.bottomReads ? a.then.bottomReads->text : target->bottom->label.text;
            }
            row.noReplyCue = a.noReply.value_or(NoReplyCue::Seen);
            out.rows.push_back(row);
            out.answers.push_back(&a);
        }
    }
}

// The walk of the numbered rows: what the content check finds that the parser could not.
void CheckWalk(const CompiledLevel& level, ChatFaults& faults) {
    const LevelReport report = CheckLevel(level.content());
    std::set<std::string> unreached;
    for (const ContentFault& f : report.faults) {
        const ScriptStep* row = FindStep(level.rows, f.button, f.step);
        const int line =
            row ? level.answers[static_cast<std::size_t>(row - level.rows.data())]->label.line : 1;
        if (f.fault == Fault::UnreachedRow) {
            const ChatChoice& choice = level.source->choices[static_cast<std::size_t>((f.step - 1) / 2)];
            if (unreached.insert(choice.name).second)
                faults.fault(choice.line, "choice '" + choice.name +
                                              "' is never reached: no path from the opening leads to it");
            continue;
        }
        faults.fault(line, Describe(f).substr(Describe(f).find(": ") + 2));
    }
}

void Fit(const TextFit& fit, ChatFaults& faults, const ChatText& text, TextUse use) {
    if (!fit) return;
    if (const std::string why = fit(text.text, use); !why.empty()) faults.warn(text.line, why);
}

}  // namespace

std::string Words(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const char next = c == '\n' ? ' ' : c;
        if (next == ' ' && !out.empty() && out.back() == ' ') continue;
        out += next;
    }
    return out;
}

std::string Quoted(std::string_view text) {
    return "\"" + Escaped(text) + "\"";
}

int LevelOfFileName(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    if (name.size() < 4 || name[0] < '0' || name[0] > '9' || name[1] < '0' || name[1] > '9' ||
        name[2] != '-' || !name.ends_with(".chat"))
        return -1;
    return (name[0] - '0') * 10 + (name[1] - '0');
}

CompiledLevel CompileLevel(std::string_view source, int level, ChatFaults& faults) {
    CompiledLevel out;
    out.level = level;
    out.source = std::make_unique<ChatEntry>(ParseLevelFile(source, faults));
    const ChatEntry& entry = *out.source;
    if (entry.line == 0) return out;  // an empty file, already said
    CheckEntry(entry, faults, true);
    CheckChoices(entry, faults);
    if (faults.anyFault()) return out;
    out.entry.levelTitle = entry.title->text;
    out.entry.boyTitle = entry.correspondent->text;
    for (const ChatText& line : entry.opens) out.entry.openingLines.push_back(line.text);
    out.entry.topLabel = entry.choices.front().top->label.text;
    out.entry.bottomLabel = entry.choices.front().bottom->label.text;
    out.entry.avatar = entry.avatar;
    Number(out);
    CheckWalk(out, faults);
    return out;
}

void WarnLevel(const CompiledLevel& level, ChatFaults& faults, const TextFit& fit) {
    std::set<std::pair<const ChatAnswer*, std::string_view>> told;
    for (const WalkPress& press : WalkLevel(level.content()).presses) {
        if (!press.row) continue;
        const ChatAnswer* answer = level.answers[static_cast<std::size_t>(press.row - level.rows.data())];
        if (answer->sendsInstead || Words(press.row->echo) == Words(press.label)) continue;
        if (told.insert({answer, press.label}).second)
            faults.warn(answer->sends ? answer->sends->line : answer->label.line,
                        "she sends " + Quoted(press.row->echo) + " from the button " + Quoted(press.label) +
                            "; write 'sends instead' if other words are meant");
    }
    for (const ChatText& line : level.source->opens) Fit(fit, faults, line, TextUse::Bubble);
    for (const ChatChoice& c : level.source->choices)
        for (const std::optional<ChatAnswer>* slot : {&c.top, &c.bottom}) {
            if (!*slot) continue;
            const ChatAnswer& a = **slot;
            Fit(fit, faults, a.label, TextUse::Label);
            Fit(fit, faults, a.sends ? *a.sends : a.label, TextUse::Bubble);
            if (a.reply) Fit(fit, faults, *a.reply, TextUse::Bubble);
            for (const std::optional<ChatText>* reads : {&a.then.topReads, &a.then.bottomReads})
                if (*reads) Fit(fit, faults, **reads, TextUse::Label);
        }
}

CompiledUnplayed CompileUnplayed(std::string_view source, ChatFaults& faults) {
    CompiledUnplayed out;
    out.source = std::make_unique<std::vector<ChatEntry>>(ParseUnplayedFile(source, faults));
    for (const ChatEntry& entry : *out.source) {
        CheckEntry(entry, faults, false);
        if (!entry.topLabel || !entry.bottomLabel)
            faults.fault(entry.line, "an entry offers two first answers: write a top and a bottom line");
    }
    if (faults.anyFault()) return out;
    for (const ChatEntry& entry : *out.source) {
        LevelEntry e{entry.title->text,    entry.correspondent->text, {},
                     entry.topLabel->text, entry.bottomLabel->text,   entry.avatar};
        for (const ChatText& line : entry.opens) e.openingLines.push_back(line.text);
        out.entries.push_back(std::move(e));
    }
    return out;
}

void WarnUnplayed(const CompiledUnplayed& unplayed, ChatFaults& faults, const TextFit& fit) {
    for (const ChatEntry& entry : *unplayed.source) {
        for (const ChatText& line : entry.opens) Fit(fit, faults, line, TextUse::Bubble);
        for (const std::optional<ChatText>* label : {&entry.topLabel, &entry.bottomLabel})
            if (*label) Fit(fit, faults, **label, TextUse::Label);
    }
}
