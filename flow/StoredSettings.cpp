#include "flow/StoredSettings.h"

#include "platform/Engine.h"

int ReadStoredCount(const std::string& key) {
    auto& e = engine::app();
    const int value = e.settings().getInt(key);
    if (value >= 0) return value;
    e.log().Warning("Stored \"" + key + "\" is " + std::to_string(value) + "; reading it as 0");
    return 0;
}

int ReadStoredChoice(const std::string& key, int count) {
    auto& e = engine::app();
    const int value = e.settings().getInt(key);
    if (value >= 0 && value < count) return value;
    e.log().Warning("Stored \"" + key + "\" is " + std::to_string(value) + "; reading it as 0");
    return 0;
}
