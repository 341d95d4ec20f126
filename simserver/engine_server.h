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

private:
    Transcript& m_transcript;
    std::string m_gameDir;
};

} // namespace sim
