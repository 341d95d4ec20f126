// The engine's server interface as the simulated server answers it, from
// its world, its model table, its user messages and the client command being
// handled.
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

    // Records `run "<name>" "<text>"` for the client holding the edict,
    // whatever its flags say. The text "kill" then kills a living player:
    // `killed "<name>" health <from> -> 0 lifestate=2`, after the health
    // change the plug-in made before, if any. Any other text changes nothing.
    // An edict holding no client is recorded as an `engine error`.
    void ClientCommand(edict_t* pEdict, const char* szCommand) override;
    // Records `print "<name>" "<text>"`; an `engine error` as above.
    void ClientPrintf(edict_t* pEdict, const char* szMsg) override;
    // Word argc of the words that SetCommandWords gave; "" outside 0 up to
    // the last.
    const char* Cmd_Argv(int argc) override;

    // The words of the client command being handled; none outside a call.
    void SetCommandWords(std::vector<std::string> words) { m_commandWords = std::move(words); }

private:
    Transcript& m_transcript;
    World& m_world;
    UserMessages& m_messages;
    std::string m_gameDir;
    std::vector<std::string> m_models;
    std::vector<std::string> m_commandWords;
};

} // namespace sim
