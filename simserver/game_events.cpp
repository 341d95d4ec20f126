#include "game_events.h"

#include <string>

namespace sim
{

bool GameEventManager::AddListener(IGameEventListener2*, const char* name, bool bServerSide)
{
    m_transcript.Add("event", "listen " + Quoted(name ? name : "") +
                                  (bServerSide ? " server=true" : " server=false"));
    return true;
}

void GameEventManager::RemoveListener(IGameEventListener2*)
{
    m_transcript.Add("event", "remove");
}

} // namespace sim
