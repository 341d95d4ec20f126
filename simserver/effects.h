// The game's effects interface: every beam is recorded and kept with all its
// parameters.
#pragma once

#include <vector>

#include "game/IEffects.h"
#include "transcript.h"

namespace sim
{

struct BeamEffect
{
    Vector start;
    Vector end;
    int modelIndex = 0;
    int haloIndex = 0;
    int startFrame = 0;
    int frameRate = 0;
    float life = 0.0f;
    int width = 0;
    int endWidth = 0;
    int fadeLength = 0;
    int noise = 0;
    int red = 0;
    int green = 0;
    int blue = 0;
    int brightness = 0;
    int speed = 0;
};

class Effects final : public IEffects
{
public:
    explicit Effects(Transcript& transcript) : m_transcript(transcript) {}
    Effects(const Effects&) = delete;
    Effects& operator=(const Effects&) = delete;

    // Keeps the beam and records
    // `beam start=(x y z) end=(x y z) model=<n> halo=<n> startframe=<n> framerate=<n>
    //  life=<f> width=<n> endwidth=<n> fadelength=<n> noise=<n> red=<n> green=<n> blue=<n>
    //  brightness=<n> speed=<n>` (one line).
    void Beam(const Vector& Start, const Vector& End, int nModelIndex, int nHaloIndex,
              unsigned char frameStart, unsigned char frameRate, float flLife, unsigned char width,
              unsigned char endWidth, unsigned char fadeLength, unsigned char noiseAmplitude,
              unsigned char red, unsigned char green, unsigned char blue, unsigned char brightness,
              unsigned char speed) override;

    // Every beam drawn so far, in order.
    const std::vector<BeamEffect>& Drawn() const { return m_drawn; }

private:
    Transcript& m_transcript;
    std::vector<BeamEffect> m_drawn;
};

} // namespace sim
