// The heap allocations of the plug-in's frame callback, with the plug-in
// linked into this program. The simulated engine records what the plug-in
// sends, which allocates: the engine interfaces the plug-in holds and the
// player's teleport are wrapped in pauses, so that only the plug-in's own
// allocations count.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "MRecipientFilter.h"
#include "allocation_counter.h"
#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "icvar.h"
#include "mapdata.h"
#include "server.h"
#include "temp_folder.h"
#include "vekplug.h"

namespace
{
namespace fs = std::filesystem;

// Forwards every override to the wrapped engine while a local CountingPause is open, so what the
// simulated engine allocates to record a call is left out of the count. An engine call the plug-in
// makes in a counted frame needs an override of this shape here, pause first, then the forwarded
// call.
class UncountedEngine : public IVEngineServer
{
public:
    // The wrapped engine is borrowed, not owned, and must outlive this object.
    explicit UncountedEngine(IVEngineServer* pInner) : m_pInner(pInner) {}

    void GetGameDir(char* szGetGameDir, int maxlen) override
    {
        const CountingPause pause;
        m_pInner->GetGameDir(szGetGameDir, maxlen);
    }
    void LogPrint(const char* msg) override
    {
        const CountingPause pause;
        m_pInner->LogPrint(msg);
    }
    int PrecacheModel(const char* s, bool preload) override
    {
        const CountingPause pause;
        // The inner call runs before the pause is destroyed, so returning its result directly
        // still keeps it uncounted.
        return m_pInner->PrecacheModel(s, preload);
    }
    int GetPlayerUserId(const edict_t* e) override
    {
        const CountingPause pause;
        return m_pInner->GetPlayerUserId(e);
    }
    int IndexOfEdict(const edict_t* pEdict) override
    {
        const CountingPause pause;
        return m_pInner->IndexOfEdict(pEdict);
    }
    edict_t* PEntityOfEntIndex(int iEntIndex) override
    {
        const CountingPause pause;
        return m_pInner->PEntityOfEntIndex(iEntIndex);
    }
    // The pause ends when this returns. Whatever the plug-in allocates to build the filter
    // beforehand, or to write into the buffer before MessageEnd, therefore still counts.
    bf_write* UserMessageBegin(IRecipientFilter* filter, int msg_type) override
    {
        const CountingPause pause;
        return m_pInner->UserMessageBegin(filter, msg_type);
    }
    void MessageEnd() override
    {
        const CountingPause pause;
        m_pInner->MessageEnd();
    }
    void ClientCommand(edict_t* pEdict, const char* szCommand) override
    {
        const CountingPause pause;
        m_pInner->ClientCommand(pEdict, szCommand);
    }
    void ClientPrintf(edict_t* pEdict, const char* szMsg) override
    {
        const CountingPause pause;
        m_pInner->ClientPrintf(pEdict, szMsg);
    }
    const char* Cmd_Argv(int argc) override
    {
        const CountingPause pause;
        return m_pInner->Cmd_Argv(argc);
    }

private:
    IVEngineServer* m_pInner;
};

// The sound counterpart of UncountedEngine, with the same pause around each forwarded call.
class UncountedSound : public IEngineSound
{
public:
    explicit UncountedSound(IEngineSound* pInner) : m_pInner(pInner) {}

    bool PrecacheSound(const char* pSample, bool bPreload) override
    {
        const CountingPause pause;
        return m_pInner->PrecacheSound(pSample, bPreload);
    }
    // The caller filled the filter before this pause opened, so its recipient list is counted.
    // That is why RecipientListsSince looks at sounds as well as messages.
    void EmitSound(IRecipientFilter& filter, int iEntIndex, int iChannel, const char* pSample,
                   float flVolume, float flAttenuation, int iFlags, int iPitch,
                   const Vector* pOrigin, const Vector* pDirection,
                   CUtlVector<Vector>* pUtlVecOrigins, bool bUpdatePositions, float soundtime,
                   int speakerentity) override
    {
        const CountingPause pause;
        m_pInner->EmitSound(filter, iEntIndex, iChannel, pSample, flVolume, flAttenuation, iFlags,
                            iPitch, pOrigin, pDirection, pUtlVecOrigins, bUpdatePositions,
                            soundtime, speakerentity);
    }

private:
    IEngineSound* m_pInner;
};

// The two places differ by 500 on both x and y, about 707 units apart, so a player is plainly
// either on the marker or away from it.
const Vector s_marker(0.0f, 0.0f, 0.0f);
const Vector s_away(500.0f, 500.0f, 0.0f);

// A level of de_dust with one marker, the admin anna, bob and the bot carol,
// all away from the marker. The server's frames do not simulate, so only the
// frames the tests run themselves check.
class FrameAllocations : public testing::Test
{
protected:
    // The admin and marker files must exist before the level starts, and the wrappers go in last:
    // they wrap the interface pointers that attaching the plug-in has set, and the set-up itself
    // needs no counting.
    void SetUp() override
    {
        const fs::path config = m_folder.Path() / "cstrike" / "cfg" / "vek";
        fs::create_directories(config);
        WriteBytes(config / "vek_admins.cfg", "STEAM_0:1:42\n");
        CMapData markers;
        markers.AddVector(s_marker);
        // Appending an empty name makes the folder path end in a separator.
        ASSERT_TRUE(markers.Write((config / "").string().c_str(), "de_dust"));

        m_server.SetGameDir((m_folder.Path() / "cstrike").string());
        ASSERT_TRUE(m_server.Withhold(VENGINE_CVAR_INTERFACE_VERSION));
        ASSERT_TRUE(m_server.AttachPlugin(CreateInterface)) << m_server.LastError();
        ASSERT_TRUE(m_server.ChangeLevel("de_dust", 8, 9));
        ASSERT_TRUE(m_server.Join("anna", "STEAM_0:1:42"));
        ASSERT_TRUE(m_server.Join("bob", "STEAM_0:0:7"));
        ASSERT_TRUE(m_server.JoinBot("carol"));
        for (const char* name : {"anna", "bob", "carol"})
            m_server.FindClient(name)->SetOrigin(s_away);
        m_server.SetSimulating(false);

        std::function<void(const sim::GameEntity::TeleportCall&)>& onTeleport =
            m_server.FindClient("anna")->Entity().m_onTeleport;
        // The init-capture copies the server's own handler before the assignment replaces it.
        // Capturing the reference instead would make the new handler call itself without end.
        onTeleport = [recorded = onTeleport](const sim::GameEntity::TeleportCall& call)
        {
            const CountingPause pause;
            recorded(call);
        };
        // Kept so that TearDown can put the plug-in's global pointers back.
        m_pRecordingEngine = engine;
        m_pRecordingSound = esounds;
        m_pUncountedEngine = std::make_unique<UncountedEngine>(engine);
        m_pUncountedSound = std::make_unique<UncountedSound>(esounds);
        engine = m_pUncountedEngine.get();
        esounds = m_pUncountedSound.get();
    }

    // The wrappers are declared after m_server and so are destroyed before it. The globals must
    // point at the real interfaces again by then, and already for the unloading, or they would be
    // left dangling.
    void TearDown() override
    {
        engine = m_pRecordingEngine;
        esounds = m_pRecordingSound;
        m_server.UnloadModule();
    }

    // One frame that simulates, its allocations counted.
    static AllocationCount CountedFrame()
    {
        const CountingScope scope;
        g_VEKPlugin.GameFrame(true);
        // Count is read while the scope is still open; the scope closes only after the return
        // value has been made.
        return scope.Count();
    }

    // Lets the check interval pass, so that the next frame checks.
    void PassInterval() { ASSERT_TRUE(m_server.Wait(1.1)); }

    // The allocations that recipient lists like those of the messages and
    // sounds sent since the given counts take.
    AllocationCount RecipientListsSince(size_t messages, size_t sounds) const
    {
        // The pointers are gathered before the scope opens, because the growth of this vector
        // would otherwise be counted too.
        std::vector<const std::vector<int>*> lists;
        for (size_t i = messages; i < m_server.UserMessages().size(); ++i)
            lists.push_back(&m_server.UserMessages()[i].recipients);
        for (size_t i = sounds; i < m_server.Sounds().size(); ++i)
            lists.push_back(&m_server.Sounds()[i].recipients);

        const CountingScope scope;
        for (const std::vector<int>* pRecipients : lists)
        {
            // A new filter for each list makes each one grow from empty, as it does when the
            // plug-in builds one per message or sound. Reusing a filter could keep its memory and
            // give too low a count.
            MRecipientFilter filter;
            for (int index : *pRecipients)
                filter.AddRecipient(index);
        }
        return scope.Count();
    }

    // Declared before the server so that the folder is removed only after the server is gone.
    TempFolder m_folder;
    sim::Server m_server;

private:
    IVEngineServer* m_pRecordingEngine = nullptr;
    IEngineSound* m_pRecordingSound = nullptr;
    std::unique_ptr<UncountedEngine> m_pUncountedEngine;
    std::unique_ptr<UncountedSound> m_pUncountedSound;
};

// Covers a frame soon after the level start and one directly after a check. The uncounted frame in
// between uses up the interval that has passed, so the counted frame after it has no check to run.
TEST_F(FrameAllocations, AFrameThatRunsNoCheckAllocatesNothing)
{
    EXPECT_EQ(CountedFrame(), AllocationCount());
    PassInterval();
    g_VEKPlugin.GameFrame(true);
    EXPECT_EQ(CountedFrame(), AllocationCount());
}

// An empty count alone could also mean that no check ran, so the second half proves that the
// counted frame used up the interval.
TEST_F(FrameAllocations, ACheckInWhichNobodyCampsAllocatesNothing)
{
    PassInterval();
    EXPECT_EQ(CountedFrame(), AllocationCount());

    // That frame checked: the admin on the marker now is not told before the
    // next interval has passed.
    const size_t messages = m_server.UserMessages().size();
    // Had the counted frame not checked, the next frame would do so and tell anna at once. Only
    // after another interval does the message count rise by one.
    m_server.FindClient("anna")->SetOrigin(s_marker);
    g_VEKPlugin.GameFrame(true);
    EXPECT_EQ(m_server.UserMessages().size(), messages);
    PassInterval();
    g_VEKPlugin.GameFrame(true);
    EXPECT_EQ(m_server.UserMessages().size(), messages + 1);
}

// The expected count is not a fixed number: it is measured by building the same recipient lists
// again, so it holds whatever way the list grows.
TEST_F(FrameAllocations, ASlapAllocatesOnlyForTheRecipientLists)
{
    m_server.FindClient("anna")->SetOrigin(s_marker);
    // Eleven checks find anna on the marker uncounted; the twelfth, run by CountedFrame, is the
    // one that slaps.
    const int detectionsBeforeTheSlap = 11;
    for (int i = 0; i < detectionsBeforeTheSlap; ++i)
    {
        PassInterval();
        g_VEKPlugin.GameFrame(true);
    }
    PassInterval();
    // Taken after the eleven detections, so that only what the counted frame sends lies beyond
    // these sizes.
    const size_t messages = m_server.UserMessages().size();
    const size_t sounds = m_server.Sounds().size();
    const AllocationCount slap = CountedFrame();

    // Told she camps, warned and slapped: a fall-pain sound and three
    // messages.
    ASSERT_EQ(m_server.Sounds().size(), sounds + 1);
    // With the one sound this makes five recipient lists to rebuild. If a number were off, the
    // comparison below would measure the wrong lists, hence the assertions that stop the test.
    ASSERT_EQ(m_server.UserMessages().size(), messages + 4);
    const AllocationCount recipientLists = RecipientListsSince(messages, sounds);
    EXPECT_EQ(slap, recipientLists);
    // As the slap equals this count, it follows that the slap makes no call of operator new
    // either.
    EXPECT_EQ(recipientLists.news, 0);
#ifdef VEK_COUNT_MALLOC
    // Guards against an empty comparison: where malloc is counted, the lists must show up, or 0
    // would merely equal 0.
    EXPECT_GT(recipientLists.mallocs, 0);
#endif
}
} // namespace
