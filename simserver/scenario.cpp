/*
 * Reads a scenario line by line, splits each line into words and runs the matching entry of a
 * command table against the server. RunFile and RunCommands differ in how they treat errors, but
 * both end in RunLine, which calls RunWords. A failing step leaves its reason in m_what and
 * returns false, and RunLine puts the source and line number in front to make m_error. Argument
 * counts are checked before a handler runs, so handlers index their arguments without testing
 * them.
 */
#include "scenario.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "vstdlib/random.h"
#include "words.h"

namespace sim
{
namespace
{
// As a maximum this can never be exceeded by a vector's size, so the check for extra arguments
// always passes.
const size_t kAnyNumber = SIZE_MAX;

bool IsCommentOrBlank(const std::string& line)
{
    // Only a '#' that is the first character after spaces and tabs makes the line a comment; one
    // further along is left to the word splitter.
    size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}
} // namespace

// Each entry holds the name, the usage text, the least and most arguments, and the handler. The
// counts leave out the command name: "map" takes 1 to 3. A handler reads arguments[0] on the
// strength of its minimum, so lowering one means changing the handler too.
const Scenario::Command Scenario::s_commands[] = {
    {"gamedir", "gamedir <path>", 1, 1, &Scenario::GameDir},
    {"withhold", "withhold <version>", 1, 1, &Scenario::Withhold},
    {"load", "load [module path]", 0, 1, &Scenario::Load},
    {"unload", "unload", 0, 0, &Scenario::Unload},
    {"free", "free", 0, 0, &Scenario::Free},
    {"pause", "pause", 0, 0, &Scenario::Pause},
    {"unpause", "unpause", 0, 0, &Scenario::UnPause},
    {"description", "description", 0, 0, &Scenario::Description},
    {"console", "console <console line>", 1, kAnyNumber, &Scenario::Console},
    {"seed", "seed <n>", 1, 1, &Scenario::Seed},
    {"echo", "echo <text>", 1, kAnyNumber, &Scenario::Echo},
    {"map", "map <name> [clients [edicts]]", 1, 3, &Scenario::Map},
    {"levelinit", "levelinit <map>", 1, 1, &Scenario::LevelInit},
    {"activate", "activate [clients [edicts]]", 0, 2, &Scenario::Activate},
    {"levelshutdown", "levelshutdown", 0, 0, &Scenario::LevelShutdown},
    {"nomapname", "nomapname", 0, 0, &Scenario::NoMapName},
    {"tickrate", "tickrate <ticks a second>", 1, 1, &Scenario::TickRate},
    {"ticks", "ticks <n>", 1, 1, &Scenario::Ticks},
    {"wait", "wait <seconds>", 1, 1, &Scenario::Wait},
    {"simulating", "simulating on|off", 1, 1, &Scenario::Simulating},
    {"fire", "fire <event>", 1, 1, &Scenario::Fire},
    {"join", "join <name> <network id>", 2, 2, &Scenario::Join},
    {"bot", "bot <name>", 1, 1, &Scenario::Bot},
    {"leave", "leave <name>", 1, 1, &Scenario::Leave},
    {"connect", "connect <name> <network id>", 2, 2, &Scenario::Connect},
    {"validate", "validate <name>", 1, 1, &Scenario::Validate},
    {"putinserver", "putinserver <name>", 1, 1, &Scenario::PutInServer},
    {"active", "active <name>", 1, 1, &Scenario::Active},
    {"set", "set <name> <what> <value>...", 2, kAnyNumber, &Scenario::Set},
    {"command", "command <name> <word> [words...]", 2, kAnyNumber, &Scenario::TypeCommand},
    {"nullcommand", "nullcommand <word> [words...]", 1, kAnyNumber, &Scenario::TypeNullCommand},
};

bool Scenario::RunLine(const std::string& line, const std::string& source, int lineNumber)
{
    std::string text = line;
    // getline removes only "\n", so a script with Windows line ends would otherwise carry "\r"
    // into its last word.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (IsCommentOrBlank(text))
        return true;

    std::vector<std::string> words;
    // Each of the three ways to fail sets m_what: SplitWords through its parameter, the other two
    // through Fail. The && keeps a badly split line from running.
    bool done = text.find('\0') == std::string::npos
                    ? SplitWords(text, words, m_what) && RunWords(words)
                    : Fail("a NUL byte in the line");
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
    // A failed read ends the lines as the end of the input does.
    if (in.bad())
    {
        m_error = source + ": cannot be read";
        return false;
    }
    return true;
}

bool Scenario::RunFile(const std::string& path)
{
    std::error_code ignored;
    std::ifstream in;
    // On some systems a directory opens as a stream and fails only when read. Leaving the stream
    // closed sends it to the same error as a missing file. The error_code form does not throw on a
    // bad path.
    if (!std::filesystem::is_directory(path, ignored))
        in.open(path, std::ios::binary);
    if (!in.is_open())
    {
        m_error = path + ": cannot be read";
        return false;
    }
    return RunStream(in, path);
}

bool Scenario::RunCommands(std::istream& in, bool atTerminal, std::ostream& prompt,
                           std::ostream& errors)
{
    const std::string source = "<stdin>";
    bool allDone = true;
    std::string line;
    // The loop has no condition because the prompt must appear before the read that may find the
    // end of the input.
    for (int lineNumber = 1;; ++lineNumber)
    {
        if (atTerminal)
            prompt << "] " << std::flush;
        if (!std::getline(in, line))
            break;
        // Unlike RunStream, an error is printed and reading goes on, so one mistyped command does
        // not end the session.
        if (!RunLine(line, source, lineNumber))
        {
            errors << m_error << std::endl;
            allDone = false;
        }
    }
    if (in.bad())
    {
        errors << source << ": cannot be read" << std::endl;
        allDone = false;
    }
    // The end of the input leaves the cursor behind the last prompt; this finishes that line.
    if (atTerminal)
        prompt << std::endl;
    // At a terminal the user has already seen each error, so the session counts as successful even
    // after failures.
    return allDone || atTerminal;
}

bool Scenario::RunWords(const std::vector<std::string>& words)
{
    for (const Command& command : s_commands)
    {
        // words[0] needs at least one word; RunLine has already dropped blank lines.
        if (words[0] != command.name)
            continue;
        Arguments arguments(words.begin() + 1, words.end());
        if (arguments.size() < command.minArguments)
            return Fail(std::string("missing argument (usage: ") + command.usage + ")");
        // The first surplus argument sits at index maxArguments: "seed 1 2" has a maximum of 1, so
        // arguments[1], the "2", is named.
        if (arguments.size() > command.maxArguments)
            return Fail("extra argument " + Excerpt(arguments[command.maxArguments]) +
                        " (usage: " + command.usage + ")");
        // Set before the handler runs, since Needs takes the command's name from it. It points
        // into the static table and so stays valid.
        m_pCommand = &command;
        return (this->*command.run)(arguments);
    }
    return Fail("unknown command " + Excerpt(words[0]));
}

bool Scenario::Fail(std::string what)
{
    // Returning false lets a caller report and leave in one statement, as in return Fail(...).
    m_what = std::move(what);
    return false;
}

bool Scenario::ServerAnswer(bool done)
{
    // The server's last error is fetched only when the call failed, so an older message is not
    // picked up after a success.
    return done || Fail(m_server.LastError());
}

bool Scenario::Needs(bool read, const char* kind, const std::string& word)
{
    // For "seed abc" the text starts "seed needs a whole number, not" and ends with an excerpt of
    // the word.
    return read ||
           Fail(std::string(m_pCommand->name) + " needs " + kind + ", not " + Excerpt(word));
}

bool Scenario::Whole(const std::string& word, int& value)
{
    return Needs(ReadWhole(word, value), "a whole number", word);
}

// The type of the caller's variable chooses between this overload and the int one; the error
// wording is the same.
bool Scenario::Whole(const std::string& word, int64_t& value)
{
    return Needs(ReadWhole(word, value), "a whole number", word);
}

bool Scenario::Number(const std::string& word, double& value)
{
    return Needs(ReadNumber(word, value), "a number", word);
}

bool Scenario::Switch(const std::string& word, bool& on)
{
    // The output is written even for a wrong word, which sets it to false, so callers must test
    // the result before using it.
    on = word == "on";
    return Needs(on || word == "off", "on or off", word);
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
    // The module path given to the program serves as the default when the command names none.
    return ServerAnswer(m_server.LoadModule(arguments.empty() ? m_defaultModule : arguments[0]));
}

bool Scenario::Unload(const Arguments&)
{
    return ServerAnswer(m_server.UnloadModule());
}

bool Scenario::Free(const Arguments&)
{
    return ServerAnswer(m_server.FreeModule());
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
    // No result is taken from the server here, so a console line does not stop a script.
    m_server.Console(arguments);
    return true;
}

bool Scenario::Seed(const Arguments& arguments)
{
    int seed = 0;
    // A word that is not a number returns before RandomSeed, leaving the generator as it was.
    if (!Whole(arguments[0], seed))
        return false;
    RandomSeed(seed);
    return true;
}

bool Scenario::Echo(const Arguments& arguments)
{
    // The note is put together from the split words, not from the raw line.
    m_server.Transcript().Add("note", Quoted(JoinWords(arguments)));
    return true;
}

} // namespace sim
