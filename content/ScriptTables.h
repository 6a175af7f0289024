// Internal to content/: the table of each level, and shorthands that keep those tables reading as tables.
#pragma once

#include <optional>
#include <span>

#include "content/ScriptStep.h"

namespace script_rows {
using enum Button;
using R = StepResult;
inline constexpr std::nullopt_t kNoReply = std::nullopt;
inline constexpr std::nullopt_t kNoScore = std::nullopt;
inline constexpr float kDown = -0.1f;
inline constexpr float kUp = 0.1f;
}  // namespace script_rows

std::span<const ScriptStep> Level00Rows();
std::span<const ScriptStep> Level01Rows();
std::span<const ScriptStep> Level02Rows();
std::span<const ScriptStep> Level03Rows();
std::span<const ScriptStep> Level04Rows();
std::span<const ScriptStep> Level05Rows();
std::span<const ScriptStep> Level06Rows();
std::span<const ScriptStep> Level07Rows();
std::span<const ScriptStep> Level08Rows();
std::span<const ScriptStep> Level09Rows();
std::span<const ScriptStep> Level10Rows();
std::span<const ScriptStep> Level11Rows();
std::span<const ScriptStep> Level12Rows();
std::span<const ScriptStep> Level13Rows();
std::span<const ScriptStep> Level14Rows();
std::span<const ScriptStep> Level15Rows();
std::span<const ScriptStep> Level16Rows();
std::span<const ScriptStep> Level17Rows();
