// Client commands on the simulated server: those a client types, which reach
// the plug-in with their words and go on to the game unless it keeps them,
// and those the plug-in runs on a client, of which "kill" kills; text printed
// into a client's console.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/eiface.h"
#include "engine_server.h"
#include "linked_probe.h"
#include "script_run.h"
#include "server.h"

namespace
{
using Lines = std::vector<std::string>;

// Alice (index 1) and bob (index 2) are active before the probe loads, so
// that the records after the load are the commands' alone.
const char kTwoPlayers[] = "map de_dust 4\njoin alice STEAM_0:0:1\njoin bob STEAM_0:0:2\n";

// Joins the pieces into one script, so setup and commands must each end their lines with a
// newline. The setup runs before the load, so what it records is cut off again, and only what the
// commands record comes back.
Lines CommandRecords(const std::string& setup, const std::string& commands)
{
    ScriptRun run = RunScript(kTwoPlayers + setup + "load\n" + commands);
    // A failed script marks the test as failed here but does not stop it, so the comparison in the
    // caller still shows how far the records got.
    EXPECT_TRUE(run.ok) << run.error;
    return RecordsAfterLoad(run);
}

TEST(SimClientCommands, ATypedCommandReachesThePlugInAndItsAnswerDecidesWhetherTheGameGetsIt)
{
    // The setup is kept apart from the command because it must run before the load. "set bob edict
    // free", for instance, changes the caller without adding a line to the expected records.
    struct Case
    {
        std::string setup;
        std::string command;
        Lines records;
    };
    // The edict index in the records is one above the client number that the probe gets: bob has
    // index=2 and client=1. A null caller gives -1 for both. The probe writes three words and
    // leaves the absent ones empty, hence "probe_stop||". Only the answer "continue" is followed
    // by the game's own line; "stop" and "override" end the command.
    const Case cases[] = {
        {"",
         "command alice say \"hello world\" more\n",
         {R"(client command "alice" index=1 "say" "hello world" "more")",
          R"(msg "probe ClientCommand index=1 client=0 argv=say|hello world|more\n")",
          R"(client answer "alice" continue)", R"(game unknown command "say")"}},
        {"",
         "command bob probe_stop\n",
         {R"(client command "bob" index=2 "probe_stop")",
          R"(msg "probe ClientCommand index=2 client=1 argv=probe_stop||\n")",
          R"(client answer "bob" stop)"}},
        {"",
         "command alice probe_override x\n",
         {R"(client command "alice" index=1 "probe_override" "x")",
          R"(msg "probe ClientCommand index=1 client=0 argv=probe_override|x|\n")",
          R"(client answer "alice" override)"}},
        {"",
         "command alice \"\"\n",
         {R"(client command "alice" index=1 "")",
          R"(msg "probe ClientCommand index=1 client=0 argv=||\n")",
          R"(client answer "alice" continue)", R"(game unknown command "")"}},
        {"",
         "nullcommand probe_stop vek\n",
         {R"(client command null "probe_stop" "vek")",
          R"(msg "probe ClientCommand index=-1 client=-1 argv=probe_stop|vek|\n")",
          R"(client answer null stop)"}},
        // Callers in the odd states: a free edict, connected but not active.
        {"set bob edict free\n",
         "command bob probe_stop\n",
         {R"(client command "bob" index=2 "probe_stop")",
          R"(msg "probe ClientCommand index=2 client=1 argv=probe_stop||\n")",
          R"(client answer "bob" stop)"}},
        {"connect carol STEAM_0:0:3\n",
         "command carol vek_addvec\n",
         {R"(client command "carol" index=3 "vek_addvec")",
          R"(msg "probe ClientCommand index=3 client=2 argv=vek_addvec||\n")",
          R"(client answer "carol" continue)", R"(game unknown command "vek_addvec")"}},
    };
    for (const Case& c : cases)
    {
        // All cases share the comparison below, so the trace names the script that failed.
        SCOPED_TRACE(c.setup + c.command);
        // Each case runs a script of its own, so a freed edict or an extra client does not reach
        // the next one.
        EXPECT_EQ(CommandRecords(c.setup, c.command), c.records);
    }
}

TEST(SimClientCommands, WithoutAPlugInEveryCommandGoesToTheGame)
{
    // The script has no "load" line, so no plug-in is asked and no "client answer" line may
    // appear, not even for a command typed by a null client.
    ScriptRun run = RunScript("join alice X\ncommand alice vek_dumpvars\nnullcommand x\n");
    ASSERT_TRUE(run.ok) << run.error;
    // Each of the two commands leaves two records, its arrival and the game's reply. The last four
    // therefore leave out what the join recorded before them.
    const Lines commands(run.records.end() - 4, run.records.end());
    EXPECT_EQ(commands, (Lines{
                            R"(client command "alice" index=1 "vek_dumpvars")",
                            R"(game unknown command "vek_dumpvars")",
                            R"(client command null "x")",
                            R"(game unknown command "x")",
                        }));
}

TEST(SimClientCommands, TheCommandsWordsAreThereOnlyWhileItIsHandled)
{
    // The engine is put together from its parts, without a server, so that its words can be set
    // and taken away directly. The transcript comes first because the other three are built on it.
    sim::Transcript transcript;
    sim::World world(transcript);
    sim::UserMessages messages(transcript);
    sim::EngineServer engine(transcript, world, messages);
    // With no command in progress each index must give an empty string and not a null pointer,
    // which EXPECT_STREQ tells apart.
    for (int argc : {-1, 0, 1})
        EXPECT_STREQ(engine.Cmd_Argv(argc), "") << argc;

    engine.SetCommandWords({"vek_addvec", "two words"});
    // Two words make 0 and 1 the valid indices, and 2 is the first one past the end. The extreme
    // values catch a range check that overflows or tests one side only. "two words" stays a single
    // word despite its blank.
    const struct
    {
        int argc;
        const char* word;
    } kWords[] = {{0, "vek_addvec"}, {1, "two words"}, {2, ""},
                  {-1, ""},          {INT_MAX, ""},    {INT_MIN, ""}};
    for (const auto& expected : kWords)
        EXPECT_STREQ(engine.Cmd_Argv(expected.argc), expected.word) << expected.argc;

    // An empty list takes the words away again: index 0 gave "vek_addvec" before and must now give
    // an empty string.
    engine.SetCommandWords({});
    EXPECT_STREQ(engine.Cmd_Argv(0), "");
}

TEST(SimClientCommands, ThePlugInsCommandsConsoleTextAndBeamsComeThroughTheModule)
{
    // What the probe does stands between its own message and the client's answer, because it
    // happens inside the call that handles the command. The kill also takes effect there, so
    // "killed" comes before the answer. The beam's three string pieces have no commas between them
    // and form one record.
    EXPECT_EQ(
        CommandRecords("", "command bob probe_run \"use weapon_crowbar\"\n"
                           "command bob probe_print \"VEK i:0 V: 1.000000\"\n"
                           "command alice probe_run kill\n"
                           "command alice probe_beam\n"),
        (Lines{
            R"(client command "bob" index=2 "probe_run" "use weapon_crowbar")",
            R"(msg "probe ClientCommand index=2 client=1 argv=probe_run|use weapon_crowbar|\n")",
            R"(run "bob" "use weapon_crowbar")",
            R"(client answer "bob" stop)",
            R"(client command "bob" index=2 "probe_print" "VEK i:0 V: 1.000000")",
            R"(msg "probe ClientCommand index=2 client=1 argv=probe_print|VEK i:0 V: 1.000000|\n")",
            R"(print "bob" "VEK i:0 V: 1.000000")",
            R"(client answer "bob" stop)",
            R"(client command "alice" index=1 "probe_run" "kill")",
            R"(msg "probe ClientCommand index=1 client=0 argv=probe_run|kill|\n")",
            R"(run "alice" "kill")",
            R"(killed "alice" health 100 -> 0 lifestate=2)",
            R"(client answer "alice" stop)",
            R"(client command "alice" index=1 "probe_beam")",
            R"(msg "probe ClientCommand index=1 client=0 argv=probe_beam||\n")",
            "beam start=(1 2 67) end=(1 2 3) model=7 halo=8 startframe=1 framerate=2 "
            "life=10.5 width=10 endwidth=1 fadelength=3 noise=4 red=255 green=128 blue=0 "
            "brightness=200 speed=5",
            R"(client answer "alice" stop)",
        }));
}

// Runs the probe that is linked into the test program, so a test can hand it a lambda and call the
// engine from within a plug-in frame. Tests that call the engine directly attach no plug-in at
// all.
class SimCommandsRun : public testing::Test
{
protected:
    void SetUp() override
    {
        // The factory takes no server as an argument. The fixture's server is a member and so
        // already exists when the engine is asked for here.
        engine = static_cast<IVEngineServer*>(
            sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(server.ChangeLevel("de_dust", 4, 10));
        ASSERT_TRUE(server.Join("alice", "STEAM_0:0:1"));
        pAlice = server.FindClient("alice");
        ASSERT_NE(pAlice, nullptr);
        // Drops the records of the map and the join, so a test sees only its own.
        server.Transcript().Clear();
    }
    // Takes back the action, which may hold references to locals of the test that has just ended.
    void TearDown() override { LinkedProbe().OnFrame(nullptr); }

    // What one frame records in which the probe does what the test says.
    Lines Frame(std::function<void()> act)
    {
        // Attaches anew at each call, so a test that needs a second frame unloads the module in
        // between.
        EXPECT_TRUE(server.AttachPlugin(LinkedProbeFactory)) << server.LastError();
        // The records of the attaching are dropped here, which leaves those of the one tick below.
        server.Transcript().Clear();
        LinkedProbe().OnFrame(act);
        EXPECT_TRUE(server.RunTicks(1));
        return server.Transcript().Lines();
    }

    sim::Server server;
    IVEngineServer* engine = nullptr;
    sim::Client* pAlice = nullptr;
};

TEST_F(SimCommandsRun, CommandsAreRecordedAndOnlyKillChangesAnything)
{
    // A health other than 100 shows that the kill record below reports the real value, 49 -> 0.
    pAlice->SetHealth(49);
    // Near misses of "kill" in case, line end, leading blank and extra word: only the exact text
    // kills.
    for (const char* text : {"drop", "use weapon_crowbar", "use weapon_stunstick", "Kill", "kill\n",
                             " kill", "kill 1"})
        engine->ClientCommand(&pAlice->Edict(), text);
    // A null text is recorded like an empty one and changes nothing.
    engine->ClientCommand(&pAlice->Edict(), nullptr);
    EXPECT_EQ(pAlice->Entity().m_lifeState, sim::kLifeAlive);
    EXPECT_EQ(pAlice->Entity().m_iHealth, 49);

    engine->ClientCommand(&pAlice->Edict(), "kill");
    EXPECT_EQ(pAlice->Entity().m_lifeState, sim::kLifeDead);
    EXPECT_EQ(pAlice->Entity().m_iHealth, 0);
    // The dead do not die again.
    engine->ClientCommand(&pAlice->Edict(), "kill");
    // Ten commands give eleven records, since only the first exact "kill" adds a "killed" line.
    // The second one is still recorded as run.
    EXPECT_EQ(server.Transcript().Lines(), (Lines{
                                               R"(run "alice" "drop")",
                                               R"(run "alice" "use weapon_crowbar")",
                                               R"(run "alice" "use weapon_stunstick")",
                                               R"(run "alice" "Kill")",
                                               R"(run "alice" "kill\n")",
                                               R"(run "alice" " kill")",
                                               R"(run "alice" "kill 1")",
                                               R"(run "alice" "")",
                                               R"(run "alice" "kill")",
                                               R"(killed "alice" health 49 -> 0 lifestate=2)",
                                               R"(run "alice" "kill")",
                                           }));
}

TEST_F(SimCommandsRun, AKillIsTheServersChangeAndFollowsTheHealthChangeThePlugInMadeFirst)
{
    edict_t* pEdict = &pAlice->Edict();
    // The health falls inside the plug-in's frame, yet no "health" line appears, because the kill
    // is the server's own change.
    EXPECT_EQ(Frame([&] { engine->ClientCommand(pEdict, "kill"); }),
              (Lines{R"(run "alice" "kill")", R"(killed "alice" health 100 -> 0 lifestate=2)"}));

    pAlice->SetLifeState(sim::kLifeAlive);
    pAlice->SetHealth(100);
    // The next Frame attaches the probe again, so it has to be unloaded first.
    EXPECT_TRUE(server.UnloadModule());
    EXPECT_EQ(Frame(
                  [&]
                  {
                      // The change to 49 must be recorded before the kill is applied. Otherwise it
                      // would vanish in a single fall from 100 to 0, and the notification made for
                      // it would be lost too.
                      pAlice->Entity().NetworkStateChanged();
                      pAlice->Entity().m_iHealth = 49;
                      engine->ClientCommand(pEdict, "kill");
                  }),
              (Lines{R"(run "alice" "kill")", R"(health "alice" 100 -> 49 notified=1)",
                     R"(killed "alice" health 49 -> 0 lifestate=2)"}));
}

TEST_F(SimCommandsRun, TextIsPrintedIntoTheClientsConsoleExactly)
{
    // The transcript escapes tabs and line ends, but nothing is added to the text or trimmed from
    // it.
    const std::string dump = "\t\t\t-----------------\n\t\t\t\tvek 1\n";
    engine->ClientPrintf(&pAlice->Edict(), dump.c_str());
    engine->ClientPrintf(&pAlice->Edict(), "");
    engine->ClientPrintf(&pAlice->Edict(), nullptr);
    // The edict's state does not matter: the client still holds it.
    pAlice->SetEdictState(sim::EdictState::Free);
    engine->ClientPrintf(&pAlice->Edict(), "x");
    EXPECT_EQ(server.Transcript().Lines(),
              (Lines{
                  R"(print "alice" "\t\t\t-----------------\n\t\t\t\tvek 1\n")",
                  R"(print "alice" "")",
                  R"(print "alice" "")",
                  R"(print "alice" "x")",
              }));
}

TEST_F(SimCommandsRun, AnEdictWithoutAClientIsAnEngineError)
{
    // Marked as in use but belonging to no client, so the state flag alone must not be enough to
    // accept it.
    edict_t foreign{FL_EDICT_FULL, nullptr};
    // Alice is the only client who joined, so none of these edicts has one. The cast gives the
    // list a single element type, which a bare nullptr would prevent.
    for (edict_t* pEdict : {static_cast<edict_t*>(nullptr), engine->PEntityOfEntIndex(0),
                            engine->PEntityOfEntIndex(2), engine->PEntityOfEntIndex(5), &foreign})
    {
        // Cleared for each edict, so the same two errors are expected every time. No "run",
        // "print" or "killed" line may come with them.
        server.Transcript().Clear();
        engine->ClientCommand(pEdict, "kill");
        engine->ClientPrintf(pEdict, "text");
        EXPECT_EQ(server.Transcript().Lines(),
                  (Lines{R"(engine error "ClientCommand on an edict without a client")",
                         R"(engine error "ClientPrintf to an edict without a client")"}));
    }
}
} // namespace
