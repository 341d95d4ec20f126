// The built module loaded and unloaded many times in one process, as a server
// whose admin reloads the plug-in does: each unload gives back what the load
// took, and the module still plays after thousands of loads.
#include <gtest/gtest.h>

#include "game_dir.h"
#include "plugin_session.h"

// Last: its macros would rename the server's members.
#ifdef _WIN32
#include <windows.h>
#endif

namespace
{
const int kReloads = 3000;

#ifdef _WIN32
// What the process hands out next, probed by taking one and giving it back:
// the lowest free thread-local index, and (as wine gives out handles) the
// lowest free handle. Either moves up after a load that keeps one.
struct FreeSlots
{
    DWORD tlsIndex;
    HANDLE handle;

    static FreeSlots Probe()
    {
        const FreeSlots slots{TlsAlloc(), CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        TlsFree(slots.tlsIndex);
        CloseHandle(slots.handle);
        return slots;
    }
};
#endif

TEST(PluginReload, ThousandsOfLoadsKeepNothingAndTheLastOnePlays)
{
    GameDir gameDir;
    const Vector spot(64.0f, 32.0f, 0.0f);
    ASSERT_TRUE(gameDir.WriteMarkers("de_dust", {spot}));
    PluginSession session(gameDir.Path());
    ASSERT_TRUE(session.Loaded());
    sim::Server& server = session.Server();
    ASSERT_TRUE(server.UnloadModule());
#ifdef _WIN32
    const FreeSlots before = FreeSlots::Probe();
#endif

    for (int load = 1; load <= kReloads; ++load)
    {
        server.Transcript().Clear();
        ASSERT_TRUE(server.LoadModule(PluginModulePath()))
            << "load " << load << ": " << server.LastError();
        ASSERT_TRUE(server.UnloadModule()) << "unload " << load << ": " << server.LastError();
#ifdef _WIN32
        const FreeSlots after = FreeSlots::Probe();
        ASSERT_EQ(after.tlsIndex, before.tlsIndex) << "a thread-local index kept by load " << load;
        ASSERT_EQ(after.handle, before.handle) << "a handle kept by load " << load;
#endif
    }

    // One more load: a camper on the map's marker is warned at the third
    // detection.
    ASSERT_TRUE(server.LoadModule(PluginModulePath())) << server.LastError();
    ASSERT_TRUE(server.ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(server.Join("anna", "STEAM_0:1:5"));
    server.FindClient("anna")->SetOrigin(spot);
    session.TakeLines();
    ASSERT_TRUE(server.Wait(3.5));
    EXPECT_EQ(session.TakeLines(),
              (Lines{R"(chat to=1 byte=0 "Get a move on! That's a camping spot!\n")",
                     R"(run "anna" "drop")"}));
}
} // namespace
