// A Graphviz picture of one level's conversation, for authors: `two-replies --map 6 | dot -Tsvg`.
#pragma once

#include <iosfwd>
#include <string_view>

#include "content/LevelEntry.h"
#include "content/ScriptWalk.h"

// A node per step pair reached, with the labels offered there; an edge per press with its echo, reply and
// score; wins green, losses red, loose ends red.
void WriteConversationMap(const LevelContent& level, std::string_view title, std::ostream& out);
// The shipped level 0..17; any other index gives a graph that says so.
void WriteConversationMap(int levelIndex, std::ostream& out);
