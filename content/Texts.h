// The language the game shows its texts in: the level tables and the interface's texts, translated
// from content/translations/ where a translation has the text, English where it has none.
#pragma once

#include <string>
#include <string_view>

#include "content/Translation.h"

// Switches every text to a shipped language ("en", "es", "pt-BR", "de", "fr", "ja", "ar"). Rows and entries already
// handed out stay valid: each language's tables are made once and kept. False, the current language
// kept, while its .po text is not here (a page that has not fetched it yet).
bool UseLanguage(std::string_view code);
std::string_view CurrentLanguage();
const Translation& CurrentTranslation();

// An interface text in the current language (what engine::Tr calls).
std::string TranslatedText(std::string_view context, std::string_view english);
// A count's text ("%d coins added"), its plural form chosen by the language, with %d replaced by n.
std::string TranslatedCount(std::string_view context, std::string_view one, std::string_view other, long n);

// A shipped .po file's text by its name ("es.po"): built into the desktop's game, and on a page read from
// the file the page fetched when the language was chosen; empty when there is none (yet). One parser,
// Translation's, reads both.
std::string_view ShippedPoText(std::string_view poName);
