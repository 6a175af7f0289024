#include "flow/StoredSettings.h"

#include "platform/Engine.h"

int ReadStoredCount(engine::Engine& e, const std::string& key) {
    const int value = e.settings().getInt(key);
    if (value >= 0) return value;
    e.log().Warning("Stored \"" + key + "\" is " + std::to_string(value) + "; reading it as 0");
    return 0;
}

int ReadStoredChoice(engine::Engine& e, const std::string& key, int count) {
    const int value = e.settings().getInt(key);
    if (value >= 0 && value < count) return value;
    e.log().Warning("Stored \"" + key + "\" is " + std::to_string(value) + "; reading it as 0");
    return 0;
}

bool ReadStoredSwitch(engine::Engine& e, const std::string& key, bool whenAbsent) {
    // A stored 0 and an absent key both get as 0: only the whole table tells them apart.
    const auto values = e.settings().all();
    const auto it = values.find(key);
    if (it == values.end()) return whenAbsent;
    if (it->second == 0 || it->second == 1) return it->second == 1;
    e.log().Warning("Stored \"" + key + "\" is " + std::to_string(it->second) + "; reading it as " +
                    (whenAbsent ? "on" : "off"));
    return whenAbsent;
}
