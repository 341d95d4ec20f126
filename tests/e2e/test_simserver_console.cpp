/*
 * Feeds lines to the simulated server's console and compares what they leave in the transcript.
 * The fixture loads the probe module into a fresh server, and its helper clears the transcript,
 * runs a list of lines and returns their records together. This covers setting and reading
 * variables, running commands, the sorted listing, a malformed line and the state after an unload.
 * The last test registers a command of its own instead, whose callback copies the arguments into a
 * global while it runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_paths.h"
#include "server.h"
#include "tier1/convar.h"

namespace
{
using Lines = std::vector<std::string>;

class SimConsole : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.LoadModule(ProbeModulePath())) << server.LastError();
        server.Transcript().Clear();
    }

    // Expects each line to be accepted, so a line that should be refused has to go to the console
    // directly.
    Lines Run(const Lines& consoleLines)
    {
        server.Transcript().Clear();
        for (const std::string& line : consoleLines)
            EXPECT_TRUE(server.Console(line)) << line << ": " << server.LastError();
        return server.Transcript().Lines();
    }

    sim::Server server;
};

TEST_F(SimConsole, VariablesAreSetAndReadThroughTheirOwnCode)
{
    struct Case
    {
        Lines consoleLines;
        Lines records;
    };
    // The cases share one server and build on each other: the 7 set in the second is why setting 7
    // again says nothing in the third. Values out of range are moved to the nearest bound, 5000 to
    // 10 and 0.5 to 1. Loose words are joined by single blanks, while quotes keep theirs.
    const Case cases[] = {
        {{"probe_value"}, {R"(value probe_value "5")"}},
        {{"PROBE_Value 7", "probe_value"},
         {R"(msg "probe_value changed from \"5\" to \"7\"\n")", R"(value probe_value "7")"}},
        {{"probe_value 7"}, {}},
        {{"probe_value 5000", "probe_value"},
         {R"(msg "probe_value changed from \"7\" to \"10.000000\"\n")",
          R"(value probe_value "10.000000")"}},
        {{"probe_value 0.5", "probe_value"},
         {R"(msg "probe_value changed from \"10.000000\" to \"1.000000\"\n")",
          R"(value probe_value "1.000000")"}},
        {{"probe_text several   loose words", "probe_text"},
         {R"(value probe_text "several loose words")"}},
        {{"probe_text \"kept  blanks\"", "probe_text"}, {R"(value probe_text "kept  blanks")"}},
        {{"probe_text \"\"", "probe_text"}, {R"(value probe_text "")"}},
        {{"  ", ""}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.consoleLines.front());
        EXPECT_EQ(Run(c.consoleLines), c.records);
    }
}

TEST_F(SimConsole, CommandsRunWithFurtherWordsAndUnknownWordsAreAnswered)
{
    // Names match whatever their case, and the answer to an unknown word leaves out the words
    // after it.
    EXPECT_EQ(Run({"probe_command", "Probe_Command with further words", "nosuch 1", "nosuch"}),
              (Lines{
                  R"(msg "probe_command ran\n")",
                  R"(msg "probe_command ran\n")",
                  R"(unknown "nosuch")",
                  R"(unknown "nosuch")",
              }));
}

TEST_F(SimConsole, CvarlistListsEveryBaseSortedByNameWithFlagsValueAndHelp)
{
    // The text is set first to show that the list gives current values. The flags of probe_value
    // are 262144 + 256, one bit more than the others have.
    EXPECT_EQ(Run({"probe_text some text", "cvarlist"}),
              (Lines{
                  R"(cvarlist probe_command command flags=262144 "" "Says that it ran.")",
                  R"(cvarlist probe_frames command flags=262144 "" "Says how many frames ran.")",
                  R"(cvarlist probe_text cvar flags=262144 "some text" "Takes any text.")",
                  R"(cvarlist probe_value cvar flags=262400 "5" "A bounded probe variable.")",
              }));
}

TEST_F(SimConsole, AMalformedLineIsRefusedAndChangesNothing)
{
    EXPECT_FALSE(server.Console("probe_text \"unclosed"));
    EXPECT_EQ(server.LastError(), "unclosed quote");
    // The variable still holds its empty text, so the line was refused before anything was set.
    EXPECT_EQ(Run({"probe_text"}), Lines{R"(value probe_text "")"});
}

TEST_F(SimConsole, AfterUnloadTheModulesVariablesAndCommandsAreGone)
{
    ASSERT_TRUE(server.UnloadModule());
    // With no base left, cvarlist records nothing.
    EXPECT_EQ(Run({"probe_value", "probe_command", "cvarlist"}),
              (Lines{R"(unknown "probe_value")", R"(unknown "probe_command")"}));
}

std::vector<std::string> s_seenArguments;
sim::Server* s_pArgumentServer = nullptr;

void RecordArguments()
{
    // Copied during the run, because the console's list is empty again once the command returns.
    s_seenArguments = s_pArgumentServer->EngineConsole().Arguments();
}

TEST(SimConsoleArguments, ARunningCommandSeesTheWordsAfterItsName)
{
    sim::Server server;
    s_pArgumentServer = &server;
    ConCommand command("test_arguments", RecordArguments, "help");
    server.EngineConsole().RegisterConCommandBase(&command);

    EXPECT_TRUE(server.Console("test_arguments one \"two words\" \"\""));
    EXPECT_EQ(s_seenArguments, (std::vector<std::string>{"one", "two words", ""}));
    EXPECT_TRUE(server.EngineConsole().Arguments().empty());
    EXPECT_TRUE(server.Console("test_arguments"));
    EXPECT_TRUE(s_seenArguments.empty());
    // The command is destroyed before the server, so the console must let go of it first.
    server.EngineConsole().ForgetAll();
}
} // namespace
