/*
 * Checks how the simulated engine and game hand out their interfaces by version string, and what a
 * few of those interfaces do once obtained. One table pairs each version with the factory that
 * must serve it and the one that must not, and the lookup and withholding tests both walk it. The
 * factories are free functions that depend on a live sim::Server, so each test builds its own on
 * the stack, except the one that checks the answer without any. The remaining tests fetch an
 * interface through a factory, cast it to its type and compare its results or the server's
 * transcript.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "engine/held_interfaces.h"
#include "engine/igameevents.h"
#include "game/IEffects.h"
#include "game/globalvars.h"
#include "game/iplayerinfo.h"
#include "icvar.h"
#include "server.h"
#include "tier0/dbg.h"

namespace
{
using Lines = std::vector<std::string>;

// One row of the lookup table. The second factory is there for the negative check: asking it for
// the same version must fail.
struct Served
{
    const char* version;
    CreateInterfaceFn factory;
    CreateInterfaceFn otherFactory;
};

// A version added to either factory needs a row here to be covered by both the serving and the
// withholding test.
const Served kServed[] = {
    {INTERFACEVERSION_VENGINESERVER, sim::EngineFactory, sim::GameServerFactory},
    {INTERFACEVERSION_GAMEEVENTSMANAGER2, sim::EngineFactory, sim::GameServerFactory},
    {FILESYSTEM_INTERFACE_VERSION, sim::EngineFactory, sim::GameServerFactory},
    {INTERFACEVERSION_ISERVERPLUGINHELPERS, sim::EngineFactory, sim::GameServerFactory},
    {INTERFACEVERSION_ENGINETRACE_SERVER, sim::EngineFactory, sim::GameServerFactory},
    {VENGINE_SERVER_RANDOM_INTERFACE_VERSION, sim::EngineFactory, sim::GameServerFactory},
    {IENGINESOUND_SERVER_INTERFACE_VERSION, sim::EngineFactory, sim::GameServerFactory},
    {INTERFACENAME_NETWORKSTRINGTABLESERVER, sim::EngineFactory, sim::GameServerFactory},
    {VENGINE_CVAR_INTERFACE_VERSION, sim::EngineFactory, sim::GameServerFactory},
    {INTERFACEVERSION_PLAYERINFOMANAGER, sim::GameServerFactory, sim::EngineFactory},
    {IEFFECTS_INTERFACE_VERSION, sim::GameServerFactory, sim::EngineFactory},
};

TEST(SimInterfaces, EachFactoryServesItsOwnVersionsExactlyAndNothingElse)
{
    sim::Server server;
    for (const Served& served : kServed)
    {
        SCOPED_TRACE(served.version);
        // Starts at the opposite of the expected result, so the check proves that the factory
        // wrote the code. The later lookups use the same trick.
        int returnCode = IFACE_FAILED;
        EXPECT_NE(served.factory(served.version, &returnCode), nullptr);
        EXPECT_EQ(returnCode, IFACE_OK);
        // The return code is optional, and a null pointer for it must not change the answer.
        EXPECT_NE(served.factory(served.version, nullptr), nullptr);
        EXPECT_EQ(served.otherFactory(served.version, &returnCode), nullptr);
        EXPECT_EQ(returnCode, IFACE_FAILED);
    }
    // Near misses: another number, another case, an empty name and a shortened one. They show that
    // the whole string is compared, not a prefix and not without regard to case.
    for (const char* unknown : {"VEngineServer022", "vengineserver021", "", "VEngineServer02"})
    {
        SCOPED_TRACE(unknown);
        int returnCode = IFACE_OK;
        EXPECT_EQ(sim::EngineFactory(unknown, &returnCode), nullptr);
        EXPECT_EQ(returnCode, IFACE_FAILED);
        EXPECT_EQ(sim::GameServerFactory(unknown, nullptr), nullptr);
    }
    // A null version is answered with null like an unknown one, so it must not be read as a
    // string.
    EXPECT_EQ(sim::EngineFactory(nullptr, nullptr), nullptr);
}

TEST(SimInterfaces, AWithheldVersionIsAnsweredWithNullAndTheOthersStayServed)
{
    for (const Served& withheld : kServed)
    {
        SCOPED_TRACE(withheld.version);
        // A new server on each pass keeps withholdings from piling up: the inner loop expects the
        // version withheld on the previous pass to be served again.
        sim::Server server;
        ASSERT_TRUE(server.Withhold(withheld.version));
        int returnCode = IFACE_OK;
        EXPECT_EQ(withheld.factory(withheld.version, &returnCode), nullptr);
        EXPECT_EQ(returnCode, IFACE_FAILED);
        for (const Served& other : kServed)
        {
            // Compares addresses, which identifies the row because both loops take references into
            // the same array.
            if (&other != &withheld)
            {
                EXPECT_NE(other.factory(other.version, nullptr), nullptr) << other.version;
            }
        }
    }
}

TEST(SimInterfaces, WithholdingAVersionNoFactoryHasIsRefused)
{
    sim::Server server;
    EXPECT_FALSE(server.Withhold("VEngineServer999"));
    EXPECT_EQ(server.LastError(), "no interface of version \"VEngineServer999\"");
}

// Relies on no sim::Server being alive here, so a server with static lifetime in this test program
// would break it.
TEST(SimInterfaces, WithoutAServerTheFactoriesAnswerNull)
{
    int returnCode = IFACE_OK;
    EXPECT_EQ(sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, &returnCode), nullptr);
    EXPECT_EQ(returnCode, IFACE_FAILED);
    EXPECT_EQ(sim::GameServerFactory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr), nullptr);
}

TEST(SimInterfaces, TheGameDirectoryIsCopiedWithinTheBound)
{
    sim::Server server;
    server.SetGameDir("/srv/css/cstrike");
    auto* pEngine =
        static_cast<IVEngineServer*>(sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
    ASSERT_NE(pEngine, nullptr);
    struct Case
    {
        int bound;
        std::string expected;
    };
    // The path has 16 characters, so 17 is the smallest bound that holds it with its NUL. A bound
    // of 16 keeps 15 characters, 8 keeps 7, and 1 leaves room for the NUL alone.
    for (const Case& c : {Case{260, "/srv/css/cstrike"}, Case{17, "/srv/css/cstrike"},
                          Case{16, "/srv/css/cstrik"}, Case{8, "/srv/cs"}, Case{1, ""}})
    {
        SCOPED_TRACE(c.bound);
        // Longer than the largest bound, 260, so the byte just past the bound can be read in each
        // case. The filler shows which bytes were written.
        std::string buffer(300, '#');
        pEngine->GetGameDir(buffer.data(), c.bound);
        // Going through c_str() cuts the text at the NUL that was written; the string itself keeps
        // its 300 characters.
        EXPECT_EQ(std::string(buffer.c_str()), c.expected);
        // The first byte beyond the bound must still be filler.
        EXPECT_EQ(buffer[static_cast<size_t>(c.bound)], '#');
    }
    std::string untouched(4, '#');
    // With a bound of 0 there is no room even for a NUL, so nothing may be written.
    pEngine->GetGameDir(untouched.data(), 0);
    EXPECT_EQ(untouched, "####");
}

TEST(SimInterfaces, ConsoleLogAndEventCallsAreRecordedInOrder)
{
    sim::Server server;
    auto* pEngine =
        static_cast<IVEngineServer*>(sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
    auto* pEvents = static_cast<IGameEventManager2*>(
        sim::EngineFactory(INTERFACEVERSION_GAMEEVENTSMANAGER2, nullptr));
    ASSERT_NE(pEngine, nullptr);
    ASSERT_NE(pEvents, nullptr);

    // The global message functions and the calls through the interfaces must end up in the same
    // transcript, in call order. The raw literals below expect newlines, tabs and quotes as
    // two-character escapes, which keeps each record on one line.
    Msg("%d players\n", 3);
    pEngine->LogPrint("-[x]- \"quoted\"\tand tabbed\n");
    Warning("careful\n");
    EXPECT_TRUE(pEvents->AddListener(nullptr, "round_start", true));
    EXPECT_TRUE(pEvents->AddListener(nullptr, "round_end", false));
    pEvents->RemoveListener(nullptr);

    EXPECT_EQ(server.Transcript().Lines(), (Lines{
                                               R"(msg "3 players\n")",
                                               R"(log "-[x]- \"quoted\"\tand tabbed\n")",
                                               R"(warning "careful\n")",
                                               R"(event listen "round_start" server=true)",
                                               R"(event listen "round_end" server=false)",
                                               "event remove",
                                           }));
}

// Before any level has started the globals exist but are at rest: the time is zero and the map
// name is a null pointer, not an empty string. Code that reads the name this early has to allow
// for that.
TEST(SimInterfaces, ThePlayerInfoManagerHasTheGlobalsAndNoPlayersYet)
{
    sim::Server server;
    auto* pPlayerInfo = static_cast<IPlayerInfoManager*>(
        sim::GameServerFactory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
    ASSERT_NE(pPlayerInfo, nullptr);
    CGlobalVars* pGlobals = pPlayerInfo->GetGlobalVars();
    ASSERT_NE(pGlobals, nullptr);
    EXPECT_EQ(pGlobals->curtime, 0.0f);
    EXPECT_EQ(pGlobals->mapname, nullptr);
    EXPECT_EQ(pPlayerInfo->GetPlayerInfo(nullptr), nullptr);
}
} // namespace
