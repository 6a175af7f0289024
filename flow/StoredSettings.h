// Reading the stored counters the game relies on being non-negative.
#pragma once

#include <string>

// The stored integer under key; a negative value (only a damaged or edited store holds one)
// reads as 0 with one warning.
int ReadStoredCount(const std::string& key);

// A stored on/off switch: 1 on, 0 off, absent reads as whenAbsent; any other value (a damaged
// or edited store) reads as whenAbsent with one warning.
bool ReadStoredSwitch(const std::string& key, bool whenAbsent);
