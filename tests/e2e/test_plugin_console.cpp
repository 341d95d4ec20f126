/*
 * Drives the plug-in purely through the server console: each test loads it in a new PluginSession,
 * types console lines and compares the recorded transcript with exact text. TakeLines hands over
 * the lines recorded so far and leaves none behind, so a call made just before the tested command
 * drops the noise of loading and setting. The tests cover the registered names with their
 * defaults, flags and help, the bounds of the settings, and the two version commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin_session.h"

namespace
{
TEST(PluginConsole, VariablesListWithTheirDefaultsFlagsAndHelp)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    session.TakeLines();
    session.Server().Console("cvarlist");
    EXPECT_EQ(
        session.TakeLines(),
        (Lines{
            R"(cvarlist vek cvar flags=262400 "1" "Enable/disable vekplugin.")",
            R"(cvarlist vek_anticamptrigs cvar flags=262400 "3" "Number of camp detects before punish.")",
            R"(cvarlist vek_antiserialcamphurties cvar flags=262400 "51" "Hurties.")",
            R"(cvarlist vek_antiserialcamptrigs cvar flags=262400 "12" "Number of serial camping detects before real hurties.")",
            R"(cvarlist vek_campinterval cvar flags=262400 "1.0" "Time between camping checks.")",
            R"(cvarlist vek_campradius cvar flags=262400 "80" "Radius of anticamp spheres.")",
            R"(cvarlist vek_debug cvar flags=262144 "0" "Make vekplugin noisy.")",
            R"(cvarlist vek_log command flags=262144 "" "write version to log")",
            R"(cvarlist vek_version command flags=262144 "" "vek version")",
        }));
}

TEST(PluginConsole, SettingsAreClampedToTheirBounds)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    struct Case
    {
        const char* line;
        const char* variable;
        const char* expected;
    };
    // A value beyond a bound is replaced by the bound and then reads back with six decimals: 5000
    // gives "1000.000000". A value within bounds keeps the text as typed, so 120 stays "120". The
    // trigger and hurties rows show that even -5 and 1000000 are kept.
    const Case cases[] = {
        {"vek_campradius 5000", "vek_campradius", "1000.000000"},
        {"vek_campradius 0.5", "vek_campradius", "1.000000"},
        {"vek_campradius 120", "vek_campradius", "120"},
        {"vek_campinterval 0", "vek_campinterval", "0.100000"},
        {"vek_campinterval 60", "vek_campinterval", "10.000000"},
        {"vek_anticamptrigs -5", "vek_anticamptrigs", "-5"},
        {"vek_antiserialcamphurties 1000000", "vek_antiserialcamphurties", "1000000"},
    };
    for (const Case& c : cases)
    {
        session.Server().Console(c.line);
        // Drops whatever the setting itself printed, so that only the answer to the query below is
        // compared.
        session.TakeLines();
        session.Server().Console(c.variable);
        EXPECT_EQ(session.TakeLines(),
                  (Lines{std::string("value ") + c.variable + " \"" + c.expected + "\""}))
            << c.line;
    }
}

TEST(PluginConsole, TheServerCommandsWorkWhateverTheSwitchesSay)
{
    PluginSession session;
    ASSERT_TRUE(session.Loaded());
    // With vek off and debug on, the version must still appear, without extra debug lines.
    session.Server().Console("vek 0");
    session.Server().Console("vek_debug 1");
    session.TakeLines();
    session.Server().Console("vek_version with further words");
    session.Server().Console("vek_log");
    EXPECT_EQ(session.TakeLines(), (Lines{R"(msg "-[vekplugin]- v0.1.0, dwu\n")",
                                          R"(log "-[vekplugin]- v0.1.0, dwu\n")"}));
}
} // namespace
