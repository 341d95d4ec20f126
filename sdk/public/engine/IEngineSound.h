// The engine's sound interface on the server.
#pragma once

#include "mathlib/vector.h"
#include "tier1/utlvector.h"

class IRecipientFilter;

#define IENGINESOUND_SERVER_INTERFACE_VERSION "IEngineSoundServer003"

class IEngineSound
{
public:
    // Makes the sample known to the clients before it is played.
    virtual bool PrecacheSound(const char* pSample, bool bPreload) = 0;

    // Plays the sample for the filter's clients, from the entity of client
    // index iEntIndex at pOrigin; null pointers mean "not given".
    virtual void EmitSound(IRecipientFilter& filter, int iEntIndex, int iChannel,
                           const char* pSample, float flVolume, float flAttenuation, int iFlags,
                           int iPitch, const Vector* pOrigin, const Vector* pDirection,
                           CUtlVector<Vector>* pUtlVecOrigins, bool bUpdatePositions,
                           float soundtime, int speakerentity) = 0;

protected:
    ~IEngineSound() = default;
};
