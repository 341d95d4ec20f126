// The plug-in linked into this program, so that its settings mirrors can be
// read directly. Its console variables register once per process, so one
// suite holds one server for all these tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "server.h"
#include "vekplug.h"

namespace
{
// Because the server is shared, a setting changed by one test is seen by the next. Each test
// therefore has to leave the variables at their defaults, or the defaults test would depend on the
// order of execution.
class LinkedPlugin : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pServer = std::make_unique<sim::Server>();
        s_pServer->SetGameDir("/srv/css/cstrike");
        ASSERT_TRUE(s_pServer->AttachPlugin(CreateInterface));
    }

    static void TearDownTestSuite()
    {
        // The plug-in is unloaded while its server still exists, because Unload calls the engine,
        // for instance to withdraw the listener.
        s_pServer->UnloadModule();
        s_pServer.reset();
    }

    static void Set(const std::string& variable, const std::string& value)
    {
        s_pServer->Console(variable + " " + value);
    }

    static std::unique_ptr<sim::Server> s_pServer;
};

std::unique_ptr<sim::Server> LinkedPlugin::s_pServer;

TEST(LinkedPluginEntry, CreateInterfaceAnswersOnlyItsExactName)
{
    struct Case
    {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"ISERVERPLUGINCALLBACKS001", true},  {"iserverplugincallbacks001", false},
        {"ISERVERPLUGINCALLBACKS002", false}, {"ISERVERPLUGINCALLBACKS", false},
        {"VEngineServer021", false},          {"", false},
    };
    // CreateInterface returns a void pointer, which carries no type. It must hold the address of
    // exactly this base, because the engine casts it straight back to that interface; converting
    // here compares the right address.
    IServerPluginCallbacks* pExpected = &g_VEKPlugin;
    for (const Case& c : cases)
    {
        // Neither IFACE_OK nor IFACE_FAILED, so a code that was never written would be noticed.
        int returnCode = -1;
        void* pAnswer = CreateInterface(c.name, &returnCode);
        EXPECT_EQ(pAnswer, c.found ? pExpected : nullptr) << c.name;
        EXPECT_EQ(returnCode, c.found ? IFACE_OK : IFACE_FAILED) << c.name;
        // The return code is optional: a null pointer is accepted and changes nothing in the
        // answer.
        EXPECT_EQ(CreateInterface(c.name, nullptr), pAnswer) << c.name;
    }
}

TEST_F(LinkedPlugin, MirrorsStartAtTheDefaults)
{
    EXPECT_TRUE(g_Vek);
    EXPECT_FALSE(g_Vek_debug);
    EXPECT_EQ(g_Vek_anticamptrigs, 3);
    EXPECT_EQ(g_Vek_antiserialcamptrigs, 12);
    EXPECT_EQ(g_Vek_antiserialcamphurties, 51);
    EXPECT_EQ(g_Vek_campradius, 80.0f);
    EXPECT_EQ(g_Vek_campinterval, 1.0f);
}

// Holds the address of the mirror and not its value, since the table is built before any of its
// settings is made.
template <class T> struct MirrorCase
{
    const char* variable;
    const char* value;
    const T* mirror;
    T expected;
};

// The caller names T explicitly, as it cannot be deduced from nested braces. The setter comes in
// as a pointer because Set is a protected member of the fixture, which this free function cannot
// reach.
template <class T>
void ExpectMirrors(void (*set)(const std::string&, const std::string&),
                   std::initializer_list<MirrorCase<T>> cases)
{
    // Rows run in order on the shared server, so the last row for a variable decides the value it
    // is left with.
    for (const MirrorCase<T>& c : cases)
    {
        set(c.variable, c.value);
        EXPECT_EQ(*c.mirror, c.expected) << c.variable << " " << c.value;
    }
}

TEST_F(LinkedPlugin, MirrorsFollowTheVariablesAfterBoundsAndIntegerCuts)
{
    // The mirror gets the value after the bounds are applied: 5000 arrives as 1000 and 0 as 0.1.
    // The last row of each variable puts its default back.
    ExpectMirrors<float>(Set, {
                                  {"vek_campradius", "5000", &g_Vek_campradius, 1000.0f},
                                  {"vek_campradius", "0.5", &g_Vek_campradius, 1.0f},
                                  {"vek_campradius", "80", &g_Vek_campradius, 80.0f},
                                  {"vek_campinterval", "0", &g_Vek_campinterval, 0.1f},
                                  {"vek_campinterval", "60", &g_Vek_campinterval, 10.0f},
                                  {"vek_campinterval", "1.0", &g_Vek_campinterval, 1.0f},
                              });
    // Fractions are cut and not rounded, so 2.9 gives 2. Negative values pass through unchanged.
    ExpectMirrors<int>(Set,
                       {
                           {"vek_anticamptrigs", "2.9", &g_Vek_anticamptrigs, 2},
                           {"vek_anticamptrigs", "-5", &g_Vek_anticamptrigs, -5},
                           {"vek_anticamptrigs", "3", &g_Vek_anticamptrigs, 3},
                           {"vek_antiserialcamptrigs", "0", &g_Vek_antiserialcamptrigs, 0},
                           {"vek_antiserialcamptrigs", "12", &g_Vek_antiserialcamptrigs, 12},
                           {"vek_antiserialcamphurties", "-10", &g_Vek_antiserialcamphurties, -10},
                           {"vek_antiserialcamphurties", "51", &g_Vek_antiserialcamphurties, 51},
                       });
    // A switch is cut to an integer first and is on for anything but 0: 2 and -1 are on, while 0.5
    // and 0.9 become 0 and are off. The last row thus also leaves vek_debug off, as by default.
    ExpectMirrors<bool>(Set, {
                                 {"vek", "2", &g_Vek, true},
                                 {"vek", "0", &g_Vek, false},
                                 {"vek", "0.5", &g_Vek, false},
                                 {"vek", "-1", &g_Vek, true},
                                 {"vek_debug", "1", &g_Vek_debug, true},
                                 {"vek_debug", "0.9", &g_Vek_debug, false},
                             });
    // The table left the text "-1" in vek; this restores the default.
    Set("vek", "1");
}
} // namespace
