// The engine's server interface as the simulated server answers it.
#pragma once

#include <string>

#include "engine/eiface.h"
#include "transcript.h"

namespace sim
{

class EngineServer final : public IVEngineServer
{
public:
    explicit EngineServer(Transcript& transcript) : m_transcript(transcript) {}

    void SetGameDir(std::string gameDir) { m_gameDir = std::move(gameDir); }

    void GetGameDir(char* szGetGameDir, int maxlen) override;
    // Records `log "<text>"`.
    void LogPrint(const char* msg) override;

    int PrecacheModel(const char*, bool) override { return 0; }
    int GetPlayerUserId(const edict_t*) override { return -1; }
    int IndexOfEdict(const edict_t*) override { return 0; }
    edict_t* PEntityOfEntIndex(int) override { return nullptr; }
    bf_write* UserMessageBegin(IRecipientFilter*, int) override { return nullptr; }
    void MessageEnd() override {}

private:
    Transcript& m_transcript;
    std::string m_gameDir;
};

} // namespace sim
