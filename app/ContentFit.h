// `--check-content FILE...`: the writers' check of .chat files, measuring their texts as the game shows them.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Faults and warnings of each file, then its endings; 1 when a file has a fault.
int CheckContentFiles(const std::vector<std::string>& files, std::ostream& out);
