// Markers as bit patterns, so that NaN payloads and -0.0 compare exactly.
#pragma once

#include <stdint.h>
#include <string.h>

#include <array>
#include <ostream>

#include "mathlib/vector.h"

typedef std::array<uint32_t, 3> VectorBits;

inline VectorBits BitsOf(const Vector& v)
{
    VectorBits bits;
    memcpy(&bits[0], &v.x, sizeof(v.x));
    memcpy(&bits[1], &v.y, sizeof(v.y));
    memcpy(&bits[2], &v.z, sizeof(v.z));
    return bits;
}

inline Vector FromBits(const VectorBits& bits)
{
    Vector v;
    memcpy(&v.x, &bits[0], sizeof(v.x));
    memcpy(&v.y, &bits[1], sizeof(v.y));
    memcpy(&v.z, &bits[2], sizeof(v.z));
    return v;
}

// Lets GoogleTest print markers.
inline void PrintTo(const Vector& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
