/*
 * Takes one sim::Server at a time through the life of a plug-in, which comes either from a built
 * module file or from a factory function linked into the test, and compares the transcript that
 * the server records. The path is load or attach, then calls such as Pause, then unload, and each
 * step leaves its lines in a fixed order. Refusals are read from a false answer and LastError().
 * The linked cases share one plug-in object and one flag with static lifetime, so a change made
 * there lasts into the next case unless it is undone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_paths.h"
#include "probe_plugin.h"
#include "server.h"

namespace
{
using Lines = std::vector<std::string>;

// The plug-in's callback reads this flag at call time, so a test can change the answer between two
// attaches. It has to be true again before another test attaches.
bool s_linkedStartAnswer = true;
ProbePlugin s_linkedPlugin([](CreateInterfaceFn) { return s_linkedStartAnswer; });

void* LinkedFactory(const char* pName, int* pReturnCode)
{
    bool match = strcmp(pName, INTERFACEVERSION_ISERVERPLUGINCALLBACKS) == 0;
    if (pReturnCode)
        *pReturnCode = match ? IFACE_OK : IFACE_FAILED;
    // The cast to the interface comes before the pointer becomes a void*. The receiver casts that
    // void* back to IServerPluginCallbacks*, and a plain ProbePlugin* could hold a different
    // address.
    return match ? static_cast<IServerPluginCallbacks*>(&s_linkedPlugin) : nullptr;
}

// Refuses whatever name is asked for, like a library whose factory works but offers no plug-in
// interface.
void* EmptyFactory(const char*, int* pReturnCode)
{
    if (pReturnCode)
        *pReturnCode = IFACE_FAILED;
    return nullptr;
}

// These lines come from loading the module file; attaching the linked plug-in writes no register
// lines. As numbers, 262144 is 1 << 18, and 262400 is that plus 256, which only probe_value has.
const Lines kProbeLoad = {
    R"(msg "probe Load\n")",
    "register probe_frames command flags=262144",
    "register probe_command command flags=262144",
    "register probe_text cvar flags=262144",
    "register probe_value cvar flags=262400",
    "load true",
};

TEST(SimModule, LoadsCallsAndUnloadsAModuleRunningItsStaticDestructors)
{
    sim::Server server;
    ASSERT_TRUE(server.LoadModule(ProbeModulePath())) << server.LastError();
    ASSERT_NE(server.Plugin(), nullptr);
    EXPECT_TRUE(server.Description());
    EXPECT_TRUE(server.Pause());
    EXPECT_TRUE(server.UnPause());
    // The module's static destructors write to the transcript during this call, before "module
    // unloaded" is added, so the server must still accept messages while it frees the library.
    ASSERT_TRUE(server.UnloadModule());
    EXPECT_EQ(server.Plugin(), nullptr);

    Lines expected = kProbeLoad;
    expected.insert(expected.end(), {
                                        R"(description "probe plug-in\n")",
                                        R"(msg "probe Pause\n")",
                                        R"(msg "probe UnPause\n")",
                                        R"(msg "probe Unload\n")",
                                        R"(msg "probe module destroyed\n")",
                                        "module unloaded",
                                    });
    EXPECT_EQ(server.Transcript().Lines(), expected);
}

TEST(SimModule, AReloadedModuleStartsFromItsStaticDefaultsAgain)
{
    sim::Server server;
    ASSERT_TRUE(server.LoadModule(ProbeModulePath())) << server.LastError();
    // Moves the value off its default of 5. If the library stayed in memory after the unload, the
    // second load would still show 7.
    server.Console("probe_value 7");
    ASSERT_TRUE(server.UnloadModule());
    ASSERT_TRUE(server.LoadModule(ProbeModulePath())) << server.LastError();
    server.Transcript().Clear();
    server.Console("probe_value");
    EXPECT_EQ(server.Transcript().Lines(), Lines{R"(value probe_value "5")"});
}

TEST(SimModule, ARefusedLoadFreesTheModuleWithoutUnloadAndForgetsItsRegistrations)
{
    sim::Server server;
    // This must come before the load, because the probe asks for its interfaces while loading and
    // answers false without this one.
    ASSERT_TRUE(server.Withhold(VENGINE_CVAR_INTERFACE_VERSION));
    // A plug-in that answers false still counts as a completed load, so this is true and only the
    // null Plugin() and the "load false" line show the refusal. No "probe Unload" line follows.
    ASSERT_TRUE(server.LoadModule(ProbeModulePath())) << server.LastError();
    EXPECT_EQ(server.Plugin(), nullptr);
    server.Console("probe_value");
    EXPECT_EQ(server.Transcript().Lines(), (Lines{
                                               R"(msg "probe Load\n")",
                                               "load false",
                                               R"(msg "probe module destroyed\n")",
                                               "module unloaded",
                                               R"(unknown "probe_value")",
                                           }));
}

TEST(SimModule, ModulesThatCannotServeAsAPlugInAreRefusedWithTheReason)
{
    const std::string missing = BuiltModulePath("no_such_module_here");
    const std::string noFactory = NoFactoryModulePath();
    struct Case
    {
        std::string path;
        std::string expectedError;
    };
    // Each text is only the start of the message, since the system's own reason follows the colon
    // for the missing file.
    const Case cases[] = {
        {missing, "cannot load module " + sim::Excerpt(missing) + ": "},
        {noFactory, "module " + sim::Excerpt(noFactory) + " exports no CreateInterface"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        sim::Server server;
        EXPECT_FALSE(server.LoadModule(c.path));
        EXPECT_EQ(server.LastError().substr(0, c.expectedError.size()), c.expectedError);
        EXPECT_EQ(server.Plugin(), nullptr);
        EXPECT_TRUE(server.Transcript().Lines().empty());
    }
}

TEST(SimModule, CallsThatNeedAPlugInSaySoWhenThereIsNone)
{
    sim::Server server;
    using Call = bool (sim::Server::*)();
    // The four calls share one signature, so member pointers let a single loop check them.
    for (Call call : {&sim::Server::UnloadModule, &sim::Server::Pause, &sim::Server::UnPause,
                      &sim::Server::Description})
    {
        EXPECT_FALSE((server.*call)());
        EXPECT_EQ(server.LastError(), "no plug-in is loaded");
    }
    EXPECT_TRUE(server.Transcript().Lines().empty());
}

TEST(SimModule, OnlyOnePlugInIsLoadedAtATime)
{
    sim::Server server;
    ASSERT_TRUE(server.AttachPlugin(LinkedFactory));
    // Module files and attached factories count against the same limit, and a refused second one
    // leaves the first in place.
    EXPECT_FALSE(server.LoadModule(ProbeModulePath()));
    EXPECT_EQ(server.LastError(), "a plug-in is loaded already");
    EXPECT_FALSE(server.AttachPlugin(LinkedFactory));
    EXPECT_EQ(server.Plugin(), &s_linkedPlugin);
}

TEST(SimModule, AnAttachedPlugInRunsTheSameLifeCycleWithoutALibrary)
{
    sim::Server server;
    ASSERT_TRUE(server.AttachPlugin(LinkedFactory)) << server.LastError();
    EXPECT_EQ(server.Plugin(), &s_linkedPlugin);
    ASSERT_TRUE(server.UnloadModule());

    // Only the attach on the next line sees false. It still returns true, whereas a factory
    // without the interface makes AttachPlugin itself fail and adds no line.
    s_linkedStartAnswer = false;
    ASSERT_TRUE(server.AttachPlugin(LinkedFactory)) << server.LastError();
    s_linkedStartAnswer = true;
    EXPECT_EQ(server.Plugin(), nullptr);

    EXPECT_FALSE(server.AttachPlugin(EmptyFactory));
    EXPECT_EQ(server.LastError(), "the attached factory offers no ISERVERPLUGINCALLBACKS001");

    EXPECT_EQ(server.Transcript().Lines(), (Lines{
                                               R"(msg "probe Load\n")",
                                               "load true",
                                               R"(msg "probe Unload\n")",
                                               "plugin detached",
                                               R"(msg "probe Load\n")",
                                               "load false",
                                               "plugin detached",
                                           }));
}

TEST(SimModule, AServerShuttingDownUnloadsItsPlugIn)
{
    // Declared outside the block so that it outlives the server, which still writes to it while
    // being destroyed. The transcript is gone by then, so the echo is the only way to read those
    // lines.
    std::ostringstream echo;
    {
        sim::Server server;
        server.Transcript().SetEcho(&echo);
        ASSERT_TRUE(server.LoadModule(ProbeModulePath())) << server.LastError();
    }
    std::string tail = "msg \"probe Unload\\n\"\n"
                       "msg \"probe module destroyed\\n\"\n"
                       "module unloaded\n";
    // Guards the unsigned subtraction below: with a shorter echo it would wrap round and substr
    // would throw.
    ASSERT_GE(echo.str().size(), tail.size());
    EXPECT_EQ(echo.str().substr(echo.str().size() - tail.size()), tail);
}
} // namespace
