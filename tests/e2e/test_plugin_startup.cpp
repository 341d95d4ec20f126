/*
 * Loads the plug-in into a simulated server and checks what it prints, registers and sets while it
 * loads, pauses and unloads. A PluginSession makes the load when it is built, from a game
 * directory and a list of interfaces to withhold. The tests then compare the records it kept with
 * the expected lines, mostly word for word and in order. Taking the lines also empties the record,
 * so a test takes them before an action whose output it wants to see alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "engine/held_interfaces.h"
#include "engine/igameevents.h"
#include "game/IEffects.h"
#include "game/iplayerinfo.h"
#include "icvar.h"
#include "plugin_session.h"

namespace
{
// Printed before the load can fail, so the refused loads below expect these lines too.
const Lines kLoadOpening = {
    R"(msg "\n----------------------------------------\n")",
    R"(msg "-[vekplugin]- v0.1.0, dwu\n")",
};

// Compared in this order, so a variable added or moved in the plug-in has to be added or moved
// here. 262400 is 262144 + 256: the variables that steer the play carry one flag more than the two
// commands and vek_debug.
const Lines kRegistration = {
    "register vek_log command flags=262144",
    "register vek_version command flags=262144",
    "register vek_debug cvar flags=262144",
    "register vek_campinterval cvar flags=262400",
    "register vek_campradius cvar flags=262400",
    "register vek_antiserialcamphurties cvar flags=262400",
    "register vek_antiserialcamptrigs cvar flags=262400",
    "register vek_anticamptrigs cvar flags=262400",
    "register vek cvar flags=262400",
};

TEST(PluginStartup, LoadPrintsEachStepRegistersAndRecognisesTheGame)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    // The whole record is compared, so an extra line fails the test just as a missing one does.
    EXPECT_EQ(session.TakeLines(),
              Concat({kLoadOpening,
                      {R"(msg "loaded playerinfomanager...\n")", R"(msg "loaded interfaces...\n")",
                       R"(msg "loaded globals...\n")"},
                      kRegistration,
                      {R"(msg "registered cvars...\n")", R"(msg "initialised mathlib...\n")",
                       R"(msg "CVEKPlugin::CSS\n")", R"(msg "CVEKPlugin::Load = true\n")",
                       R"(msg "----------------------------------------\n\n")", "load true"}}));
}

TEST(PluginStartup, EachMissingRequiredInterfaceFailsTheLoadSilently)
{
    // In the order Load asks for them.
    const char* const required[] = {
        INTERFACEVERSION_VENGINESERVER,
        INTERFACEVERSION_GAMEEVENTSMANAGER2,
        FILESYSTEM_INTERFACE_VERSION,
        INTERFACEVERSION_ISERVERPLUGINHELPERS,
        INTERFACEVERSION_ENGINETRACE_SERVER,
        VENGINE_SERVER_RANDOM_INTERFACE_VERSION,
        IEFFECTS_INTERFACE_VERSION,
        IENGINESOUND_SERVER_INTERFACE_VERSION,
        INTERFACENAME_NETWORKSTRINGTABLESERVER,
    };
    // Each is withheld alone in a session of its own. The player information step comes first and
    // still prints its line; after it come only the refusal and the unloading, with no word on
    // which interface was missing.
    for (const char* version : required)
    {
        PluginSession session("/srv/css/cstrike", {version});
        EXPECT_FALSE(session.Loaded()) << version;
        EXPECT_EQ(session.TakeLines(), Concat({kLoadOpening,
                                               {R"(msg "loaded playerinfomanager...\n")",
                                                "load false", "module unloaded"}}))
            << version;
    }
}

TEST(PluginStartup, WithoutThePlayerInfoManagerItWarnsAndLoads)
{
    PluginSession session("/srv/css/cstrike", {INTERFACEVERSION_PLAYERINFOMANAGER});
    ASSERT_TRUE(session.Loaded());
    Lines lines = session.TakeLines();
    // Stops the test here if lines are missing, as the indexes below reach up to 5.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[2],
              R"(warning "CVEKPlugin::Load: Unable to load playerinfomanager, ignoring\n")");
    // The line that reports success follows even after the warning.
    EXPECT_EQ(lines[3], R"(msg "loaded playerinfomanager...\n")");
    EXPECT_EQ(lines[4], R"(msg "loaded interfaces...\n")");
    EXPECT_EQ(lines[5], R"(msg "loaded globals...\n")");
    EXPECT_EQ(lines.back(), "load true");
}

TEST(PluginStartup, WithoutTheConsoleNothingIsRegisteredAndTheDefaultsStay)
{
    PluginSession session("/srv/css/cstrike", {VENGINE_CVAR_INTERFACE_VERSION});
    ASSERT_TRUE(session.Loaded());
    // rfind with position 0 looks only at the start of the line, so a result of 0 would mean that
    // it begins with "register ".
    for (const std::string& line : session.TakeLines())
        EXPECT_NE(line.rfind("register ", 0), 0u) << line;
    // The server does not know the command, since without the console it was never registered.
    session.Server().Console("vek_version");
    EXPECT_EQ(session.TakeLines(), (Lines{R"(unknown "vek_version")"}));
}

TEST(PluginStartup, TheGameIsRecognisedBySubstringInTableOrder)
{
    struct Case
    {
        const char* gameDir;
        const char* message;
        int game;
        int shakeMsgIndex;
    };
    // A path that holds several names goes to the first in the order cstrike, hl2mp, dod:
    // "/home/dod/hl2mp" is HL2MP. Part of a word is enough, as in "dodgeball", but case counts.
    // With no match the path is printed and the game stays GAME_CSTRIKE with a message index of 0.
    // The path with %s must come out unchanged, so it may not serve as a format string.
    const Case cases[] = {
        {"/srv/css/cstrike", R"(msg "CVEKPlugin::CSS\n")", GAME_CSTRIKE, 11},
        {"/srv/hl2dm/hl2mp", R"(msg "CVEKPlugin::HL2DM\n")", GAME_HL2MP, 10},
        {"/srv/dods/dod", R"(msg "CVEKPlugin::DOD:S\n")", GAME_DOD, 9},
        {"/home/dod/hl2mp", R"(msg "CVEKPlugin::HL2DM\n")", GAME_HL2MP, 10},
        {"/dod/hl2mp/cstrike", R"(msg "CVEKPlugin::CSS\n")", GAME_CSTRIKE, 11},
        {"/games/dodgeball", R"(msg "CVEKPlugin::DOD:S\n")", GAME_DOD, 9},
        {"/srv/CSTRIKE", R"(msg "CVEKPlugin::/srv/CSTRIKE!\n")", GAME_CSTRIKE, 0},
        {"/srv/100%s/tf", R"(msg "CVEKPlugin::/srv/100%s/tf!\n")", GAME_CSTRIKE, 0},
    };
    for (const Case& c : cases)
    {
        PluginSession session(c.gameDir);
        ASSERT_TRUE(session.Loaded()) << c.gameDir;
        Lines lines = session.Take("msg");
        ASSERT_GE(lines.size(), 3u);
        // The game's line is the third from the end, before the result of the load and the closing
        // rule.
        EXPECT_EQ(lines[lines.size() - 3], c.message) << c.gameDir;
        EXPECT_EQ(session.Plugin().GetGame(), c.game) << c.gameDir;
        EXPECT_EQ(session.Plugin().GetShakeMsgIndex(), c.shakeMsgIndex) << c.gameDir;
    }
}

TEST(PluginStartup, TheConfigFolderTakesThePlatformSeparator)
{
#if defined(_WIN32)
    const std::string suffix = "\\cfg\\vek\\";
#else
    const std::string suffix = "/cfg/vek/";
#endif
    // The last directory has the greatest length accepted: 250 characters and the 9 of the suffix
    // make 259. Separators inside the directory are kept as given.
    for (const std::string& gameDir :
         {std::string("/srv/css/cstrike"), std::string("/srv/CSTRIKE"), std::string(250, 'd')})
    {
        PluginSession session(gameDir);
        ASSERT_TRUE(session.Loaded());
        EXPECT_EQ(session.Plugin().GetConfigFolder(), gameDir + suffix);
    }
}

TEST(PluginStartup, AGameDirectoryWithoutRoomForTheConfigFolderIsRefused)
{
    // One character more than the longest directory accepted.
    PluginSession session(std::string(251, 'd'));
    EXPECT_FALSE(session.Loaded());
    Lines lines = session.TakeLines();
    // Two opening lines, three steps, the warning, the refusal and the unloading make 8. The
    // refusal comes before the registration, so no register line may appear.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], R"(msg "loaded globals...\n")");
    EXPECT_EQ(lines[5], R"(warning "CVEKPlugin::Load: the game directory is longer than 250 )"
                        R"(characters, no room for the config folder\n")");
    EXPECT_EQ(lines[6], "load false");
    EXPECT_EQ(lines[7], "module unloaded");
}

TEST(PluginStartup, DescriptionIsTheBanner)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    // Drops the output of the load, leaving the description alone in the record.
    session.TakeLines();
    session.Server().Description();
    EXPECT_EQ(session.TakeLines(), (Lines{R"(description "-[vekplugin]- v0.1.0, dwu\n")"}));
}

TEST(PluginStartup, DebugBannersFollowVekAndVekDebugButUnloadAlwaysPrintsAndWithdrawsTheListener)
{
    const Lines pauseBanner = {
        R"(msg "----------------------------------------\n")",
        R"(msg "CVEKPlugin::Pause\n")",
        R"(msg "----------------------------------------\n")",
    };
    // The middle line has no line break at its end, unlike that of the pause, and is compared as
    // it is.
    const Lines unpauseBanner = {
        R"(msg "----------------------------------------\n")",
        R"(msg "VEKPlugin::UnPause")",
        R"(msg "----------------------------------------\n")",
    };
    struct Case
    {
        const char* vek;
        const char* debug;
        bool banners;
    };
    // Only both switches at 1 give the banners; vek at 0 silences them even with vek_debug at 1.
    const Case cases[] = {
        {"1", "0", false}, {"1", "1", true}, {"0", "1", false}, {"0", "0", false}};
    for (const Case& c : cases)
    {
        PluginSession session;
        ASSERT_TRUE(session.Loaded());
        session.SetSwitches(c.vek, c.debug);
        session.Server().Pause();
        session.Server().UnPause();
        EXPECT_EQ(session.TakeLines(), c.banners ? Concat({pauseBanner, unpauseBanner}) : Lines{})
            << "vek " << c.vek << ", vek_debug " << c.debug;
        // Expected alike for all four cases. The listener has to be withdrawn before the module
        // goes, or the engine would keep a pointer into unloaded code.
        session.Server().UnloadModule();
        EXPECT_EQ(session.TakeLines(), (Lines{R"(msg "----------------------------------------\n")",
                                              R"(msg "CVEKPlugin::Unload\n")",
                                              R"(msg "----------------------------------------\n")",
                                              "event remove", "module unloaded"}));
    }
}
} // namespace
