// Fixture: a game file that includes the scene builder, compiled with the game's include roots (where
// it must fail) and with the scenes' (where it compiles).
#include "scenes/StageBuilder.h"
