// The scenario language: one command a line, run on a server. The README
// describes the commands.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "server.h"

namespace sim
{

class Scenario
{
public:
    // `load` without a path loads defaultModule.
    Scenario(Server& server, std::string defaultModule)
        : m_server(server), m_defaultModule(std::move(defaultModule))
    {
    }

    // Runs one line. False, with Error() "<source>:<lineNumber>: <what>", for
    // a malformed line (one holding a NUL byte too), an unknown command, a
    // wrong number of arguments, a malformed number, an unknown client or a
    // command the server could not carry out.
    bool RunLine(const std::string& line, const std::string& source, int lineNumber);
    // Runs every line, stopping at the first error. A stream that fails to
    // read is an error too: "<source>: cannot be read".
    bool RunStream(std::istream& in, const std::string& source);
    // Runs the file, named in error messages as given.
    bool RunFile(const std::string& path);
    // Runs commands typed or piped in, named "<stdin>" in error messages,
    // writing each error to errors and going on with the next line. At a
    // terminal each line is prompted for with "] " and the answer is true;
    // otherwise it is false when any line failed or the input could not be
    // read.
    bool RunCommands(std::istream& in, bool atTerminal, std::ostream& prompt, std::ostream& errors);

    const std::string& Error() const { return m_error; }

private:
    using Arguments = std::vector<std::string>;
    struct Command
    {
        const char* name;
        const char* usage;
        size_t minArguments;
        size_t maxArguments;
        bool (Scenario::*run)(const Arguments& arguments);
    };
    static const Command s_commands[];

    // What `set <name> <what> <values>` changes on a client.
    struct Setting
    {
        const char* what;
        const char* values;
        size_t count;
        bool (Scenario::*apply)(Client& client, const Arguments& values);
    };
    static const Setting s_settings[];

    bool RunWords(const std::vector<std::string>& words);
    bool Fail(std::string what);
    bool ServerAnswer(bool done);
    // Read a word, failing with "<command> needs <a kind>, not "<word>"".
    bool Needs(bool read, const char* kind, const std::string& word);
    bool Whole(const std::string& word, int& value);
    bool Whole(const std::string& word, int64_t& value);
    bool Number(const std::string& word, double& value);
    bool Position(const Arguments& words, Vector& position);
    bool Switch(const std::string& word, bool& on);
    // `[clients [edicts]]` from the words from first on.
    bool LevelSize(const Arguments& arguments, size_t first, int& clients, int& edicts);

    bool GameDir(const Arguments& arguments);
    bool Withhold(const Arguments& arguments);
    bool Load(const Arguments& arguments);
    bool Unload(const Arguments& arguments);
    bool Free(const Arguments& arguments);
    bool Pause(const Arguments& arguments);
    bool UnPause(const Arguments& arguments);
    bool Description(const Arguments& arguments);
    bool Console(const Arguments& arguments);
    bool Seed(const Arguments& arguments);
    bool Echo(const Arguments& arguments);

    bool Map(const Arguments& arguments);
    bool LevelInit(const Arguments& arguments);
    bool Activate(const Arguments& arguments);
    bool LevelShutdown(const Arguments& arguments);
    bool NoMapName(const Arguments& arguments);
    bool TickRate(const Arguments& arguments);
    bool Ticks(const Arguments& arguments);
    bool Wait(const Arguments& arguments);
    bool Simulating(const Arguments& arguments);
    bool Fire(const Arguments& arguments);

    bool Join(const Arguments& arguments);
    bool Bot(const Arguments& arguments);
    bool Leave(const Arguments& arguments);
    bool Connect(const Arguments& arguments);
    bool Validate(const Arguments& arguments);
    bool PutInServer(const Arguments& arguments);
    bool Active(const Arguments& arguments);
    bool Set(const Arguments& arguments);
    bool TypeCommand(const Arguments& arguments);
    bool TypeNullCommand(const Arguments& arguments);

    bool SetPosition(Client& client, const Arguments& values, void (Client::*set)(const Vector&));
    bool SetWhole(Client& client, const Arguments& values, void (Client::*set)(int));
    bool SetSwitch(Client& client, const Arguments& values, void (Client::*set)(bool));
    bool SetOrigin(Client& client, const Arguments& values);
    bool SetCollision(Client& client, const Arguments& values);
    bool SetAbsOrigin(Client& client, const Arguments& values);
    bool SetHealth(Client& client, const Arguments& values);
    bool SetLifeState(Client& client, const Arguments& values);
    bool SetEdict(Client& client, const Arguments& values);
    bool SetCollideable(Client& client, const Arguments& values);
    bool SetPlayerInfo(Client& client, const Arguments& values);

    Server& m_server;
    std::string m_defaultModule;
    const Command* m_pCommand = nullptr; // the one running
    std::string m_what;
    std::string m_error;
};

} // namespace sim
