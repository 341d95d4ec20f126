// Levels and clients as the probe module sees them: the engine's order of
// callbacks for a map change, a join and a leave, and the same callbacks
// made one by one in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_run.h"

namespace
{
using Lines = std::vector<std::string>;

// Fit only for scripts that should succeed: a failure is reported with the script's error, but the
// records are still returned so that the comparison runs too. The lists it is compared with begin
// after the records of loading the module.
Lines RecordsOf(const std::string& script)
{
    ScriptRun run = RunScript(script);
    EXPECT_TRUE(run.ok) << run.error;
    return RecordsAfterLoad(run);
}

// Joins record lists, so that an expected transcript reads in the order of its steps. The left
// list is taken by value and extended, which leaves the caller's list unchanged.
Lines operator+(Lines first, const Lines& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// ClientConnect as the engine records it and the probe reports it.
Lines Connected(const std::string& name, int index, int userId, const std::string& id,
                bool bot = false)
{
    // The engine's record comes first because it is written before the module is called. A bot
    // differs in two places: bot=true in the first record and no address in the second. The
    // doubled backslash yields the two characters \n, as the transcript escapes a newline.
    const std::string at = " index=" + std::to_string(index);
    return {"client connect \"" + name + "\"" + at + " userid=" + std::to_string(userId) +
                " id=\"" + id + "\" bot=" + (bot ? "true" : "false"),
            "msg \"probe ClientConnect" + at + ' ' + name +
                " address=" + (bot ? "none" : "127.0.0.1:27005") + " allowed=1 reject=128\\n\""};
}

// ClientPutInServer and ClientActive.
Lines PutInAndActive(const std::string& name, int index)
{
    // Each engine step is directly followed by the probe's report of it, giving two pairs. Kept
    // apart from the whole join because a map change repeats just this part for clients already
    // connected.
    const std::string at = " index=" + std::to_string(index);
    return {"client putinserver \"" + name + "\"" + at,
            "msg \"probe ClientPutInServer" + at + ' ' + name + "\\n\"",
            "client active \"" + name + "\"" + at, "msg \"probe ClientActive" + at + "\\n\""};
}

// A whole join.
Lines Joined(const std::string& name, int index, int userId, const std::string& id,
             bool bot = false)
{
    // The order is fixed: connect, validate the id, put in server, active. A changed order in the
    // engine breaks each test that uses this helper.
    return Connected(name, index, userId, id, bot) +
           Lines{"client validate \"" + name + "\" id=\"" + id + "\"",
                 "msg \"probe NetworkIDValidated " + name + ' ' + id + "\\n\""} +
           PutInAndActive(name, index);
}

TEST(SimLevels, AMapChangeRunsTheLevelCallbacksAndCarriesTheClientsOverInIndexOrder)
{
    // Carol takes index 1, which alice freed, but gets the new user id 3: indices are reused and
    // user ids are not. After the map change neither client connects or disconnects again. Carol
    // is put in before rob because her index is lower, although he joined earlier.
    const Lines expected =
        Lines{
            R"(level init "de_dust")",
            R"(msg "probe LevelInit de_dust\n")",
            R"(event listen "round_start" server=true)",
            "level activate edicts=5 clients=4",
            R"(msg "probe ServerActivate edicts=5 clients=4 list=edict 0\n")",
        } +
        Joined("alice", 1, 1, "STEAM_0:0:1") + Joined("rob", 2, 2, "BOT", true) +
        Lines{
            R"(client disconnect "alice" index=1)",
            R"(msg "probe ClientDisconnect index=1\n")",
        } +
        Joined("carol", 1, 3, "STEAM_0:0:3") +
        Lines{
            R"(note "change")",
            "level shutdown",
            R"(msg "probe LevelShutdown\n")",
            "event remove",
            R"(level init "cs_office")",
            R"(msg "probe LevelInit cs_office\n")",
            R"(event listen "round_start" server=true)",
            "level activate edicts=6 clients=2",
            R"(msg "probe ServerActivate edicts=6 clients=2 list=edict 0\n")",
        } +
        PutInAndActive("carol", 1) + PutInAndActive("rob", 2);
    // The first map names no edict count and gets one more than its clients, 4 + 1 = 5. The second
    // gives 6 itself.
    EXPECT_EQ(RecordsOf("load\n"
                        "map de_dust 4\n"
                        "join alice STEAM_0:0:1\n"
                        "bot rob\n"
                        "leave alice\n"
                        "join carol STEAM_0:0:3\n"
                        "echo change\n"
                        "map cs_office 2 6\n"),
              expected);
}

// Each case starts with clients b and c at indices 2 and 3, after a has left index 1. A refusal
// must come before the old level is shut down, so that a bad command leaves the running level as
// it was.
TEST(SimLevels, AMapThatCannotHoldTheClientsIsRefusedBeforeAnyCallback)
{
    struct Case
    {
        std::string map;
        std::string error;
    };
    // What counts is the highest index in use, not the number of clients: two clients remain, yet
    // a maximum of 2 is refused because c holds index 3. The edict count must exceed the client
    // maximum, so 4 with 4 fails, and 2048 clients fail because the default count becomes 2049.
    const Case cases[] = {
        {"map cs_office 2", R"(client "c" holds index 3, above the client maximum 2)"},
        {"map cs_office 4 4", "the edict count must be above the client maximum and at most "
                              "2048 (clients 4, edicts 4)"},
        {"map cs_office 2048", "the edict count must be above the client maximum and at most "
                               "2048 (clients 2048, edicts 2049)"},
        {"map cs_office -1 5", "the client maximum must be 0 or more, not -1"},
        {"activate 1", R"(client "b" holds index 2, above the client maximum 1)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.map);
        ScriptRun run =
            RunScript("map de_dust 4\njoin a X\njoin b X\njoin c X\nleave a\n" + c.map + "\n");
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.error, "test.scn:6: " + c.error);
        ASSERT_FALSE(run.records.empty());
        // The last record is still that of the leave before the command, so the refused command
        // has recorded nothing.
        EXPECT_EQ(run.records.back(), R"(client disconnect "a" index=1)");
    }
    // The largest world there is.
    EXPECT_TRUE(RunScript("map de_dust 2047 2048\n").ok);
    // A maximum of zero clients is valid too.
    EXPECT_TRUE(RunScript("map de_dust 0\n").ok);
}

// A refusal frees the index but uses up the user id: alice gets index 1 again with user id 2. The
// probe's connect report still shows allowed=1 for the refused client; the refusal and its reason
// appear in the engine's record after it. No disconnect follows.
TEST(SimLevels, ARefusedClientDoesNotJoinAndItsReasonIsRecorded)
{
    EXPECT_EQ(
        RecordsOf("load\n"
                  "join refused_eve STEAM_0:0:9\n"
                  "join alice STEAM_0:0:1\n"),
        Connected("refused_eve", 1, 1, "STEAM_0:0:9") +
            Lines{R"(client refused "refused_eve" index=1 reason="probe says no to refused_eve")"} +
            Joined("alice", 1, 2, "STEAM_0:0:1"));
    ScriptRun run = RunScript("load\njoin refused_eve X\nleave refused_eve\n");
    EXPECT_EQ(run.error, R"(test.scn:3: no client named "refused_eve")");
}

// The single-step commands enforce no order and do not reject repeats: a level starts twice, alice
// is active before she is put in, and activation follows her connect. This lets a plug-in be tried
// with sequences that a whole map change or join would not produce. The final free has no
// forgotten subscriptions to record, since the shutdowns have already removed the listener.
TEST(SimLevels, TheCallbacksCanBeMadeOneByOneInAnyOrder)
{
    EXPECT_EQ(
        RecordsOf("load\n"
                  "levelinit de_dust\n"
                  "levelinit de_dust\n"
                  "connect alice STEAM_0:0:1\n"
                  "active alice\n"
                  "activate 4\n"
                  "activate 4 10\n"
                  "putinserver alice\n"
                  "validate alice\n"
                  "connect bob STEAM_0:0:2\n"
                  "leave bob\n"
                  "levelshutdown\n"
                  "levelshutdown\n"
                  "free\n"),
        (Lines{
            R"(level init "de_dust")",
            R"(msg "probe LevelInit de_dust\n")",
            R"(event listen "round_start" server=true)",
            R"(level init "de_dust")",
            R"(msg "probe LevelInit de_dust\n")",
            R"(event listen "round_start" server=true)",
            R"(client connect "alice" index=1 userid=1 id="STEAM_0:0:1" bot=false)",
            R"(msg "probe ClientConnect index=1 alice address=127.0.0.1:27005 allowed=1 reject=128\n")",
            R"(client active "alice" index=1)",
            R"(msg "probe ClientActive index=1\n")",
            "level activate edicts=5 clients=4",
            R"(msg "probe ServerActivate edicts=5 clients=4 list=edict 0\n")",
            "level activate edicts=10 clients=4",
            R"(msg "probe ServerActivate edicts=10 clients=4 list=edict 0\n")",
            R"(client putinserver "alice" index=1)",
            R"(msg "probe ClientPutInServer index=1 alice\n")",
            R"(client validate "alice" id="STEAM_0:0:1")",
            R"(msg "probe NetworkIDValidated alice STEAM_0:0:1\n")",
            R"(client connect "bob" index=2 userid=2 id="STEAM_0:0:2" bot=false)",
            R"(msg "probe ClientConnect index=2 bob address=127.0.0.1:27005 allowed=1 reject=128\n")",
            R"(client disconnect "bob" index=2)",
            R"(msg "probe ClientDisconnect index=2\n")",
            "level shutdown",
            R"(msg "probe LevelShutdown\n")",
            "event remove",
            "level shutdown",
            R"(msg "probe LevelShutdown\n")",
            "event remove",
            // Freed without Unload: only the static destructors run.
            R"(msg "probe module destroyed\n")",
            "module unloaded",
        }));
}

// There is no level shutdown here, so the module's listener is still subscribed when it is freed.
// The server must drop that subscription itself, or the later fire would call into code that is no
// longer loaded. The count of listeners=0 shows that it did.
TEST(SimLevels, AFreedModulesSubscriptionsAreForgotten)
{
    EXPECT_EQ(RecordsOf("load\nlevelinit de_dust\nfree\nfire round_start\n"),
              (Lines{
                  R"(level init "de_dust")",
                  R"(msg "probe LevelInit de_dust\n")",
                  R"(event listen "round_start" server=true)",
                  "event forgotten subscriptions=1",
                  R"(msg "probe module destroyed\n")",
                  "module unloaded",
                  R"(event fire "round_start" listeners=0)",
              }));
}

// Nothing is loaded, so the full record list is compared, without skipping any load records. The
// engine's steps are the same as with a module, just without the probe's lines between them.
TEST(SimLevels, WithoutAPlugInTheEngineStillRecordsItsSteps)
{
    ScriptRun run = RunScript("map de_dust 2\nbot rob\nleave rob\n");
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.records, (Lines{
                               R"(level init "de_dust")",
                               "level activate edicts=3 clients=2",
                               R"(client connect "rob" index=1 userid=1 id="BOT" bot=true)",
                               R"(client validate "rob" id="BOT")",
                               R"(client putinserver "rob" index=1)",
                               R"(client active "rob" index=1)",
                               R"(client disconnect "rob" index=1)",
                           }));
}
} // namespace
