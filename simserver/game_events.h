// The engine's game-event manager. Subscriptions are recorded; no event
// fires yet.
#pragma once

#include "engine/igameevents.h"
#include "transcript.h"

namespace sim
{

class GameEventManager final : public IGameEventManager2
{
public:
    explicit GameEventManager(Transcript& transcript) : m_transcript(transcript) {}

    // Records `event listen "<name>" server=<true|false>`; every event is known.
    bool AddListener(IGameEventListener2* listener, const char* name, bool bServerSide) override;
    // Records `event remove`.
    void RemoveListener(IGameEventListener2* listener) override;

private:
    Transcript& m_transcript;
};

} // namespace sim
