#include "engine_server.h"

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

} // namespace sim
