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
    const auto values = store.all();
    for (const char* key : {kX, kY, kWidth, kHeight})
        if (!values.contains(key)) return std::nullopt;
    const WindowPlacement p{values.at(kX), values.at(kY), values.at(kWidth), values.at(kHeight)};
    if (p.width < kSmallest || p.height < kSmallest) return std::nullopt;
    return p;
}

void RememberPlacement(engine::SettingsStore& store, const WindowPlacement& placement) {
    store.setInt(kX, placement.x);
    store.setInt(kY, placement.y);
    store.setInt(kWidth, placement.width);
    store.setInt(kHeight, placement.height);
}
