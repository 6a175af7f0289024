// The browser's settings store on a fake localStorage with a quota: what it refuses stays in memory
// with one warning, and is written back whole as soon as the storage takes it again.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backends/web/LocalStorageSettingsStore.h"

namespace {

// Holds at most `room` entries, all or none per write, as a full browser storage refuses.
struct FakeStorage final : BrowserStorage {
    std::map<std::string, std::string> entries;
    std::size_t room = 100;
    std::vector<std::string> notices;

    std::optional<std::string> get(const std::string& key) override {
        const auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
    bool setAll(const std::vector<std::pair<std::string, std::string>>& pairs) override {
        auto after = entries;
        for (const auto& [key, value] : pairs) after[key] = value;
        if (after.size() > room) return false;
        entries = std::move(after);
        return true;
    }
    std::optional<std::vector<std::string>> keys(const std::string& prefix) override {
        std::vector<std::string> out;
        for (const auto& entry : entries)
            if (entry.first.starts_with(prefix)) out.push_back(entry.first.substr(prefix.size()));
        return out;
    }
    void notice(const std::string& text) override { notices.push_back(text); }
};

int Warnings(engine::Log& log) {
    int n = 0;
    for (const engine::LogLine& line : log.takeCollected()) n += line.level == engine::LogLevel::Warning;
    return n;
}

struct Freed {
    const char* how;
    void (*writeAgain)(LocalStorageSettingsStore& store);
};

class WebStoreWriteBack : public testing::TestWithParam<Freed> {};

TEST_P(WebStoreWriteBack, WhatAFullStorageRefusedIsWrittenWholeOnceItHasRoom) {
    engine::Log log;
    log.collect = true;
    auto owned = std::make_unique<FakeStorage>();
    FakeStorage& storage = *owned;
    LocalStorageSettingsStore store(std::move(owned), log);
    store.setMany({{"Level", 1}, {"Coins", 45}});
    storage.room = 2;  // full: nothing more fits

    store.setMany({{"Level", 2}, {"Coins", 90}, {"EverPlayed", 1}});
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_EQ(storage.notices.size(), 1u);
    EXPECT_EQ(storage.entries, (std::map<std::string, std::string>{{"two-replies.Coins", "45"},
                                                                   {"two-replies.Level", "1"}}))
        << "all or none: what it held stays";
    store.setInt("Sound", 0);
    EXPECT_EQ(Warnings(log), 0) << "one warning while it stays full";
    const std::map<std::string, int> held{{"Level", 2}, {"Coins", 90}, {"EverPlayed", 1}, {"Sound", 0}};
    EXPECT_EQ(store.all(), held);
    EXPECT_EQ(store.getInt("Coins"), 90);

    storage.room = 100;
    GetParam().writeAgain(store);
    std::map<std::string, int> expected = held;
    if (std::string(GetParam().how) == "a later set") expected["Music"] = 1;
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : expected) entries["two-replies." + key] = std::to_string(value);
    EXPECT_EQ(storage.entries, entries) << GetParam().how;
    EXPECT_EQ(Warnings(log), 0);

    // Written through again; full once more is a new warning.
    store.setInt("Coins", 135);
    EXPECT_EQ(storage.entries["two-replies.Coins"], "135");
    storage.room = storage.entries.size();
    store.setInt("Stars", 3);
    EXPECT_EQ(Warnings(log), 1);
    EXPECT_EQ(store.getInt("Stars"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Freed, WebStoreWriteBack,
    testing::Values(Freed{"a later set", [](LocalStorageSettingsStore& s) { s.setInt("Music", 1); }},
                    Freed{"the page hidden", [](LocalStorageSettingsStore& s) { s.writeBack(); }}),
    [](const testing::TestParamInfo<Freed>& info) { return info.index == 0 ? "LaterSet" : "PageHidden"; });

// Refused from the start (the opening's probe), it reads what is stored and writes it all back later.
TEST(WebStore, RefusedFromTheStartKeepsWhatWasStoredAndWritesBack) {
    engine::Log log;
    log.collect = true;
    auto owned = std::make_unique<FakeStorage>();
    FakeStorage& storage = *owned;
    storage.entries = {{"two-replies.Level", "6"}, {"two-replies.Coins", "12 coins"}, {"other.Key", "x"}};
    storage.room = 0;
    LocalStorageSettingsStore store(std::move(owned), log);
    store.keepInMemory("refused");
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"Level", 6}})) << "a damaged value is not kept";
    EXPECT_EQ(Warnings(log), 2) << "the refusal, and the damaged value once";
    store.setInt("Coins", 45);
    EXPECT_EQ(storage.entries["two-replies.Coins"], "12 coins");

    storage.room = 100;
    store.setInt("Level", 7);
    EXPECT_EQ(storage.entries["two-replies.Level"], "7");
    EXPECT_EQ(storage.entries["two-replies.Coins"], "45");
    EXPECT_EQ(storage.entries["other.Key"], "x");
    EXPECT_EQ(Warnings(log), 0);
}

}  // namespace
