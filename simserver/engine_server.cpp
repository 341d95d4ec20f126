/*
 * Answers the plug-in's engine calls from the simulated server's own state and writes most of them
 * to the transcript. Calls that take an edict first ask the world which client holds it; without
 * one they record an engine error or return -1. Null strings become empty ones before they are
 * used.
 */
#include "engine_server.h"

#include <algorithm>

#include "fields.h"
#include "vstdlib/strtools.h"

namespace sim
{
namespace
{
// The client command that kills the player.
const char kKillCommand[] = "kill";
} // namespace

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
    // An insert may move the vector's storage, so found is taken again from its result; both paths
    // then reach the same index calculation.
    if (found == m_models.end())
        found = m_models.insert(m_models.end(), name);
    // The index is the position plus one, so 0 is never given to a model. With two names stored,
    // the second sits at offset 1 and gets 2.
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

void EngineServer::ClientCommand(edict_t* pEdict, const char* szCommand)
{
    Client* pClient = m_world.ClientOf(pEdict);
    if (!pClient)
    {
        m_transcript.Add("engine", "error " + Quoted("ClientCommand on an edict without a client"));
        return;
    }
    const std::string text = szCommand ? szCommand : "";
    m_transcript.Add("run", Quoted(pClient->Name()) + ' ' + Quoted(text));
    // The comparison is exact, so "KILL" leaves only the run record. A player who is not alive is
    // not killed a second time.
    if (text != kKillCommand || pClient->Entity().m_lifeState != kLifeAlive)
        return;
    // Both records come before Kill because they describe the health the player had until now.
    RecordHealthChange(m_transcript, *pClient);
    m_transcript.Add("killed", Quoted(pClient->Name()) + " health " +
                                   std::to_string(pClient->Entity().m_iHealth) +
                                   " -> 0 lifestate=" + std::to_string(kLifeDead));
    pClient->Kill();
}

void EngineServer::ClientPrintf(edict_t* pEdict, const char* szMsg)
{
    const Client* pClient = m_world.ClientOf(pEdict);
    if (!pClient)
    {
        m_transcript.Add("engine", "error " + Quoted("ClientPrintf to an edict without a client"));
        return;
    }
    m_transcript.Add("print", Quoted(pClient->Name()) + ' ' + Quoted(szMsg ? szMsg : ""));
}

const char* EngineServer::Cmd_Argv(int argc)
{
    if (argc < 0 || static_cast<size_t>(argc) >= m_commandWords.size())
        return "";
    // The pointer leads into m_commandWords and holds only until SetCommandWords replaces the
    // words.
    return m_commandWords[static_cast<size_t>(argc)].c_str();
}

} // namespace sim
