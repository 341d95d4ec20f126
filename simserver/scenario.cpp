#include "scenario.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "vstdlib/random.h"
#include "words.h"

namespace sim
{
namespace
{
const size_t kAnyNumber = SIZE_MAX;

bool IsCommentOrBlank(const std::string& line)
{
    size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}
} // namespace

const Scenario::Command Scenario::s_commands[] = {
    {"gamedir", "gamedir <path>", 1, 1, &Scenario::GameDir},
    {"withhold", "withhold <version>", 1, 1, &Scenario::Withhold},
    {"load", "load [module path]", 0, 1, &Scenario::Load},
    {"unload", "unload", 0, 0, &Scenario::Unload},
    {"pause", "pause", 0, 0, &Scenario::Pause},
    {"unpause", "unpause", 0, 0, &Scenario::UnPause},
    {"description", "description", 0, 0, &Scenario::Description},
    {"console", "console <console line>", 1, kAnyNumber, &Scenario::Console},
    {"seed", "seed <n>", 1, 1, &Scenario::Seed},
    {"echo", "echo <text>", 1, kAnyNumber, &Scenario::Echo},
};

bool Scenario::RunLine(const std::string& line, const std::string& source, int lineNumber)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (IsCommentOrBlank(text))
        return true;

    std::vector<std::string> words;
    bool done = SplitWords(text, words, m_what) && RunWords(words);
    if (!done)
        m_error = source + ":" + std::to_string(lineNumber) + ": " + m_what;
    return done;
}

bool Scenario::RunStream(std::istream& in, const std::string& source)
{
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber)
    {
        if (!RunLine(line, source, lineNumber))
            return false;
    }
    return true;
}

bool Scenario::RunFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        m_error = path + ": cannot be read";
        return false;
    }
    return RunStream(in, path);
}

bool Scenario::RunWords(const std::vector<std::string>& words)
{
    for (const Command& command : s_commands)
    {
        if (words[0] != command.name)
            continue;
        Arguments arguments(words.begin() + 1, words.end());
        if (arguments.size() < command.minArguments)
            return Fail(std::string("missing argument (usage: ") + command.usage + ")");
        if (arguments.size() > command.maxArguments)
            return Fail("extra argument \"" + arguments[command.maxArguments] +
                        "\" (usage: " + command.usage + ")");
        return (this->*command.run)(arguments);
    }
    return Fail("unknown command \"" + words[0] + "\"");
}

bool Scenario::Fail(std::string what)
{
    m_what = std::move(what);
    return false;
}

bool Scenario::ServerAnswer(bool done)
{
    return done || Fail(m_server.LastError());
}

bool Scenario::GameDir(const Arguments& arguments)
{
    m_server.SetGameDir(arguments[0]);
    return true;
}

bool Scenario::Withhold(const Arguments& arguments)
{
    return ServerAnswer(m_server.Withhold(arguments[0]));
}

bool Scenario::Load(const Arguments& arguments)
{
    return ServerAnswer(m_server.LoadModule(arguments.empty() ? m_defaultModule : arguments[0]));
}

bool Scenario::Unload(const Arguments&)
{
    return ServerAnswer(m_server.UnloadModule());
}

bool Scenario::Pause(const Arguments&)
{
    return ServerAnswer(m_server.Pause());
}

bool Scenario::UnPause(const Arguments&)
{
    return ServerAnswer(m_server.UnPause());
}

bool Scenario::Description(const Arguments&)
{
    return ServerAnswer(m_server.Description());
}

bool Scenario::Console(const Arguments& arguments)
{
    m_server.Console(arguments);
    return true;
}

bool Scenario::Seed(const Arguments& arguments)
{
    const std::string& text = arguments[0];
    char* pEnd = nullptr;
    errno = 0;
    long seed = std::strtol(text.c_str(), &pEnd, 10);
    if (text.empty() || *pEnd != '\0' || errno == ERANGE || seed < INT_MIN || seed > INT_MAX)
        return Fail("seed needs a whole number, not \"" + text + "\"");
    RandomSeed(static_cast<int>(seed));
    return true;
}

bool Scenario::Echo(const Arguments& arguments)
{
    m_server.Transcript().Add("note", Quoted(JoinWords(arguments)));
    return true;
}

} // namespace sim
