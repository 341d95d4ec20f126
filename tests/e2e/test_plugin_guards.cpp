// The guards of the plug-in linked into this program for states that no
// sequence of engine callbacks leaves: slots counted without their array, a
// player whose information reports no network ID, a level without a name,
// null texts from the engine.
#include <gtest/gtest.h>

#include <functional>

#include "engine/igameevents.h"
#include "fake_players.h"
#include "game_dir.h"
#include "mapdata.h"
#include "named_event.h"
#include "plugin_session.h"
#include "plugin_test_access.h"
#include "scoped_global.h"

namespace
{
// Printed only while g_Vek_debug is on; with it off the same guard returns silently.
const char kInvalidEntIndex[] = R"(msg "VEK error. Invalid EntIndex: 0\n")";

// The plug-in picks its round reset by the event's name, so the name is all this event has to
// supply.
class RoundStart final : public IGameEvent
{
public:
    const char* GetName() const override { return "round_start"; }
};

// A level on a server for 4 with anna in it; one tick is 601 seconds, so
// each frame is due for the check and the advertisement.
class MissingSlotArray : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.ChangeLevel("de_dust", 4, 5));
        ASSERT_TRUE(m_server.Join("anna", "STEAM_0:1:42"));
        // The rate is in ticks per second, so 1/601 makes one tick last 601 seconds.
        ASSERT_TRUE(m_server.SetTickRate(1.0 / 601.0));
        m_session.TakeLines();
    }

    // Declared before the two references because members are initialised in declaration order, and
    // both references are obtained from it.
    LinkedSession m_session;
    sim::Server& m_server = m_session.Server();
    CVEKPlugin& m_plugin = m_session.Plugin();
};

TEST_F(MissingSlotArray, TheFrameEndsAfterTheCheckTookItsTimeAndSendsNoAdvertisement)
{
    for (bool debug : {true, false})
    {
        ScopedGlobal<bool> debugOutput(g_Vek_debug, debug);
        // Taken before the tick, since the advertisement clock has to show this same value
        // afterwards.
        const float advertBefore = m_plugin.GetLastAdvert();
        {
            // The array is missing only inside this inner scope. The tick after the loop needs the
            // slots back, because its advertisement has to reach client 1.
            CVEKPluginTestAccess missing(m_plugin);
            ASSERT_TRUE(m_server.RunTicks(1));
        }
        EXPECT_EQ(m_session.TakeLines(), debug ? Lines{kInvalidEntIndex} : Lines{}) << debug;
        // The check moves its clock to now before it meets the missing array, while the
        // advertisement clock stays put. Together the two values show that the frame ended between
        // these steps.
        EXPECT_EQ(m_plugin.GetLastCampCheck(), m_server.Globals().curtime) << debug;
        EXPECT_EQ(m_plugin.GetLastAdvert(), advertBefore) << debug;
    }

    // With the array back, the advertisement that both earlier frames left out is still due and
    // goes out in this one.
    ASSERT_TRUE(m_server.RunTicks(1));
    EXPECT_EQ(m_plugin.GetLastAdvert(), m_server.Globals().curtime);
    EXPECT_EQ(m_session.TakeLines(),
              Lines{R"(chat to=1 byte=0 "vekplugin @ )" VEK_ADVERT_URL R"(")"});
}

TEST_F(MissingSlotArray, TheRoundResetEndsWithoutItsEventLine)
{
    // Debug output is on because the event line is a debug line: with it off, its absence would
    // prove nothing.
    ScopedGlobal<bool> debugOutput(g_Vek_debug, true);
    CVEKPluginTestAccess missing(m_plugin);
    RoundStart event;
    m_plugin.FireGameEvent(&event);
    EXPECT_EQ(m_session.TakeLines(), Lines{kInvalidEntIndex});
}

TEST(PluginGuards, APlayerWhoseInformationGivesNoNetworkIdIsNoBotAndHasAnEmptyId)
{
    LinkedSession session;
    FakePlayer player;
    FakePlayerInfoManager manager;
    manager.Add(player);
    // Declared after the manager and so destroyed before it, which keeps the global from pointing
    // at a dead object.
    ScopedGlobal<IPlayerInfoManager*> managerInUse(playerinfomanager, &manager);
    player.m_hasNetworkId = false;

    // The bot test goes by the network ID, so it has to cope with a null one. The answer is then
    // "no bot", the same as for any other ID that is not the bots' own.
    EXPECT_FALSE(session.Plugin().EdictIsFakeClient(player.Edict()));
    CPluginPlayer slot;
    slot.SetEnt(player.Edict());
    EXPECT_STREQ(slot.GetSteamId(), "");
}
TEST(PluginGuards, ALevelWithoutANameReadsTheMarkerFileOfTheEmptyName)
{
    GameDir gameDir;
    // Stores one marker under the empty name, which is where a null level name has to lead. The
    // count of 1 below proves that this file was read.
    ASSERT_TRUE(gameDir.WriteMarkers("", {Vector(1.0f, 2.0f, 3.0f)}));
    LinkedSession session(gameDir.Path());
    session.TakeLines();
    session.Plugin().LevelInit(nullptr);
    // Debug is off, so the line about the loaded level is absent. No admin file was written, hence
    // the failure in the last line, which does not disturb the markers loaded before it.
    EXPECT_EQ(session.Take("msg"),
              (Lines{R"(msg "CVEKPlugin::LevelInit: Loading mapdata for .\n")",
                     R"(msg "CVEKPlugin::LevelInit: Mapdata load OK.\n")",
                     R"(msg "CVEKPlugin::LevelInit: Loading vek_admins.cfg\n")",
                     R"(msg "CVEKPlugin::LevelInit: vek_admins.cfg load failed.\n")"}));
    // Fatal on failure, because the next line goes through the pointer.
    ASSERT_NE(session.Plugin().GetMapData(), nullptr);
    EXPECT_EQ(session.Plugin().GetMapData()->GetVectorCount(), 1);
}

// Passing null for a %s is undefined behaviour, so each text has to become an empty string before
// it is formatted.
TEST(PluginGuards, ANullTextFromTheEngineIsPrintedEmpty)
{
    LinkedSession session;
    ScopedGlobal<bool> debugOutput(g_Vek_debug, true);
    FakePlayer human;
    // Differs from the human only by this network ID, which is enough for EdictIsFakeClient to
    // call it a bot.
    FakePlayer bot("BOT");
    for (FakePlayer* pPlayer : {&human, &bot})
        pPlayer->m_hasName = false;
    FakePlayerInfoManager manager;
    manager.Add(human);
    manager.Add(bot);
    ScopedGlobal<IPlayerInfoManager*> managerInUse(playerinfomanager, &manager);
    CVEKPlugin& plugin = session.Plugin();
    NamedEvent nameless(nullptr);

    struct Case
    {
        const char* what;
        // The lambdas capture by reference and run only in the loop below, so the plug-in, the
        // players and the event must outlive the table.
        std::function<void()> call;
        Lines lines;
    };
    const Case cases[] = {
        {"validated without name or id",
         [&] { plugin.NetworkIDValidated(nullptr, nullptr); },
         {kDashLineRecord, R"(msg "CVEKPlugin::NetworkIDValidated user:, id:\n")",
          kDashLineRecord}},
        {"validated without id",
         [&] { plugin.NetworkIDValidated("anna", nullptr); },
         {kDashLineRecord, R"(msg "CVEKPlugin::NetworkIDValidated user:anna, id:\n")",
          kDashLineRecord}},
        {"put in server without name",
         [&] { plugin.ClientPutInServer(human.Edict(), nullptr); },
         {kDashLineRecord, R"(msg "CVEKPlugin::ClientPutInServer: \n")", kDashLineRecord}},
        {"a human without name",
         [&] { EXPECT_FALSE(plugin.EdictIsFakeClient(human.Edict())); },
         {R"(msg "CVEKPlugin::EdictIsFakeClient: Found a real client, \n")"}},
        {"a bot without name",
         [&] { EXPECT_TRUE(plugin.EdictIsFakeClient(bot.Edict())); },
         {R"(msg "CVEKPlugin::EdictIsFakeClient: Found a fake client, \n")"}},
        {"an event without name",
         [&] { plugin.FireGameEvent(&nameless); },
         {R"(msg "VEKPlugin::FireGameEvent: Got event \"\"\n")"}},
    };
    for (const Case& c : cases)
    {
        // Drops leftovers, so each row answers for its own call alone.
        session.TakeLines();
        c.call();
        EXPECT_EQ(session.TakeLines(), c.lines) << c.what;
    }

    // Kept out of the table because a level start prints further lines about its files; only the
    // first one carries the level name.
    session.Plugin().LevelInit(nullptr);
    const Lines levelLines = session.Take("msg");
    // Fatal on failure, because front() on an empty vector is undefined.
    ASSERT_FALSE(levelLines.empty());
    EXPECT_EQ(levelLines.front(), R"(msg "CVEKPlugin::LevelInit: Level \"\" has been loaded\n")");
}
} // namespace
