// The page's localStorage through JavaScript, for the settings store.
#include <emscripten.h>

#include <cstdlib>
#include <string_view>

#include "backends/web/LocalStorageSettingsStore.h"

namespace {

// Strings handed over from JavaScript are malloc'ed there and freed here; null means none.
// Any access may throw in a browser that blocks storage, so every call catches.
// clang-format off
EM_JS(char*, StorageGet, (const char* key), {
    var value;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

// Writes "key\nvalue\n" pairs all or none: when one is refused, the ones written are put back.
EM_JS(int, StorageSetAll, (const char* pairs), {
    var lines = UTF8ToString(pairs).split("\n");
    var before = [];
    try {
        var storage = window.localStorage;
        for (var i = 0; i + 1 < lines.length; i += 2) {
            before.push([lines[i], storage.getItem(lines[i])]);
            storage.setItem(lines[i], lines[i + 1]);
        }
        return 1;
    } catch (e) {
        try {
            for (var j = before.length - 1; j >= 0; --j) {
                if (before[j][1] === null) window.localStorage.removeItem(before[j][0]);
                else window.localStorage.setItem(before[j][0], before[j][1]);
            }
        } catch (ignored) {
        }
        return 0;
    }
});

// The keys under the prefix, without it, one per line; null when storage cannot be read.
EM_JS(char*, StorageKeys, (const char* prefix), {
    var start = UTF8ToString(prefix);
    var keys = [];
    try {
        var storage = window.localStorage;
        for (var i = 0; i < storage.length; ++i) {
            var key = storage.key(i);
            if (key !== null && key.startsWith(start)) keys.push(key.substring(start.length));
        }
    } catch (e) {
        return 0;
    }
    var joined = keys.join("\n");
    var size = lengthBytesUTF8(joined) + 1;
    var text = _malloc(size);
    stringToUTF8(joined, text, size);
    return text;
});

EM_JS(int, StorageUsable, (const char* prefix), {
    try {
        var probe = UTF8ToString(prefix) + "?";
        window.localStorage.setItem(probe, "0");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// One line over the game that the player sees (web/page.js), not only the console.
EM_JS(void, ShowNotice, (const char* text), {
    if (window.twoRepliesNotice) window.twoRepliesNotice(UTF8ToString(text));
});

// clang-format on

struct JsText {
    explicit JsText(char* text) : text(text) {}
    ~JsText() { std::free(text); }
    JsText(const JsText&) = delete;
    JsText& operator=(const JsText&) = delete;
    char* text;
};

class PageStorage final : public BrowserStorage {
public:
    std::optional<std::string> get(const std::string& key) override {
        const JsText text(StorageGet(key.c_str()));
        if (!text.text) return std::nullopt;
        return std::string(text.text);
    }
    bool setAll(const std::vector<std::pair<std::string, std::string>>& pairs) override {
        std::string lines;
        for (const auto& [key, value] : pairs) lines += key + "\n" + value + "\n";
        return StorageSetAll(lines.c_str()) != 0;
    }
    std::optional<std::vector<std::string>> keys(const std::string& prefix) override {
        const JsText keys(StorageKeys(prefix.c_str()));
        if (!keys.text) return std::nullopt;
        std::vector<std::string> out;
        for (std::string_view rest = keys.text; !rest.empty();) {
            const std::size_t end = rest.find('\n');
            out.emplace_back(rest.substr(0, end));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return out;
    }
    void notice(const std::string& text) override { ShowNotice(text.c_str()); }
};

}  // namespace

std::unique_ptr<LocalStorageSettingsStore> OpenSettingsStore(const std::string&, engine::Log& log) {
    auto store = std::make_unique<LocalStorageSettingsStore>(std::make_unique<PageStorage>(), log);
    if (StorageUsable(LocalStorageSettingsStore::kPrefix) == 0)
        store->keepInMemory(
            "The browser's localStorage cannot be written (blocked, refused or full); the game reads what it "
            "holds, keeps changes in memory and stores them as soon as the browser takes them.");
    return store;
}
