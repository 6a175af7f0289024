// The browser's settings store: each value is one entry of the page's localStorage, written when
// set() is called, so closing the tab or reloading right after loses nothing. Keys are stored as
// "two-replies.<key>" and values as decimal text.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/Log.h"
#include "platform/Services.h"

// The browser's counterpart of the desktop's OpenSettingsStore. Never fails: when localStorage
// cannot be written (blocked, refused, full) the game plays on settings kept in memory, starting
// from what can still be read, after one warning and one notice the player sees.
std::unique_ptr<engine::SettingsStore> OpenSettingsStore(const std::string& dataDir, engine::Log& log);

class LocalStorageSettingsStore final : public engine::SettingsStore {
public:
    explicit LocalStorageSettingsStore(engine::Log& log) : log_(log) {}

    // A stored value that is not a whole number in int's range is warned about once and read as 0.
    int getInt(const std::string& key) override;
    // A write the browser refuses (its quota is full) keeps values in memory from then on, and
    // localStorage keeps what it held.
    void setInt(const std::string& key, int value) override;
    // Written in one run of JavaScript, which a closing tab cannot cut in two, and all or none:
    // when the browser refuses one, those already written are put back.
    void setMany(const std::map<std::string, int>& values) override;
    std::map<std::string, int> all() override;
    // From now on values live in memory, starting from what is stored; warns why, once.
    void keepInMemory(const std::string& why);

private:
    std::map<std::string, int> stored();

    engine::Log& log_;
    std::set<std::string> warnedDamaged_;
    std::unique_ptr<engine::MemorySettingsStore> memory_;
};
