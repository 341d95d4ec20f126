// The simulated server's clients.
#include <algorithm>

#include "server.h"

namespace sim
{
namespace
{
// The address ClientConnect gives for a human, and for a bot.
const char kHumanAddress[] = "127.0.0.1:27005";
const char kBotAddress[] = "none";
// The size of the buffer ClientConnect offers for a refusal text.
const int kRefusalBytes = 128;

// Reads the live client, so a record that names it must be built before World::Remove destroys the
// object.
std::string Named(const Client& client)
{
    return Quoted(client.Name()) + " index=" + std::to_string(client.Index());
}

// The caller named in the records of a command typed with a null edict.
const char kNullCaller[] = "null";

// An answer outside the three named cases falls out of the switch and is written as its integer,
// so an unexpected value from the plugin still shows in the record.
std::string AnswerText(PLUGIN_RESULT answer)
{
    switch (answer)
    {
    case PLUGIN_CONTINUE:
        return "continue";
    case PLUGIN_OVERRIDE:
        return "override";
    case PLUGIN_STOP:
        return "stop";
    }
    return std::to_string(static_cast<int>(answer));
}

// Each word is quoted on its own with a blank before it, so the result can be appended straight to
// a caller's name, and an empty word still shows as "".
std::string QuotedWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += ' ' + Quoted(word);
    return text;
}
} // namespace

bool Server::Join(const std::string& name, const std::string& networkId)
{
    return JoinAs(name, networkId, false);
}

bool Server::JoinBot(const std::string& name)
{
    return JoinAs(name, "BOT", true);
}

// Runs the whole connection sequence in its fixed order: connect, validate the network id, put in
// server, make active. The answer is false only when Connect fails; a refusal by the plugin still
// counts as a join carried out.
bool Server::JoinAs(const std::string& name, const std::string& networkId, bool fake)
{
    if (!Connect(name, networkId, fake))
        return false;
    // A refused client is gone again.
    if (FindClient(name))
    {
        ValidateNetworkId(name);
        PutInServer(name);
        MakeActive(name);
    }
    return true;
}

bool Server::Connect(const std::string& name, const std::string& networkId, bool fake)
{
    // World::Add fills the error when the name is taken or no slot is free, and in that case the
    // plugin is not called.
    std::string error;
    Client* pClient = m_world.Add(name, networkId, fake, error);
    if (!pClient)
        return Fail(error);
    // A reference into the client, not a copy: it must not be used once the client is removed
    // below.
    const ClientIdentity& identity = pClient->Identity();
    m_transcript.Add("client",
                     "connect " + Named(*pClient) + " userid=" + std::to_string(identity.userId) +
                         " id=" + Quoted(identity.networkId) + " bot=" + (fake ? "true" : "false"));
    // Starts as true, so the client stays unless the plugin clears it through the pointer.
    bool allowed = true;
    char refusal[kRefusalBytes] = {};
    CallPlugin(
        [&](IServerPluginCallbacks& plugin)
        {
            plugin.ClientConnect(&allowed, &pClient->Edict(), identity.name.c_str(),
                                 fake ? kBotAddress : kHumanAddress, refusal, kRefusalBytes);
        });
    // The client already holds its edict while the plugin decides, so a refusal has to take it out
    // of the world again. The record comes first because Named needs the client alive.
    if (!allowed)
    {
        m_transcript.Add(
            "client",
            "refused " + Named(*pClient) + " reason=" +
                Quoted(std::string(refusal, std::find(refusal, refusal + kRefusalBytes, '\0'))));
        m_world.Remove(*pClient);
    }
    // True even after a refusal, which is why JoinAs looks the client up again before going on.
    return true;
}

// Hands the plugin the name and network id only, without an edict, unlike the other client steps
// here.
bool Server::ValidateNetworkId(const std::string& name)
{
    Client* pClient = NeedClient(name);
    if (!pClient)
        return false;
    const ClientIdentity& identity = pClient->Identity();
    m_transcript.Add("client", "validate " + Quoted(name) + " id=" + Quoted(identity.networkId));
    CallPlugin([&](IServerPluginCallbacks& plugin)
               { plugin.NetworkIDValidated(identity.name.c_str(), identity.networkId.c_str()); });
    return true;
}

bool Server::PutInServer(const std::string& name)
{
    Client* pClient = NeedClient(name);
    if (!pClient)
        return false;
    m_transcript.Add("client", "putinserver " + Named(*pClient));
    CallPlugin([pClient](IServerPluginCallbacks& plugin)
               { plugin.ClientPutInServer(&pClient->Edict(), pClient->Name().c_str()); });
    return true;
}

bool Server::MakeActive(const std::string& name)
{
    Client* pClient = NeedClient(name);
    if (!pClient)
        return false;
    m_transcript.Add("client", "active " + Named(*pClient));
    CallPlugin([pClient](IServerPluginCallbacks& plugin)
               { plugin.ClientActive(&pClient->Edict()); });
    return true;
}

// The plugin is told first and the client removed after, so that during ClientDisconnect the edict
// still belongs to the client and can be looked up.
bool Server::Leave(const std::string& name)
{
    Client* pClient = NeedClient(name);
    if (!pClient)
        return false;
    m_transcript.Add("client", "disconnect " + Named(*pClient));
    CallPlugin([pClient](IServerPluginCallbacks& plugin)
               { plugin.ClientDisconnect(&pClient->Edict()); });
    m_world.Remove(*pClient);
    return true;
}

bool Server::ClientCommand(const std::string& name, const std::vector<std::string>& words)
{
    // An unknown name ends here, with the failure already reported by NeedClient. Otherwise the
    // command client is the index less one: the client with index 1 is passed as 0.
    Client* pClient = NeedClient(name);
    return pClient && RunClientCommand(&pClient->Edict(), pClient->Index() - 1, Named(*pClient),
                                       Quoted(name), words);
}

bool Server::NullClientCommand(const std::vector<std::string>& words)
{
    // There is no index to derive a command client from, so -1 stands for it, one below the 0 of
    // the first client.
    return RunClientCommand(nullptr, -1, kNullCaller, kNullCaller, words);
}

// Shared by commands from a client and from a null edict. The words are lent to the engine server
// for the length of the plugin call, since ClientCommand itself receives only the edict.
bool Server::RunClientCommand(edict_t* pEdict, int commandClient, const std::string& caller,
                              const std::string& answerer, const std::vector<std::string>& words)
{
    if (words.empty())
        return Fail("a client command needs a word");
    m_transcript.Add("client", "command " + caller + QuotedWords(words));
    m_engineServer.SetCommandWords(words);
    // Keeps this value when no callback sets it, so the command then counts as not handled and
    // ends as unknown.
    PLUGIN_RESULT answer = PLUGIN_CONTINUE;
    CallPlugin(
        [&](IServerPluginCallbacks& plugin)
        {
            // The command client has to be set before ClientCommand, in the same call into the
            // plugin.
            plugin.SetCommandClient(commandClient);
            answer = plugin.ClientCommand(pEdict);
        });
    // Emptied so that the words of this command cannot be read after it is over.
    m_engineServer.SetCommandWords({});
    if (m_pPlugin)
        m_transcript.Add("client", "answer " + answerer + ' ' + AnswerText(answer));
    // Only a continue passes the command on to the game, which knows none; override and stop both
    // end it here.
    if (answer == PLUGIN_CONTINUE)
        m_transcript.Add("game", "unknown command " + Quoted(words[0]));
    return true;
}

// The lookup for steps that cannot go on without the client: a miss is reported through Fail, so
// callers just return false.
Client* Server::NeedClient(const std::string& name)
{
    Client* pClient = m_world.Find(name);
    if (!pClient)
        Fail("no client named " + Excerpt(name));
    return pClient;
}

} // namespace sim
