// The languages the game ships, by the codes browsers give (BCP 47), and the player's system's choice.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

struct ShippedLanguage {
    std::string_view code;    // "pt-BR"
    std::string_view poName;  // its file in content/translations/, "pt_BR.po"; English has none
    std::string_view name;    // in its own words, for the settings: "Português (Brasil)"
};

// English first, then the translations.
std::span<const ShippedLanguage> ShippedLanguages();

// The shipped language a tag names ("pt-BR", "pt_BR", "pt_BR.UTF-8", "de_DE", "fr-CA", "es"), or nothing.
// A region the game does not ship falls to the language's own ("fr-CA" is "fr"); Portuguese is Brazil's.
std::optional<std::string_view> MatchLanguage(std::string_view tag);

// Whether a shipped language's code ("ar") names a script read right to left.
bool WritesRightToLeft(std::string_view code);

// The first shipped language of an ordered list of tags (as navigator.languages), or English.
std::string_view FirstShipped(std::span<const std::string_view> tags);

// The language the system asks for, read as gettext reads it: LC_ALL, else LC_MESSAGES, else LANG is the
// locale; a "C" or "POSIX" locale is English; otherwise LANGUAGE's list comes first. English when none
// is shipped.
std::string_view SystemLanguage(const std::function<const char*(const char*)>& getenv);
