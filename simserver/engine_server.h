// The engine's server interface as the simulated server answers it, from
// its world, its model table and its user messages.
#pragma once

#include <string>
#include <vector>

#include "engine/eiface.h"
#include "transcript.h"
#include "user_messages.h"
#include "world.h"

namespace sim
{

class EngineServer final : public IVEngineServer
{
public:
    EngineServer(Transcript& transcript, World& world, UserMessages& messages)
        : m_transcript(transcript), m_world(world), m_messages(messages)
    {
    }
    EngineServer(const EngineServer&) = delete;
    EngineServer& operator=(const EngineServer&) = delete;

    void SetGameDir(std::string gameDir) { m_gameDir = std::move(gameDir); }

    void GetGameDir(char* szGetGameDir, int maxlen) override;
    // Records `log "<text>"`.
    void LogPrint(const char* msg) override;

    // Models are numbered from 1 in the order they are first precached; the
    // same name always gets the same index. Records
    // `precache model "<name>" preload=<bool> index=<n>`.
    int PrecacheModel(const char* s, bool preload) override;

    // The user id of the client holding the edict, whatever its flags say;
    // -1 for an edict holding no client.
    int GetPlayerUserId(const edict_t* e) override;
    // See World::IndexOfEdict and World::EdictOfIndex.
    int IndexOfEdict(const edict_t* pEdict) override { return m_world.IndexOfEdict(pEdict); }
    edict_t* PEntityOfEntIndex(int iEntIndex) override { return m_world.EdictOfIndex(iEntIndex); }

    // See UserMessages::Begin and UserMessages::End.
    bf_write* UserMessageBegin(IRecipientFilter* filter, int msg_type) override
    {
        return m_messages.Begin(filter, msg_type);
    }
    void MessageEnd() override { m_messages.End(); }

    void ClientCommand(edict_t*, const char*) override {}
    void ClientPrintf(edict_t*, const char*) override {}
    const char* Cmd_Argv(int) override { return ""; }

private:
    Transcript& m_transcript;
    World& m_world;
    UserMessages& m_messages;
    std::string m_gameDir;
    std::vector<std::string> m_models;
};

} // namespace sim
