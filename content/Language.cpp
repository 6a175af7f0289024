#include "content/Language.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr std::array<ShippedLanguage, 7> kShipped{{
    {"en", "", "English"},
    {"es", "es.po", "Español"},
    {"pt-BR", "pt_BR.po", "Português (Brasil)"},
    {"de", "de.po", "Deutsch"},
    {"fr", "fr.po", "Français"},
    {"ja", "ja.po", "日本語"},
    {"ar", "ar.po", "العربية"},
}};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::span<const ShippedLanguage> ShippedLanguages() { return kShipped; }

bool WritesRightToLeft(std::string_view code) { return code == "ar"; }

std::optional<std::string_view> MatchLanguage(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));  // a POSIX locale's encoding and modifier
    std::string language;
    std::size_t i = 0;
    for (; i < tag.size() && tag[i] != '-' && tag[i] != '_'; ++i) language += Lower(tag[i]);
    if (language.empty()) return std::nullopt;
    for (const ShippedLanguage& l : kShipped)
        if (l.code.substr(0, l.code.find('-')) == language) return l.code;
    return std::nullopt;
}

std::string_view FirstShipped(std::span<const std::string_view> tags) {
    for (const std::string_view tag : tags)
        if (const auto code = MatchLanguage(tag)) return *code;
    return "en";
}

std::string_view SystemLanguage(const std::function<const char*(const char*)>& getenv) {
    auto get = [&](const char* name) -> std::string_view {
        const char* value = getenv(name);
        return value ? value : "";
    };
    std::string_view locale = get("LC_ALL");
    if (locale.empty()) locale = get("LC_MESSAGES");
    if (locale.empty()) locale = get("LANG");
    const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX") return "en";
    std::vector<std::string_view> tags;
    for (std::string_view list = get("LANGUAGE"); !list.empty();) {
        const std::size_t colon = list.find(':');
        tags.push_back(list.substr(0, colon));
        list = colon == std::string_view::npos ? "" : list.substr(colon + 1);
    }
    tags.push_back(locale);
    return FirstShipped(tags);
}
