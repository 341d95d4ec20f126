// The engine's sound interface: precaches and sounds are recorded, and every
// sound is kept with all its parameters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/IEngineSound.h"
#include "transcript.h"

namespace sim
{

struct Sound
{
    std::vector<int> recipients;
    int entity = 0;
    int channel = 0;
    std::string sample;
    float volume = 0.0f;
    float attenuation = 0.0f;
    int flags = 0;
    int pitch = 0;
    std::optional<Vector> origin;
    std::optional<Vector> direction;
    std::optional<std::vector<Vector>> origins;
    bool updatePositions = false;
    float soundTime = 0.0f;
    int speaker = 0;
};

class EngineSound final : public IEngineSound
{
public:
    explicit EngineSound(Transcript& transcript) : m_transcript(transcript) {}
    EngineSound(const EngineSound&) = delete;
    EngineSound& operator=(const EngineSound&) = delete;

    // Records `precache sound "<sample>" preload=<bool>`; answers true.
    bool PrecacheSound(const char* pSample, bool bPreload) override;
    // Keeps the sound and records
    // `sound to=<recipients> entity=<n> channel=<n> sample="<name>" volume=<f>
    //  attenuation=<f> flags=<n> pitch=<n> origin=(x y z)|none direction=(x y z)|none
    //  origins=(x y z),...|none update=<bool> time=<f> speaker=<n>` (one line).
    void EmitSound(IRecipientFilter& filter, int iEntIndex, int iChannel, const char* pSample,
                   float flVolume, float flAttenuation, int iFlags, int iPitch,
                   const Vector* pOrigin, const Vector* pDirection,
                   CUtlVector<Vector>* pUtlVecOrigins, bool bUpdatePositions, float soundtime,
                   int speakerentity) override;

    // Every sound emitted so far, in order.
    const std::vector<Sound>& Emitted() const { return m_emitted; }

private:
    Transcript& m_transcript;
    std::vector<Sound> m_emitted;
};

} // namespace sim
