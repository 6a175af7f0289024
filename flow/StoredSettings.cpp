#include "flow/StoredSettings.h"

#include "platform/Engine.h"

int ReadStoredCount(engine::Engine& e, const std::string& key) {
    const int value = e.settings().getInt(key);
    if (value >= 0) return value;
    e.log().Warning("Stored \"" + key + "\" is " + std::to_string(value) + "; reading it as 0");
    return 0;
}
