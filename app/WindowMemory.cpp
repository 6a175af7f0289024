#include "app/WindowMemory.h"

#include "platform/Services.h"

namespace {
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr int kSmallest = 100;  // as --window-size allows
}  // namespace

std::optional<WindowPlacement> RememberedPlacement(engine::SettingsStore& store) {
    // The four are stored together; a missing size reads as 0.
    const WindowPlacement p{store.getInt(kX), store.getInt(kY), store.getInt(kWidth), store.getInt(kHeight)};
    if (p.width < kSmallest || p.height < kSmallest) return std::nullopt;
    return p;
}

void RememberPlacement(engine::SettingsStore& store, const WindowPlacement& placement) {
    store.setInt(kX, placement.x);
    store.setInt(kY, placement.y);
    store.setInt(kWidth, placement.width);
    store.setInt(kHeight, placement.height);
}
