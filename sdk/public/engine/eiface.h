// The engine's server interface, as far as the plug-in calls it.
#pragma once

#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"

class IVEngineServer
{
public:
    // The game directory, terminated and cut to maxlen bytes.
    virtual void GetGameDir(char* szGetGameDir, int maxlen) = 0;
    // Writes the text to the server log.
    virtual void LogPrint(const char* msg) = 0;

protected:
    ~IVEngineServer() = default;
};
