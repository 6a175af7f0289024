// Where the game's read-only data (sounds, pictures, fonts) lies, found from the binary's own
// folder so that an installed tree can be moved: <bin>/../share/two-replies when installed (and for
// the programs in a build's subfolders), <bin>/share/two-replies beside the binary in a build.
#pragma once

#include <string>

namespace sdl {

// The first of the two that holds the fonts; the installed one when neither does (each file
// then warns by name as it is missed).
const std::string& DataFolder();

}  // namespace sdl
