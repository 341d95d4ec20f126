// The game's temporary effects on the server.
#pragma once

#include "mathlib/vector.h"

#define IEFFECTS_INTERFACE_VERSION "IEffects001"

class IEffects
{
public:
    // A beam from start to end drawn with the model's sprite for flLife
    // seconds; widths, fade, noise, colour, brightness and speed in the
    // game's units of 0 to 255.
    virtual void Beam(const Vector& Start, const Vector& End, int nModelIndex, int nHaloIndex,
                      unsigned char frameStart, unsigned char frameRate, float flLife,
                      unsigned char width, unsigned char endWidth, unsigned char fadeLength,
                      unsigned char noiseAmplitude, unsigned char red, unsigned char green,
                      unsigned char blue, unsigned char brightness, unsigned char speed) = 0;

protected:
    ~IEffects() = default;
};
