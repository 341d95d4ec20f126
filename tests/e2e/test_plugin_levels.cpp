// The level lifecycle: what each level start loads, what server activation
// makes and precaches, and what level end, unload and destruction free.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "admins.h"
#include "game/iplayerinfo.h"
#include "game_dir.h"
#include "mapdata.h"
#include "plugin_session.h"
#include "scoped_global.h"

namespace
{
// In the order in which activation asks for them. The order counts, since the whole list is
// compared at once.
const Lines kPrecaches = {
    R"(precache model "sprites/orangelight1.vmt" preload=true index=1)",
    R"(precache sound "player/pl_fallpain1.wav" preload=true)",
    R"(precache sound "player/pl_fallpain3.wav" preload=true)",
    R"(precache sound "npc/roller/remote_yes.wav" preload=true)",
    R"(precache sound "npc/roller/code2.wav" preload=true)",
};

TEST(PluginLevels, LevelStartLoadsBothFilesWhateverVekSaysAndActivationPrecaches)
{
    struct Case
    {
        const char* vek;
        const char* debug;
        bool debugLines;
    };
    // Debug lines need both switches: vek_debug 1 prints nothing extra while vek is 0. Loading,
    // subscribing and precaching are the same in all three rows.
    const Case cases[] = {{"1", "1", true}, {"0", "1", false}, {"1", "0", false}};
    for (const Case& c : cases)
    {
        PluginSession session;
        ASSERT_TRUE(session.Loaded());
        session.SetSwitches(c.vek, c.debug);

        // Level start and activation are called one by one here, not through ChangeLevel, so that
        // the output of each can be checked apart.
        session.Server().LevelInit("de_dust");
        Lines loaded;
        if (c.debugLines)
            loaded.push_back(R"(msg "CVEKPlugin::LevelInit: Level \"de_dust\" has been loaded\n")");
        // The load messages do not depend on vek_debug. The missing marker file does not end the
        // level start either: the admin file is still tried after it.
        EXPECT_EQ(session.TakeLines(),
                  Concat({{R"(level init "de_dust")"},
                          loaded,
                          {R"(event listen "round_start" server=true)",
                           R"(msg "CVEKPlugin::LevelInit: Loading mapdata for de_dust.\n")",
                           R"(msg "CVEKPlugin::LevelInit: Mapdata load failed.\n")",
                           R"(msg "CVEKPlugin::LevelInit: Loading vek_admins.cfg\n")",
                           R"(msg "CVEKPlugin::LevelInit: vek_admins.cfg load failed.\n")"}}))
            << "vek " << c.vek << ", vek_debug " << c.debug;

        session.Server().ServerActivate(4, 5);
        Lines activated;
        if (c.debugLines)
            activated.push_back(R"(msg "CVEKPlugin::ServerActivate: edictCount:5; clientMax:4\n")");
        EXPECT_EQ(session.TakeLines(),
                  Concat({{"level activate edicts=5 clients=4"}, activated, kPrecaches}))
            << "vek " << c.vek << ", vek_debug " << c.debug;
        EXPECT_EQ(session.Plugin().GetPlayerCount(), 4);
        // Activation only makes the slots; each stays empty until a client becomes active.
        EXPECT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"", "", "", ""}));
    }
}

TEST(PluginLevels, ASecondLevelStartReadsBothFilesAnewAndSubscribesAgain)
{
    // Declared before the session so that the directory is still there for as long as the plug-in
    // may read from it.
    GameDir gameDir;
    gameDir.WriteAdmins("STEAM_0:1:1\n");
    ASSERT_TRUE(gameDir.WriteMarkers("de_dust", {Vector(1.0f, 2.0f, 3.0f)}));
    PluginSession session(gameDir.Path());
    ASSERT_TRUE(session.Loaded());
    session.TakeLines();

    session.Server().LevelInit("de_dust");
    EXPECT_EQ(session.Take("msg"),
              (Lines{R"(msg "CVEKPlugin::LevelInit: Loading mapdata for de_dust.\n")",
                     R"(msg "CVEKPlugin::LevelInit: Mapdata load OK.\n")",
                     R"(msg "CVEKPlugin::LevelInit: Loading vek_admins.cfg\n")",
                     R"(msg "CVEKPlugin::LevelInit: vek_admins.cfg load OK.\n")"}));
    EXPECT_EQ(session.Plugin().GetMapData()->GetVectorCount(), 1);
    EXPECT_EQ(session.Plugin().GetAdmins()->GetAdminCount(), 1);

    // Each file now holds two entries where the level start before read one. Counts of 2 below
    // mean that the old contents were replaced; appending would give 1 + 2 = 3.
    gameDir.WriteAdmins("STEAM_0:1:1\nSTEAM_0:1:2\n");
    ASSERT_TRUE(
        gameDir.WriteMarkers("de_dust", {Vector(1.0f, 2.0f, 3.0f), Vector(4.0f, 5.0f, 6.0f)}));
    // No level end comes in between, so this start has to replace a store and an admin list that
    // are still held.
    session.Server().LevelInit("de_dust");
    EXPECT_EQ(session.Take("event"), (Lines{R"(event listen "round_start" server=true)"}));
    EXPECT_EQ(session.Plugin().GetMapData()->GetVectorCount(), 2);
    EXPECT_EQ(session.Plugin().GetAdmins()->GetAdminCount(), 2);
}

TEST(PluginLevels, LevelEndFreesSlotsAndStoreWithdrawsTheListenerAndKeepsTheAdmins)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    session.TakeLines();
    // No level has started, so slots and marker store are still null. Level end has to accept
    // that, and it withdraws the listener without asking whether one was registered.
    session.Server().LevelShutdown();
    EXPECT_EQ(session.TakeLines(), (Lines{"level shutdown", "event remove"}))
        << "with no level started nothing is freed, but the listener is withdrawn";

    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    session.Server().LevelShutdown();
    const CVEKPlugin& plugin = session.Plugin();
    EXPECT_EQ(plugin.GetPlayers(), nullptr);
    // The count has to fall to zero together with the array, because code that walks the slots
    // relies on the count.
    EXPECT_EQ(plugin.GetPlayerCount(), 0);
    EXPECT_EQ(plugin.GetMapData(), nullptr);
    // The admin list is not tied to the level: only the next level start replaces it, and Unload
    // frees it.
    EXPECT_NE(plugin.GetAdmins(), nullptr);
}

TEST(PluginLevels, ASecondActivationDropsEverySlotTakenBefore)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    ASSERT_TRUE(session.Server().Join("bert", "STEAM_0:1:43"));
    ASSERT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"anna", "bert", "", ""}));

    // Activation without a level end first: the four slots are replaced by three new ones, and
    // nothing is carried over from the old array.
    ASSERT_TRUE(session.Server().ServerActivate(3, 5));
    EXPECT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"", "", ""}));
    // Carl gets the first slot, which shows that the slots are really free and not merely reported
    // as empty.
    ASSERT_TRUE(session.Server().Join("carl", "STEAM_0:1:44"));
    EXPECT_EQ(SlotHolders(session.Plugin(), session.Server()), (Lines{"carl", "", ""}));
}

TEST(PluginLevels, ActivationForNoClientsMakesAnEmptyArray)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    session.Server().LevelInit("de_dust");
    ASSERT_TRUE(session.Server().ServerActivate(0, 1));
    // An activated level without clients differs from no level at all: the array exists with a
    // count of 0, whereas level end leaves a null pointer.
    EXPECT_NE(session.Plugin().GetPlayers(), nullptr);
    EXPECT_EQ(session.Plugin().GetPlayerCount(), 0);
}

TEST(PluginLevels, ANegativeClientMaximumGivesNoSlots)
{
    LinkedSession session;
    ScopedGlobal<bool> debug(g_Vek_debug, true);
    session.Server().LevelInit("de_dust");
    session.TakeLines();
    // Calls the plug-in directly, so the -3 arrives as given. The debug line shows it unchanged,
    // but the slot count becomes 0; a negative size handed to new[] would throw.
    session.Plugin().ServerActivate(session.Server().World().Edicts(), 9, -3);
    EXPECT_EQ(session.Take("msg"),
              (Lines{R"(msg "CVEKPlugin::ServerActivate: edictCount:9; clientMax:-3\n")"}));
    EXPECT_NE(session.Plugin().GetPlayers(), nullptr);
    EXPECT_EQ(session.Plugin().GetPlayerCount(), 0);

    // Silences the debug lines of the join. The message about missing slots still comes, so it
    // does not depend on the debug switch. The two scoped values nest: this one is undone first,
    // then the outer one.
    ScopedGlobal<bool> quiet(g_Vek_debug, false);
    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    EXPECT_EQ(session.Take("msg"), (Lines{R"(msg "CVEKPlugin::ClientActive NO FREE PLAYERS!!")"}));
}

TEST(PluginLevels, ActivationStartsBothClocksNowUnlessThereIsNoEngineTime)
{
    for (bool withPlayerInfo : {true, false})
    {
        // The second argument names the interfaces the server withholds. Without the player info
        // manager the plug-in still loads, but it has no access to the engine's time.
        PluginSession session("/srv/css/cstrike",
                              withPlayerInfo ? Lines{} : Lines{INTERFACEVERSION_PLAYERINFOMANAGER});
        ASSERT_TRUE(session.Loaded());
        session.Server().LevelInit("de_dust");
        // Moves the time away from zero before activation; otherwise a clock set to now and a
        // clock left at 0 would look alike.
        ASSERT_TRUE(session.Server().Wait(2.5));
        ASSERT_TRUE(session.Server().ServerActivate(4, 5));
        const float expected = withPlayerInfo ? session.Server().Globals().curtime : 0.0f;
        EXPECT_GT(session.Server().Globals().curtime, 2.0f);
        EXPECT_EQ(session.Plugin().GetLastCampCheck(), expected) << withPlayerInfo;
        EXPECT_EQ(session.Plugin().GetLastAdvert(), expected) << withPlayerInfo;
        // Lacking the time affects the clocks only; the slots are made in both cases.
        EXPECT_EQ(session.Plugin().GetPlayerCount(), 4) << withPlayerInfo;
    }
}

TEST(PluginLevels, AMarkerAddedAndNotSavedIsGoneAfterTheMapChanges)
{
    GameDir gameDir;
    ASSERT_TRUE(gameDir.WriteMarkers("de_dust", {Vector(1.0f, 2.0f, 3.0f)}));
    LinkedSession session(gameDir.Path());
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    // What an admin's add command does to the store of the running level.
    const_cast<CMapData*>(session.Plugin().GetMapData())->AddVector(Vector(7.0f, 8.0f, 9.0f));
    // Proves that the marker reached the store in memory, so that its absence later means
    // something.
    ASSERT_EQ(session.Plugin().GetMapData()->GetVectorCount(), 2);

    // A level in between makes the plug-in drop the store and load that of another map before it
    // returns to de_dust.
    ASSERT_TRUE(session.Server().ChangeLevel("cs_office", 4, 5));
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    // Only the marker from the file is left, so neither level end nor level start wrote the added
    // one to disk. Fatal on failure, since the next line reads index 0.
    ASSERT_EQ(session.Plugin().GetMapData()->GetVectorCount(), 1);
    EXPECT_EQ(session.Plugin().GetMapData()->GetVector(0), Vector(1.0f, 2.0f, 3.0f));
}

TEST(PluginLevels, EachUnloadFreesWhatIsHeldAndWithdrawsTheListener)
{
    LinkedSession session;
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    session.TakeLines();
    // The second round finds every pointer already null. It must not free anything twice, yet it
    // prints the same lines and withdraws the listener again.
    for (int unload = 1; unload <= 2; ++unload)
    {
        session.Plugin().Unload();
        // These lines come with debug output off, so Unload announces itself regardless of the
        // switch.
        EXPECT_EQ(session.TakeLines(),
                  (Lines{R"(msg "----------------------------------------\n")",
                         R"(msg "CVEKPlugin::Unload\n")",
                         R"(msg "----------------------------------------\n")", "event remove"}))
            << unload;
        EXPECT_EQ(session.Plugin().GetPlayers(), nullptr) << unload;
        EXPECT_EQ(session.Plugin().GetPlayerCount(), 0) << unload;
        EXPECT_EQ(session.Plugin().GetMapData(), nullptr) << unload;
        EXPECT_EQ(session.Plugin().GetAdmins(), nullptr) << unload;
    }
}

// Whether the objects are really freed, the leak check of the sanitized build
// tells.
TEST(PluginLevels, TheModuleFreedWithoutUnloadFreesWhatIsHeldSilently)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    ASSERT_TRUE(session.Server().ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(session.Server().Join("anna", "STEAM_0:1:42"));
    session.TakeLines();
    // Freeing the module runs the destructor of the plug-in object without Unload. The destructor
    // withdraws no listener, so the server reports the one subscription still open, and the
    // plug-in adds no line of its own.
    ASSERT_TRUE(session.Server().FreeModule());
    EXPECT_EQ(session.TakeLines(), (Lines{"event forgotten subscriptions=1", "module unloaded"}));
}

TEST(PluginLevels, APluginObjectDestroyedWhileALevelRunsCallsNoEngine)
{
    // Declared before the plug-in pointer, so the engine outlives the object even if an assertion
    // ends the test early.
    sim::Server server;
    // Console variables can register only once per process. Without this interface the extra
    // plug-in object leaves them alone, and Load still succeeds.
    ASSERT_TRUE(server.Withhold(VENGINE_CVAR_INTERFACE_VERSION));
    auto pPlugin = std::make_unique<CVEKPlugin>();
    ASSERT_TRUE(pPlugin->Load(sim::EngineFactory, sim::GameServerFactory));
    pPlugin->LevelInit("de_dust");
    pPlugin->ServerActivate(server.World().Edicts(), 9, 8);
    // Only the number of records is compared: an engine call recorded from the destructor would
    // make it grow.
    const size_t recorded = server.Transcript().Lines().size();
    pPlugin.reset();
    EXPECT_EQ(server.Transcript().Lines().size(), recorded);
}
} // namespace
