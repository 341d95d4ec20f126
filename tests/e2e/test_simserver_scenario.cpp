/*
 * Feeds scenario text to sim::Scenario and compares the transcript records, or the error text,
 * that come out. Most cases go through RunScript, which takes a whole script and gives back ok,
 * error and records; the others build a Server and a Scenario themselves to reach RunFile and
 * RunCommands. A script ends at its first bad line, while commands read from a stream report the
 * bad line and go on. The random stream is shared by the whole process, so a seed set inside a
 * script can be seen outside it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture_paths.h"
#include "scenario.h"
#include "script_run.h"
#include "server.h"
#include "vstdlib/random.h"

namespace
{
using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(SimScenario, BadLinesAreReportedWithFileAndLine)
{
    struct Case
    {
        // A std::string rather than a char pointer, because one script holds a NUL byte. Its
        // literal has the s suffix, which keeps the bytes after the NUL.
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"frobnicate now\n", "test.scn:1: unknown command \"frobnicate\""},
        {"Echo hi\n", "test.scn:1: unknown command \"Echo\""},
        {"# a comment\n\n   \t\n  # indented comment \"\ngamedir\n",
         "test.scn:5: missing argument (usage: gamedir <path>)"},
        {"console\n", "test.scn:1: missing argument (usage: console <console line>)"},
        {"unload now\n", "test.scn:1: extra argument \"now\" (usage: unload)"},
        {"withhold A B\n", "test.scn:1: extra argument \"B\" (usage: withhold <version>)"},
        {"load a b\n", "test.scn:1: extra argument \"b\" (usage: load [module path])"},
        {"echo \"open\n", "test.scn:1: unclosed quote"},
        {"echo it\"s\n", "test.scn:1: quote inside a word"},
        {"echo \"a\"b\n", "test.scn:1: text right after a closing quote"},
        {"seed x\n", "test.scn:1: seed needs a whole number, not \"x\""},
        {"seed 12abc\n", "test.scn:1: seed needs a whole number, not \"12abc\""},
        {"seed 99999999999\n", "test.scn:1: seed needs a whole number, not \"99999999999\""},
        {"seed \"\"\n", "test.scn:1: seed needs a whole number, not \"\""},
        {"withhold VEngineServer999\n", "test.scn:1: no interface of version \"VEngineServer999\""},
        {"echo ok\r\npause\n", "test.scn:2: no plug-in is loaded"},
        {"load\nload\n", "test.scn:2: a plug-in is loaded already"},
        {"free\n", "test.scn:1: no plug-in is loaded"},
        // The world's commands.
        {"leave bob\n", "test.scn:1: no client named \"bob\""},
        {"join a X\nactive A\n", "test.scn:2: no client named \"A\""},
        {"set bob health 5\n", "test.scn:1: no client named \"bob\""},
        {"join bob\n", "test.scn:1: missing argument (usage: join <name> <network id>)"},
        {"bot rob BOT\n", "test.scn:1: extra argument \"BOT\" (usage: bot <name>)"},
        {"map\n", "test.scn:1: missing argument (usage: map <name> [clients [edicts]])"},
        {"map de_dust 4 9 x\n",
         "test.scn:1: extra argument \"x\" (usage: map <name> [clients [edicts]])"},
        {"map de_dust four\n", "test.scn:1: map needs a whole number, not \"four\""},
        {"map de_dust 4 9.5\n", "test.scn:1: map needs a whole number, not \"9.5\""},
        {"activate 4x\n", "test.scn:1: activate needs a whole number, not \"4x\""},
        {"ticks 1.5\n", "test.scn:1: ticks needs a whole number, not \"1.5\""},
        {"ticks -1\n", "test.scn:1: a run of ticks must be from 0 to 10000000 ticks"},
        {"wait soon\n", "test.scn:1: wait needs a number, not \"soon\""},
        {"wait 1e400\n", "test.scn:1: wait needs a number, not \"1e400\""},
        {"wait -1\n", "test.scn:1: a wait must be from 0 to 10000000 ticks"},
        {"tickrate 0\n", "test.scn:1: the tick rate must be a number of ticks a second above 0"},
        {"tickrate \" 66\"\n", "test.scn:1: tickrate needs a number, not \" 66\""},
        {"simulating yes\n", "test.scn:1: simulating needs on or off, not \"yes\""},
        {"fire\n", "test.scn:1: missing argument (usage: fire <event>)"},
        {"join a X\nset a\n", "test.scn:2: missing argument (usage: set <name> <what> <value>...)"},
        {"join a X\nset a colour red\n",
         "test.scn:2: set cannot change \"colour\" (origin, collision, absorigin, health, "
         "lifestate, edict, collideable, playerinfo)"},
        {"join a X\nset a origin 1 2\n",
         "test.scn:2: set origin takes <x> <y> <z> (usage: set <name> origin <x> <y> <z>)"},
        {"join a X\nset a health 1 2\n",
         "test.scn:2: set health takes <n> (usage: set <name> health <n>)"},
        {"join a X\nset a collision 1 y 3\n", "test.scn:2: set needs a number, not \"y\""},
        {"join a X\nset a health full\n", "test.scn:2: set needs a whole number, not \"full\""},
        {"join a X\nset a edict gone\n",
         "test.scn:2: set needs full, free, notfull or noentity, not \"gone\""},
        {"join a X\nset a playerinfo 0\n", "test.scn:2: set needs on or off, not \"0\""},
        {"nomapname now\n", "test.scn:1: extra argument \"now\" (usage: nomapname)"},
        {"join a X\ncommand a\n",
         "test.scn:2: missing argument (usage: command <name> <word> [words...])"},
        {"command bob vek_addvec\n", "test.scn:1: no client named \"bob\""},
        {"join a X\ncommand A vek_addvec\n", "test.scn:2: no client named \"A\""},
        {"join a X\nleave a\ncommand a vek_addvec\n", "test.scn:3: no client named \"a\""},
        {"nullcommand\n", "test.scn:1: missing argument (usage: nullcommand <word> [words...])"},
        // Bytes that would reach the terminal raw are escaped; a NUL ends no word.
        {"gamedir /tmp/g/cst\0rike\n"s, "test.scn:1: a NUL byte in the line"},
        {"\x1b[2Jfoo\tbar\n", "test.scn:1: unknown command \"\\x1B[2Jfoo\""},
        {"leave \"a\x07\\b\"\n", "test.scn:1: no client named \"a\\x07\\\\b\""},
        {"unknown" + std::string(1 << 20, 'x') + "\n",
         "test.scn:1: unknown command \"unknown" + std::string(sim::kExcerptBytes - 7, 'x') +
             "\"..."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        // Several scripts need good lines first, such as a join before a set, so the number in the
        // error also shows that those lines passed.
        ScriptRun run = RunScript(c.script);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.error, c.error);
    }
}

TEST(SimScenario, AModuleThatDoesNotLoadIsReportedWithTheSystemsReason)
{
    const std::string missing = BuiltModulePath("no_such_module_here");
    // The path is quoted so that a build folder with a blank in its name stays one argument.
    ScriptRun run = RunScript("echo first\nload \"" + missing + "\"\necho never\n");
    EXPECT_FALSE(run.ok);
    const std::string expected = "test.scn:2: cannot load module " + sim::Excerpt(missing) + ": ";
    EXPECT_EQ(run.error.substr(0, expected.size()), expected);
    // The system's wording differs between platforms, so the test only asks that some text follows
    // the fixed start.
    EXPECT_GT(run.error.size(), expected.size());
    // The first echo was recorded before the failure, and the missing "never" shows that the
    // script stopped at the bad line.
    EXPECT_EQ(run.records, Lines{R"(note "first")"});
}

TEST(SimScenario, CommandsDriveTheServerInOrder)
{
    // The gamedir and withhold lines leave no record of their own. The echo line joins its words
    // with single blanks but keeps the two blanks inside the quotes, giving "section  one and
    // more". Load without a path takes the default module, and the probe loads even with the
    // random interface withheld.
    ScriptRun run = RunScript("# start-up\n"
                              "gamedir \"/srv/my game\"\n"
                              "echo \"section  one\" and more\n"
                              "withhold VEngineRandom001\n"
                              "load\n"
                              "description\n"
                              "console probe_value 8\n"
                              "console probe_text \"two  blanks\"\n"
                              "console probe_text\n"
                              "pause\n"
                              "unpause\n"
                              "unload\n");
    ASSERT_TRUE(run.ok) << run.error;
    // Setting probe_value reports the change from 5 to 8, while setting probe_text is silent, so
    // that one is read back with a console line that has no value.
    EXPECT_EQ(run.records, (Lines{
                               R"(note "section  one and more")",
                               R"(msg "probe Load\n")",
                               "register probe_frames command flags=262144",
                               "register probe_command command flags=262144",
                               "register probe_text cvar flags=262144",
                               "register probe_value cvar flags=262400",
                               "load true",
                               R"(description "probe plug-in\n")",
                               R"(msg "probe_value changed from \"5\" to \"8\"\n")",
                               R"(value probe_text "two  blanks")",
                               R"(msg "probe Pause\n")",
                               R"(msg "probe UnPause\n")",
                               R"(msg "probe Unload\n")",
                               R"(msg "probe module destroyed\n")",
                               "module unloaded",
                           }));
}

TEST(SimScenario, SeedSetsTheSharedRandomStream)
{
    RandomSeed(-42);
    // The range is wide, 0 to 2^30, so that two different streams are unlikely to give the same
    // number by chance.
    const int expected = RandomInt(0, 1 << 30);
    // Moves the stream away from the wanted state, so that the draw at the end can match only if
    // the script's seed line reached the same stream.
    RandomSeed(1);
    ASSERT_TRUE(RunScript("seed -42\n").ok);
    EXPECT_EQ(RandomInt(0, 1 << 30), expected);
}

TEST(SimScenario, AFileThatCannotBeReadIsAnError)
{
    // A folder opens on Linux and then fails to read.
    for (const std::string& path :
         {BuiltModulePath("no_such_scenario.scn"), sim::ExecutableDirectory()})
    {
        SCOPED_TRACE(path);
        sim::Server server;
        sim::Scenario scenario(server, ProbeModulePath());
        EXPECT_FALSE(scenario.RunFile(path));
        // The error has the path but no line number, since no line was ever read.
        EXPECT_EQ(scenario.Error(), path + ": cannot be read");
    }
}

TEST(SimScenario, PipedCommandsGoOnAfterAnErrorAndFailTheRun)
{
    struct Case
    {
        bool atTerminal;
        // One "] " comes before each read. Three lines and the read that meets the end of input
        // make four, and a newline then closes the prompt line.
        std::string prompts;
        // The same bad line fails a piped run but not one at a terminal, where the user has
        // already seen the error.
        bool answer;
    };
    for (const Case& c : {Case{false, "", false}, Case{true, "] ] ] ] \n", true}})
    {
        SCOPED_TRACE(c.atTerminal);
        sim::Server server;
        sim::Scenario scenario(server, ProbeModulePath());
        std::istringstream in("echo one\nbogus\necho two\n");
        std::ostringstream prompts;
        std::ostringstream errors;
        EXPECT_EQ(scenario.RunCommands(in, c.atTerminal, prompts, errors), c.answer);
        EXPECT_EQ(prompts.str(), c.prompts);
        // Input from a stream is named <stdin> in errors, and its lines are counted across the
        // whole run.
        EXPECT_EQ(errors.str(), "<stdin>:2: unknown command \"bogus\"\n");
        // The second note proves that the run went on after the bad line.
        EXPECT_EQ(server.Transcript().Lines(), (Lines{R"(note "one")", R"(note "two")"}));
    }

    sim::Server server;
    sim::Scenario scenario(server, ProbeModulePath());
    std::istringstream good("echo fine\n");
    std::ostringstream ignored;
    // Without a bad line a piped run succeeds. Prompts and errors may share one stream here
    // because neither is looked at.
    EXPECT_TRUE(scenario.RunCommands(good, false, ignored, ignored));
}
} // namespace
