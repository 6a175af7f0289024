// The browser's settings store: each value is one entry of the page's localStorage, written when
// set() is called, so closing the tab or reloading right after loses nothing. Keys are stored as
// "two-replies.<key>" and values as decimal text.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "backends/web/BrowserStorage.h"
#include "platform/Log.h"
#include "platform/Services.h"

class LocalStorageSettingsStore;

// The browser's counterpart of the desktop's OpenSettingsStore (in the page's build only). Never
// fails: when localStorage cannot be written (blocked, refused, full) the game plays on settings
// kept in memory, starting from what can still be read, after one warning and one notice the
// player sees, and writes them back as soon as the browser takes them again.
std::unique_ptr<LocalStorageSettingsStore> OpenSettingsStore(const std::string& dataDir, engine::Log& log);

class LocalStorageSettingsStore final : public engine::SettingsStore {
public:
    static constexpr const char* kPrefix = "two-replies.";  // before each key in localStorage

    LocalStorageSettingsStore(std::unique_ptr<BrowserStorage> storage, engine::Log& log)
        : storage_(std::move(storage)), log_(log) {}

    // A stored value that is not a whole number in int's range is warned about once and read as 0.
    int getInt(const std::string& key) override;
    // A write the browser refuses (its quota is full) keeps every value in memory from then on,
    // localStorage keeping what it held, until a later write is taken: then all of them are.
    void setInt(const std::string& key, int value) override;
    // Written in one run of JavaScript, which a closing tab cannot cut in two, and all or none:
    // when the browser refuses one, those already written are put back.
    void setMany(const std::map<std::string, int>& values) override;
    std::map<std::string, int> all() override;
    // From now on values live in memory, starting from what is stored; warns why, once.
    void keepInMemory(const std::string& why);
    // What memory holds that localStorage does not, written if the browser takes it now: at each
    // set, and when the page is hidden (the last a closing tab allows).
    void writeBack();

private:
    std::map<std::string, int> stored();
    bool write(const std::map<std::string, int>& values);

    std::unique_ptr<BrowserStorage> storage_;
    engine::Log& log_;
    std::set<std::string> warnedDamaged_;
    std::unique_ptr<engine::MemorySettingsStore> memory_;  // while localStorage is behind
};
