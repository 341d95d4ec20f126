// The engine's server interface, as far as the plug-in calls it.
#pragma once

struct edict_t;
class IRecipientFilter;
class bf_write;

#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"

class IVEngineServer
{
public:
    // The game directory, terminated and cut to maxlen bytes.
    virtual void GetGameDir(char* szGetGameDir, int maxlen) = 0;
    // Writes the text to the server log.
    virtual void LogPrint(const char* msg) = 0;

    // Makes the model known to the clients; its model index.
    virtual int PrecacheModel(const char* s, bool preload) = 0;

    // The user id of the client in the edict; -1 when it holds no client.
    virtual int GetPlayerUserId(const edict_t* e) = 0;

    // The entity index of an edict, and the edict of an index (null when
    // there is none).
    virtual int IndexOfEdict(const edict_t* pEdict) = 0;
    virtual edict_t* PEntityOfEntIndex(int iEntIndex) = 0;

    // Starts a user message of that index to the filter's clients; its body
    // goes into the writer returned, and MessageEnd sends it.
    virtual bf_write* UserMessageBegin(IRecipientFilter* filter, int msg_type) = 0;
    virtual void MessageEnd() = 0;

    // Runs the text as a console command typed by the client in the edict.
    virtual void ClientCommand(edict_t* pEdict, const char* szCommand) = 0;
    // Prints the text into the console of the client in the edict.
    virtual void ClientPrintf(edict_t* pEdict, const char* szMsg) = 0;
    // Word argc of the client command being handled ("" past the last).
    virtual const char* Cmd_Argv(int argc) = 0;

protected:
    ~IVEngineServer() = default;
};
