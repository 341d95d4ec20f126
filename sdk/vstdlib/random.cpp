#include "vstdlib/random.h"

#include <stdint.h>

namespace
{
// xorshift32: small, fast and the same on every build.
uint32_t s_State = 2463534242u;

uint32_t Next()
{
    s_State ^= s_State << 13;
    s_State ^= s_State >> 17;
    s_State ^= s_State << 5;
    return s_State;
}
} // namespace

void RandomSeed(int seed)
{
    s_State = static_cast<uint32_t>(seed);
    if (s_State == 0)
        s_State = 2463534242u;
}

int RandomInt(int minVal, int maxVal)
{
    if (maxVal <= minVal)
        return minVal;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxVal) - minVal) + 1;
    return static_cast<int>(minVal + static_cast<int64_t>(Next() % span));
}

float RandomFloat(float minVal, float maxVal)
{
    // 24 random bits give every float of [0, 1) that a float can step by.
    float unit = static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    return minVal + (maxVal - minVal) * unit;
}
