/*
 * Turns one beam request into a transcript record and a stored copy; both come from the same
 * BeamEffect, so they cannot disagree.
 */
#include "effects.h"

#include "fields.h"

namespace sim
{

void Effects::Beam(const Vector& Start, const Vector& End, int nModelIndex, int nHaloIndex,
                   unsigned char frameStart, unsigned char frameRate, float flLife,
                   unsigned char width, unsigned char endWidth, unsigned char fadeLength,
                   unsigned char noiseAmplitude, unsigned char red, unsigned char green,
                   unsigned char blue, unsigned char brightness, unsigned char speed)
{
    // The struct is filled by position, so this list must follow the member order of BeamEffect.
    // Most neighbours are plain ints, so two swapped entries would still compile and be recorded
    // under each other's label.
    const BeamEffect beam{Start,  End,   nModelIndex, nHaloIndex, frameStart,     frameRate,
                          flLife, width, endWidth,    fadeLength, noiseAmplitude, red,
                          green,  blue,  brightness,  speed};
    m_transcript.Add(
        "beam", "start=" + VectorText(beam.start) + " end=" + VectorText(beam.end) + " model=" +
                    std::to_string(beam.modelIndex) + " halo=" + std::to_string(beam.haloIndex) +
                    " startframe=" + std::to_string(beam.startFrame) +
                    " framerate=" + std::to_string(beam.frameRate) +
                    " life=" + FloatText(beam.life) + " width=" + std::to_string(beam.width) +
                    " endwidth=" + std::to_string(beam.endWidth) +
                    " fadelength=" + std::to_string(beam.fadeLength) +
                    " noise=" + std::to_string(beam.noise) + " red=" + std::to_string(beam.red) +
                    " green=" + std::to_string(beam.green) + " blue=" + std::to_string(beam.blue) +
                    " brightness=" + std::to_string(beam.brightness) +
                    " speed=" + std::to_string(beam.speed));
    // A later beam may make the vector reallocate, so a reference to an element taken through
    // Drawn() must not be held across another call.
    m_drawn.push_back(beam);
}

} // namespace sim
