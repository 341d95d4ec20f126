#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture_paths.h"
#include "scenario.h"
#include "server.h"
#include "vstdlib/random.h"

namespace
{
using Lines = std::vector<std::string>;

struct ScriptRun
{
    bool ok;
    std::string error;
    Lines records;
};

ScriptRun RunScript(const std::string& script)
{
    sim::Server server;
    sim::Scenario scenario(server, ProbeModulePath());
    std::istringstream in(script);
    bool ok = scenario.RunStream(in, "test.scn");
    return {ok, ok ? "" : scenario.Error(), server.Transcript().Lines()};
}

TEST(SimScenario, BadLinesAreReportedWithFileAndLine)
{
    struct Case
    {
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        ScriptRun run = RunScript(c.script);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.error, c.error);
    }
}

TEST(SimScenario, AModuleThatDoesNotLoadIsReportedWithTheSystemsReason)
{
    const std::string missing = BuiltModulePath("no_such_module_here");
    ScriptRun run = RunScript("echo first\nload \"" + missing + "\"\necho never\n");
    EXPECT_FALSE(run.ok);
    const std::string expected = "test.scn:2: cannot load module " + sim::Excerpt(missing) + ": ";
    EXPECT_EQ(run.error.substr(0, expected.size()), expected);
    EXPECT_GT(run.error.size(), expected.size());
    EXPECT_EQ(run.records, Lines{R"(note "first")"});
}

TEST(SimScenario, CommandsDriveTheServerInOrder)
{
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
    const int expected = RandomInt(0, 1 << 30);
    RandomSeed(1);
    ASSERT_TRUE(RunScript("seed -42\n").ok);
    EXPECT_EQ(RandomInt(0, 1 << 30), expected);
}

TEST(SimScenario, AFileThatCannotBeReadIsAnError)
{
    sim::Server server;
    sim::Scenario scenario(server, ProbeModulePath());
    const std::string path = BuiltModulePath("no_such_scenario.scn");
    EXPECT_FALSE(scenario.RunFile(path));
    EXPECT_EQ(scenario.Error(), path + ": cannot be read");
}
} // namespace
