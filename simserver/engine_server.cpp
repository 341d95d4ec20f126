#include "engine_server.h"

#include <algorithm>

#include "fields.h"
#include "vstdlib/strtools.h"

namespace sim
{

void EngineServer::GetGameDir(char* szGetGameDir, int maxlen)
{
    if (szGetGameDir)
        Q_strncpy(szGetGameDir, m_gameDir.c_str(), maxlen);
}

void EngineServer::LogPrint(const char* msg)
{
    m_transcript.Add("log", Quoted(msg ? msg : ""));
}

int EngineServer::PrecacheModel(const char* s, bool preload)
{
    const std::string name = s ? s : "";
    auto found = std::find(m_models.begin(), m_models.end(), name);
    if (found == m_models.end())
        found = m_models.insert(m_models.end(), name);
    const int index = static_cast<int>(found - m_models.begin()) + 1;
    m_transcript.Add("precache", "model " + Quoted(name) + " preload=" + BoolText(preload) +
                                     " index=" + std::to_string(index));
    return index;
}

int EngineServer::GetPlayerUserId(const edict_t* e)
{
    const Client* pClient = m_world.ClientOf(e);
    return pClient ? pClient->Identity().userId : -1;
}

} // namespace sim
