// Animation states every heroine has: the scene builds them, the chat plays them.
#pragma once

inline constexpr const char* kIdleState = "Idle";
inline constexpr const char* kTextingState = "Texting";
inline constexpr const char* kSurprisedState = "surprised";
