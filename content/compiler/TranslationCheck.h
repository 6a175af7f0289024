// The check of a translation (.po) against the template: what the game would show in English, what would
// not fit or could not be drawn, and what would say a wrong number. Faults and warnings at the .po's lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/compiler/ChatFault.h"
#include "content/compiler/ChatLevel.h"

// Says which character of a text no font the game ships can draw (why "" when all can).
using GlyphCheck = std::function<Misfit(std::string_view text)>;

// The header's "Language:" says how many plural forms each count's text needs.
// A missing, empty or fuzzy translation is a warning (the game shows the English); a line the file cannot
// be read at, a missing plural form, a placeholder (%d, %s) the English has and the translation lacks, a
// label or bubble line that does not fit, and a character no font draws are faults.
ChatFaults CheckTranslation(std::string_view poText, std::string_view potText, const TextFit& fit = {},
                            const GlyphCheck& glyphs = {});

// How a text of the template is shown, from its context: her button's label (which she also sends), a
// bubble, or neither (the interface's texts, checked by the layout).
std::optional<TextUse> UseOfContext(std::string_view context);
