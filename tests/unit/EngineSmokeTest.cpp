/*
 * Passes whenever the engine header compiles and the test program links.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(EngineSmoke, Builds) { SUCCEED(); }
