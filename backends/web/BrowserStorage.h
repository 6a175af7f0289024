// What the settings store asks of the page's localStorage, behind an interface so that the store's
// own rules (damaged values, all or none, writing back) are tested without a browser.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class BrowserStorage {
public:
    virtual ~BrowserStorage() = default;
    // The text stored under key; none when there is none or storage cannot be read.
    virtual std::optional<std::string> get(const std::string& key) = 0;
    // Stores every pair, all or none: when the browser refuses one, those written are put back.
    virtual bool setAll(const std::vector<std::pair<std::string, std::string>>& pairs) = 0;
    // The keys that start with prefix, without it; none when storage cannot be read.
    virtual std::optional<std::vector<std::string>> keys(const std::string& prefix) = 0;
    // A line over the game that the player sees, not only the console.
    virtual void notice(const std::string& text) = 0;
};
