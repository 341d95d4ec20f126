// The engine's shared random number stream (vstdlib). The same seed gives
// the same numbers on every build.
#pragma once

#include "vstdlib/vstdlib.h"

VSTDLIB_INTERFACE void RandomSeed(int seed);

// Uniform in [minVal, maxVal], both ends included.
VSTDLIB_INTERFACE int RandomInt(int minVal, int maxVal);

// Uniform in [minVal, maxVal).
VSTDLIB_INTERFACE float RandomFloat(float minVal = 0.0f, float maxVal = 1.0f);
