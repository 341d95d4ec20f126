// The parts of the engine's math library that the plug-in uses.
#pragma once

#include "mathlib/vector.h"

// The square root in use. It holds a portable routine from the start, so it
// may be called before MathLib_Init.
extern float (*pfSqrt)(float x);

#define FastSqrt(x) (*pfSqrt)(x)

// Sets up the math library: the gamma tables' parameters and which
// instruction sets the routines may use.
void MathLib_Init(float gamma, float texGamma, float brightness, int overbright, bool bAllow3DNow,
                  bool bAllowSSE, bool bAllowSSE2, bool bAllowMMX);

// Euclidean distance in single precision, through pfSqrt.
inline vec_t VectorDistance(const Vector& a, const Vector& b)
{
    return FastSqrt((a - b).LengthSqr());
}
