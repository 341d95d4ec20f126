// The client callbacks: slots taken by players who become active and freed
// by players who leave, bots told by their network ID, and the debug lines.
#include <gtest/gtest.h>

#include <string>

#include "game/iplayerinfo.h"
#include "plugin_session.h"
#include "scoped_global.h"

namespace
{
// Unlike the banner titles, this message ends without a line feed, so its record shows no \n.
const char kNoFreePlayers[] = R"(msg "CVEKPlugin::ClientActive NO FREE PLAYERS!!")";

// Shows all slots at once, so a comparison also catches a change in a slot the step should not
// have touched.
Lines Holders(LinkedSession& session)
{
    return SlotHolders(session.Plugin(), session.Server());
}

// The engine gives 4 as the client maximum; the world has room for more
// clients, so that a fifth can become active while four slots are held.
TEST(PluginClients, PlayersTakeTheLowestFreeSlotAndFreeItWhenTheyLeave)
{
    LinkedSession session;
    sim::Server& server = session.Server();
    server.LevelInit("de_dust");
    // The level is started in two steps instead of with ChangeLevel, so that the plug-in is told a
    // client maximum of 4 while the edict count is 9. The slots follow the 4.
    session.Plugin().ServerActivate(server.World().Edicts(), 9, 4);
    for (const char* name : {"anna", "bert", "carl", "dora"})
        ASSERT_TRUE(server.Join(name, std::string("STEAM_0:1:") + name));
    EXPECT_EQ(Holders(session), (Lines{"anna", "bert", "carl", "dora"}));

    ASSERT_TRUE(server.Leave("bert"));
    EXPECT_EQ(Holders(session), (Lines{"anna", "", "carl", "dora"}));
    // Slot 1, which bert left, is the only free one; emil must fill the gap while the others stay
    // where they are.
    ASSERT_TRUE(server.Join("emil", "STEAM_0:1:emil"));
    EXPECT_EQ(Holders(session), (Lines{"anna", "emil", "carl", "dora"}));

    session.TakeLines();
    // All four slots are held, so fred becomes active without one and the plug-in only prints its
    // message.
    ASSERT_TRUE(server.Join("fred", "STEAM_0:1:fred"));
    EXPECT_EQ(session.Take("msg"), Lines{kNoFreePlayers});
    EXPECT_EQ(Holders(session), (Lines{"anna", "emil", "carl", "dora"}));

    ASSERT_TRUE(server.Leave("anna"));
    ASSERT_TRUE(server.Leave("carl"));
    // Slots 0 and 2 are free now. The lower is taken, although carl left slot 2 last.
    ASSERT_TRUE(server.Join("gert", "STEAM_0:1:gert"));
    EXPECT_EQ(Holders(session), (Lines{"gert", "emil", "", "dora"}));
    // No slot is bound to fred, so his leaving must not free one that belongs to somebody else.
    ASSERT_TRUE(server.Leave("fred")) << "a player without a slot leaves";
    EXPECT_EQ(Holders(session), (Lines{"gert", "emil", "", "dora"}));
}

// A level on a server for 4, anna (user id 1) in slot 0.
class LevelFor4 : public ::testing::Test
{
protected:
    // ChangeLevel comes first because joining takes a slot only once a level has been activated.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.ChangeLevel("de_dust", 4, 5));
        ASSERT_TRUE(m_server.Join("anna", "STEAM_0:1:42"));
    }

    LinkedSession m_session;
    // Bound to the session's server, so m_session must stay declared above it.
    sim::Server& m_server = m_session.Server();
};

// FindPlayer takes an edict or a user id; each call here gives one and leaves the other null or 0.
// As the second to join, bert has user id 2 and slot 1, id 3 belongs to nobody, and the first
// unused slot is index 2.
TEST_F(LevelFor4, ASlotRecordsTheUserIdAndIsFoundByItOrByTheEdict)
{
    ASSERT_TRUE(m_server.Join("bert", "STEAM_0:1:43"));
    sim::Client& bert = *m_server.FindClient("bert");
    const CPluginPlayer* pSlot = m_session.Plugin().FindPlayer(nullptr, 2);
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(pSlot->GetUserId(), bert.Identity().userId);
    EXPECT_TRUE(pSlot->IsActive());
    EXPECT_EQ(m_session.Plugin().FindPlayer(&bert.Edict(), 0), pSlot);
    EXPECT_EQ(m_session.Plugin().FindPlayer(nullptr, 3), nullptr);
    EXPECT_EQ(m_session.Plugin().GetUnusedPlayer(), &m_session.Plugin().GetPlayers()[2]);

    // Without player information the leaving player is found by the edict.
    bert.SetHasPlayerInfo(false);
    ASSERT_TRUE(m_server.Leave("bert"));
    EXPECT_EQ(Holders(m_session), (Lines{"anna", "", "", ""}));
}

// On both sides of a level's life a player can still become active, but there is no slot to give.
// The plug-in answers as it does when all slots are held, and that message must be the only msg
// record.
TEST(PluginClients, NoSlotIsTakenBeforeTheFirstActivationOrAfterTheLevelsEnd)
{
    LinkedSession session;
    sim::Server& server = session.Server();
    session.TakeLines();
    ASSERT_TRUE(server.Join("anna", "STEAM_0:1:42")) << "before the first activation";
    EXPECT_EQ(session.Take("msg"), Lines{kNoFreePlayers});

    ASSERT_TRUE(server.ChangeLevel("de_dust", 4, 5));
    server.LevelShutdown();
    // Drops the records of the level change and its end, so that only the join is judged.
    session.TakeLines();
    ASSERT_TRUE(server.Join("bert", "STEAM_0:1:43")) << "after the level's end";
    EXPECT_EQ(session.Take("msg"), Lines{kNoFreePlayers});
}

// Join also makes a client active; the single steps used here stop short of that. The leave then
// finds no slot for bert and must not touch anna's.
TEST_F(LevelFor4, AClientThatNeverBecameActiveLeavesTheSlotsAsTheyAre)
{
    ASSERT_TRUE(m_server.Connect("bert", "STEAM_0:1:43"));
    ASSERT_TRUE(m_server.PutInServer("bert"));
    ASSERT_TRUE(m_server.Leave("bert"));
    EXPECT_EQ(Holders(m_session), (Lines{"anna", "", "", ""}));
}

// Before, a second ClientActive bound a second slot to the edict, which the
// player's leave did not free: it went on reading the departed player.
TEST_F(LevelFor4, APlayerMadeActiveAgainKeepsItsOneSlotAndLeavesNoneBehind)
{
    ASSERT_TRUE(m_server.Join("bert", "STEAM_0:1:43"));
    // Both are made active again, one in the first slot and one behind it, so the search for an
    // existing binding is tested at either place. A second binding for anna would show in slot 2.
    ASSERT_TRUE(m_server.MakeActive("anna"));
    ASSERT_TRUE(m_server.MakeActive("bert"));
    EXPECT_EQ(Holders(m_session), (Lines{"anna", "bert", "", ""}));
    ASSERT_TRUE(m_server.Leave("anna"));
    EXPECT_EQ(Holders(m_session), (Lines{"", "bert", "", ""}));
}

// Two ways of having no usable edict: one marked free although its client becomes active, and a
// null pointer, for which the callback is called directly.
TEST_F(LevelFor4, AFreeOrMissingEdictTakesNoSlot)
{
    ASSERT_TRUE(m_server.Connect("bert", "STEAM_0:1:43"));
    m_server.FindClient("bert")->SetEdictState(sim::EdictState::Free);
    ASSERT_TRUE(m_server.MakeActive("bert"));
    m_session.Plugin().ClientActive(nullptr);
    EXPECT_EQ(Holders(m_session), (Lines{"anna", "", "", ""}));
}

TEST(PluginClients, ClientConnectLeavesThePermissionAndTheRefusalTextAlone)
{
    LinkedSession session;
    // Both values are tried, because a callback that wrote a fixed answer would pass with the one
    // that happens to match.
    for (bool allow : {true, false})
    {
        bool allowed = allow;
        // Filled beforehand so that clearing the text would be noticed as well as replacing it.
        char reject[16] = "as it was";
        EXPECT_EQ(session.Plugin().ClientConnect(&allowed, nullptr, "anna", "127.0.0.1:27005",
                                                 reject, sizeof(reject)),
                  PLUGIN_CONTINUE);
        EXPECT_EQ(allowed, allow);
        EXPECT_STREQ(reject, "as it was");
    }
}

TEST(PluginClients, ABotIsTheNetworkIdBotInAnyCaseAndSaidSoAlsoWithVekOff)
{
    struct Case
    {
        const char* name;
        const char* networkId;
        bool bot;
    };
    // The first three differ only in case. "BOT " and "BOTS" begin with the bot's ID but go on, so
    // a comparison of the first three characters alone would fail here.
    const Case cases[] = {
        {"b1", "BOT", true},   {"b2", "bot", true},           {"b3", "Bot", true},
        {"h1", "BOT ", false}, {"h2", "STEAM_0:1:42", false}, {"h3", "BOTS", false},
    };
    // The switches are console variables, which a LinkedSession does without, so this needs the
    // built module.
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    session.SetSwitches("0", "1");
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 8, 9));
    // Nobody leaves, so the index of the case is also the slot its player gets: 0 to 5 on a server
    // for 8.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        session.TakeLines();
        ASSERT_TRUE(session.Server().Join(c.name, c.networkId));
        const std::string found = c.bot ? "fake" : "real";
        const Lines lines = session.Take("msg");
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(lines.empty()) << c.networkId;
        EXPECT_EQ(lines.back(), R"(msg "CVEKPlugin::EdictIsFakeClient: Found a )" + found +
                                    " client, " + c.name + R"(\n")")
            << c.networkId;
        EXPECT_EQ(session.Plugin().GetPlayers()[i].IsBot(), c.bot) << c.networkId;
    }
    session.TakeLines();
    ASSERT_TRUE(session.Server().JoinBot("robo"));
    // The six cases hold slots 0 to 5, so robo is in slot 6.
    EXPECT_TRUE(session.Plugin().GetPlayers()[std::size(cases)].IsBot());
}

// vek off silences the lines for putting in, becoming active and disconnecting, but not the work
// behind them: the slot is still bound and freed.
TEST(PluginClients, WithVekOffOnlyConnectValidationAndTheBotTestSpeakButSlotsAreKept)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    session.SetSwitches("0", "1");
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    // Discards what the level change printed, as the comparison below is with the complete list.
    session.TakeLines();

    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    EXPECT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"anna", "", "", ""}));
    ASSERT_TRUE(session.Server().Leave("anna"));
    EXPECT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"", "", "", ""}));
    // TakeLines, not Take, keeps the server's own client records too. This pins the order, for
    // example that the bot test speaks only after the record of the client becoming active.
    EXPECT_EQ(session.TakeLines(),
              (Lines{
                  R"(client connect "anna" index=1 userid=1 id="STEAM_0:1:42" bot=false)",
                  R"(msg "----------------------------------------\n")",
                  R"(msg "CVEKPlugin::ClientConnect\n")",
                  R"(msg "----------------------------------------\n")",
                  R"(client validate "anna" id="STEAM_0:1:42")",
                  R"(msg "----------------------------------------\n")",
                  R"(msg "CVEKPlugin::NetworkIDValidated user:anna, id:STEAM_0:1:42\n")",
                  R"(msg "----------------------------------------\n")",
                  R"(client putinserver "anna" index=1)",
                  R"(client active "anna" index=1)",
                  R"(msg "CVEKPlugin::EdictIsFakeClient: Found a real client, anna\n")",
                  R"(client disconnect "anna" index=1)",
              }));
}

TEST(PluginClients, DebugLinesPrintALongNameWhole)
{
    // The name is printed three times, in the validation, put-in-server and bot test lines, and
    // each must carry all 600 characters. A line cut to a buffer would lose its tail and the
    // closing \n.
    const std::string name(600, 'n');
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    session.SetSwitches("1", "1");
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    session.TakeLines();

    ASSERT_TRUE(session.Server().Join(name, "STEAM_0:1:42"));
    // Only msg records are compared. With vek on, the put-in-server and active banners appear
    // here, which the test above shows missing with vek off.
    EXPECT_EQ(
        session.Take("msg"),
        (Lines{kDashLineRecord, R"(msg "CVEKPlugin::ClientConnect\n")", kDashLineRecord,
               kDashLineRecord,
               R"(msg "CVEKPlugin::NetworkIDValidated user:)" + name + R"(, id:STEAM_0:1:42\n")",
               kDashLineRecord, kDashLineRecord,
               R"(msg "CVEKPlugin::ClientPutInServer: )" + name + R"(\n")", kDashLineRecord,
               kDashLineRecord, R"(msg "CVEKPlugin::ClientActive\n")", kDashLineRecord,
               R"(msg "CVEKPlugin::EdictIsFakeClient: Found a real client, )" + name + R"(\n")"}));
}

// The callbacks still print their titles, but ClientActive goes no further: there is neither a bot
// test line nor the message about missing free players, and both clients stay without a slot.
TEST(PluginClients, WithoutThePlayerInfoManagerNoSlotIsBoundAndNothingIsSaid)
{
    // The interface is withheld in the constructor because it must be missing already when the
    // module loads.
    PluginSession session("/srv/css/cstrike", {INTERFACEVERSION_PLAYERINFOMANAGER});
    ASSERT_TRUE(session.Loaded());
    session.SetSwitches("1", "1");
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    session.TakeLines();
    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    ASSERT_TRUE(session.Server().JoinBot("robo"));
    EXPECT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"", "", "", ""}));
    ASSERT_TRUE(session.Server().Leave("anna"));
    // The dash lines are dropped so that the list shows just the titles: four for each of the two
    // joins and one for anna's leave, which is announced although she held no slot.
    Lines titles;
    for (const std::string& line : session.Take("msg"))
        if (line != kDashLineRecord)
            titles.push_back(line);
    EXPECT_EQ(titles, (Lines{
                          R"(msg "CVEKPlugin::ClientConnect\n")",
                          R"(msg "CVEKPlugin::NetworkIDValidated user:anna, id:STEAM_0:1:42\n")",
                          R"(msg "CVEKPlugin::ClientPutInServer: anna\n")",
                          R"(msg "CVEKPlugin::ClientActive\n")",
                          R"(msg "CVEKPlugin::ClientConnect\n")",
                          R"(msg "CVEKPlugin::NetworkIDValidated user:robo, id:BOT\n")",
                          R"(msg "CVEKPlugin::ClientPutInServer: robo\n")",
                          R"(msg "CVEKPlugin::ClientActive\n")",
                          R"(msg "CVEKPlugin::ClientDisconnect\n")",
                      }));
}
} // namespace
