#include "mathlib/mathlib.h"

#include <math.h>

namespace
{
float PortableSqrt(float x)
{
    return sqrtf(x);
}
} // namespace

float (*pfSqrt)(float x) = PortableSqrt;

void MathLib_Init(float /*gamma*/, float /*texGamma*/, float /*brightness*/, int /*overbright*/,
                  bool /*bAllow3DNow*/, bool /*bAllowSSE*/, bool /*bAllowSSE2*/, bool /*bAllowMMX*/)
{
    // sqrtf is correctly rounded on every build, so the portable routine
    // stays whatever instruction sets are allowed.
    pfSqrt = PortableSqrt;
}
