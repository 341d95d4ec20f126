// The scenario language: one command a line, run on a server. The README
// describes the commands.
#pragma once

#include <istream>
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
    // a malformed line, an unknown command, a wrong number of arguments or a
    // command the server could not carry out.
    bool RunLine(const std::string& line, const std::string& source, int lineNumber);
    // Runs every line, stopping at the first error.
    bool RunStream(std::istream& in, const std::string& source);
    // Runs the file, named in error messages as given.
    bool RunFile(const std::string& path);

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

    bool RunWords(const std::vector<std::string>& words);
    bool Fail(std::string what);
    bool ServerAnswer(bool done);

    bool GameDir(const Arguments& arguments);
    bool Withhold(const Arguments& arguments);
    bool Load(const Arguments& arguments);
    bool Unload(const Arguments& arguments);
    bool Pause(const Arguments& arguments);
    bool UnPause(const Arguments& arguments);
    bool Description(const Arguments& arguments);
    bool Console(const Arguments& arguments);
    bool Seed(const Arguments& arguments);
    bool Echo(const Arguments& arguments);

    Server& m_server;
    std::string m_defaultModule;
    std::string m_what;
    std::string m_error;
};

} // namespace sim
