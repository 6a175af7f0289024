#include "backends/web/LocalStorageSettingsStore.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Tr.h"

namespace {

std::optional<int> ParseStored(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

void LocalStorageSettingsStore::keepInMemory(const std::string& why) {
    log_.Warning(why);
    // Translators: a line over the game when the browser refuses to store anything.
    storage_->notice(engine::Tr("storage notice", "Progress can't be saved in this browser"));
    memory_ = std::make_unique<engine::MemorySettingsStore>(stored());
}

int LocalStorageSettingsStore::getInt(const std::string& key) {
    if (memory_) return memory_->getInt(key);
    const std::optional<std::string> text = storage_->get(kPrefix + key);
    if (!text) return 0;
    if (const auto value = ParseStored(*text)) return *value;
    if (warnedDamaged_.insert(key).second)
        log_.Warning("The stored setting " + Quoted(kPrefix + key) + " holds " + Quoted(*text) +
                     ", not a whole number; it is read as unset.");
    return 0;
}

void LocalStorageSettingsStore::setInt(const std::string& key, int value) {
    setMany({{key, value}});
}

bool LocalStorageSettingsStore::write(const std::map<std::string, int>& values) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, value] : values) pairs.emplace_back(kPrefix + key, std::to_string(value));
    if (!storage_->setAll(pairs)) return false;
    for (const auto& entry : values) warnedDamaged_.erase(entry.first);
    return true;
}

void LocalStorageSettingsStore::setMany(const std::map<std::string, int>& values) {
    if (memory_) {
        memory_->setMany(values);
        return writeBack();
    }
    if (write(values)) return;
    std::string names;
    for (const auto& entry : values) names += (names.empty() ? "" : ", ") + Quoted(kPrefix + entry.first);
    keepInMemory("The browser refused to store " + names +
                 " (its storage may be full); changes stay in memory and are stored as soon as it takes them.");
    memory_->setMany(values);
}

void LocalStorageSettingsStore::writeBack() {
    if (!memory_ || !write(memory_->all())) return;
    memory_.reset();
    log_.Info("The browser's localStorage takes the settings again: every value is stored.");
}

std::map<std::string, int> LocalStorageSettingsStore::all() {
    if (memory_) return memory_->all();
    return stored();
}

std::map<std::string, int> LocalStorageSettingsStore::stored() {
    std::map<std::string, int> out;
    for (const std::string& key : storage_->keys(kPrefix).value_or(std::vector<std::string>{})) {
        const int value = getInt(key);
        if (!warnedDamaged_.count(key)) out[key] = value;
    }
    return out;
}
