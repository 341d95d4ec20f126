// The simulated server's world as a plug-in sees it through the engine's and
// the game's interfaces: edicts, user ids, player information and the fault
// switches that tests use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/eiface.h"
#include "game/iplayerinfo.h"
#include "scenario.h"
#include "server.h"

namespace
{
// Pairs a server with the two interfaces a plug-in would use, so a test can change the world
// through the server and read the result from the plug-in's side. The interfaces come from free
// functions, not from the server object, yet they answer for this server.
class SimWorld : public testing::Test
{
protected:
    void SetUp() override
    {
        // The factory returns a void*, so the type in the cast must be the one the version string
        // names. The null second argument means that no return code is wanted, and the pointer
        // itself is checked below.
        engine = static_cast<IVEngineServer*>(
            sim::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
        playerInfo = static_cast<IPlayerInfoManager*>(
            sim::GameServerFactory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
        ASSERT_NE(engine, nullptr);
        ASSERT_NE(playerInfo, nullptr);
    }

    sim::Client& Joined(const std::string& name, const std::string& networkId = "STEAM_0:0:7")
    {
        // The checks here are EXPECT because the ASSERT forms return without a value, which a
        // function returning a reference cannot do.
        EXPECT_TRUE(server.Join(name, networkId)) << server.LastError();
        sim::Client* pClient = server.FindClient(name);
        EXPECT_NE(pClient, nullptr);
        return *pClient;
    }

    sim::Server server;
    IVEngineServer* engine = nullptr;
    IPlayerInfoManager* playerInfo = nullptr;
};

TEST_F(SimWorld, EdictsAreFoundByIndexWithinTheEdictCountOnly)
{
    // Four client places and ten edicts: index 0 is the world, 1 to 4 are for clients, and 9 is
    // the last valid index.
    ASSERT_TRUE(server.ChangeLevel("de_dust", 4, 10));
    edict_t* pWorld = engine->PEntityOfEntIndex(0);
    ASSERT_NE(pWorld, nullptr);
    EXPECT_EQ(pWorld, server.World().Edicts());
    EXPECT_FALSE(pWorld->IsFree());
    // Both ends of the client range and of the rest. An unused edict is still found by its index,
    // but it is free and has no entity, user id or player information.
    for (int index : {1, 4, 5, 9})
    {
        SCOPED_TRACE(index);
        edict_t* pEdict = engine->PEntityOfEntIndex(index);
        ASSERT_NE(pEdict, nullptr);
        EXPECT_EQ(engine->IndexOfEdict(pEdict), index);
        EXPECT_TRUE(pEdict->IsFree());
        EXPECT_EQ(pEdict->GetUnknown(), nullptr);
        EXPECT_EQ(engine->GetPlayerUserId(pEdict), -1);
        EXPECT_EQ(playerInfo->GetPlayerInfo(pEdict), nullptr);
    }
    // 10 is one past the end. The last value is the lowest int, written as a subtraction because
    // 2147483648 does not fit an int.
    for (int index : {-1, 10, sim::World::kMaxEdicts, -2147483647 - 1})
        EXPECT_EQ(engine->PEntityOfEntIndex(index), nullptr) << index;

    // This edict lies outside the server's array. It is marked full, so its flags alone give no
    // reason to refuse it, and the lookups must go by its address.
    edict_t foreign{FL_EDICT_FULL, nullptr};
    EXPECT_EQ(engine->IndexOfEdict(&foreign), -1);
    EXPECT_EQ(engine->IndexOfEdict(nullptr), -1);
    EXPECT_EQ(engine->GetPlayerUserId(&foreign), -1);
    EXPECT_EQ(engine->GetPlayerUserId(nullptr), -1);
    EXPECT_EQ(playerInfo->GetPlayerInfo(&foreign), nullptr);
    EXPECT_EQ(playerInfo->GetPlayerInfo(nullptr), nullptr);
}

TEST_F(SimWorld, AClientHoldsItsEdictWithTheServerEntityGameEntityAndPlayerInformation)
{
    sim::Client& alice = Joined("alice", "STEAM_0:1:42");
    alice.SetCollisionOrigin(Vector(1.0f, 2.0f, 3.0f));
    // Differs from the collision origin in each component, so the checks below would notice if one
    // interface returned the other's position.
    alice.SetAbsOrigin(Vector(4.0f, 5.0f, 6.5f));

    edict_t* pEdict = engine->PEntityOfEntIndex(1);
    // The first client gets index 1, since the world holds index 0.
    ASSERT_EQ(pEdict, &alice.Edict());
    EXPECT_EQ(pEdict->m_fStateFlags, FL_EDICT_FULL);
    IServerUnknown* pUnknown = pEdict->GetIServerEntity();
    ASSERT_NE(pUnknown, nullptr);
    // The cast only gives both sides the same pointer type; the addresses are compared and nothing
    // is read through them.
    EXPECT_EQ(pUnknown->GetBaseEntity(), reinterpret_cast<CBaseEntity*>(&alice.Entity()));
    ASSERT_NE(pUnknown->GetCollideable(), nullptr);
    EXPECT_EQ(pUnknown->GetCollideable()->GetCollisionOrigin(), Vector(1.0f, 2.0f, 3.0f));

    IPlayerInfo* pInfo = playerInfo->GetPlayerInfo(pEdict);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_STREQ(pInfo->GetName(), "alice");
    EXPECT_EQ(pInfo->GetUserID(), engine->GetPlayerUserId(pEdict));
    EXPECT_STREQ(pInfo->GetNetworkIDString(), "STEAM_0:1:42");
    EXPECT_TRUE(pInfo->IsPlayer());
    EXPECT_FALSE(pInfo->IsFakeClient());
    EXPECT_EQ(pInfo->GetAbsOrigin(), Vector(4.0f, 5.0f, 6.5f));

    ASSERT_TRUE(server.JoinBot("rob"));
    IPlayerInfo* pBot = playerInfo->GetPlayerInfo(engine->PEntityOfEntIndex(2));
    ASSERT_NE(pBot, nullptr);
    EXPECT_STREQ(pBot->GetNetworkIDString(), "BOT");
    EXPECT_TRUE(pBot->IsFakeClient());

    // Any network ID text for a human, even the bots' one: only the bot is fake.
    sim::Client& human = Joined("carol", "bot");
    EXPECT_FALSE(human.IsFakeClient());
    EXPECT_STREQ(human.GetNetworkIDString(), "bot");
}

TEST_F(SimWorld, ClientsTakeTheLowestFreeIndexAndEverNewUserIds)
{
    Joined("a");
    Joined("b");
    Joined("c");
    // Leaves a gap at index 2 between two clients who stay, so the next join shows whether the gap
    // is filled or the end is used.
    ASSERT_TRUE(server.Leave("b"));
    EXPECT_TRUE(engine->PEntityOfEntIndex(2)->IsFree());
    EXPECT_EQ(engine->PEntityOfEntIndex(2)->GetUnknown(), nullptr);
    EXPECT_EQ(playerInfo->GetPlayerInfo(engine->PEntityOfEntIndex(2)), nullptr);
    EXPECT_EQ(engine->GetPlayerUserId(engine->PEntityOfEntIndex(2)), -1);

    sim::Client& d = Joined("d");
    EXPECT_EQ(d.Index(), 2);
    struct Expected
    {
        const char* name;
        int index;
        int userId;
    };
    // The newcomer d takes b's old index 2 but gets user id 4, not b's id 2, so a stored user id
    // does not come to mean another client. The clients a and c keep both numbers.
    for (const Expected& e : {Expected{"a", 1, 1}, Expected{"c", 3, 3}, Expected{"d", 2, 4}})
    {
        SCOPED_TRACE(e.name);
        sim::Client* pClient = server.FindClient(e.name);
        ASSERT_NE(pClient, nullptr);
        EXPECT_EQ(pClient->Index(), e.index);
        EXPECT_EQ(engine->GetPlayerUserId(engine->PEntityOfEntIndex(e.index)), e.userId);
    }
    EXPECT_EQ(server.FindClient("b"), nullptr);
}

TEST_F(SimWorld, AJoinIsRefusedForATakenNameOrAFullServer)
{
    // Three edicts are just enough for the world and two clients.
    ASSERT_TRUE(server.ChangeLevel("de_dust", 2, 3));
    Joined("alice");
    // One client place is still free here, so the refusal can only come from the name.
    EXPECT_FALSE(server.Join("alice", "STEAM_0:0:2"));
    EXPECT_EQ(server.LastError(), "a client named \"alice\" is connected already");
    ASSERT_TRUE(server.JoinBot("rob"));
    EXPECT_FALSE(server.JoinBot("rob2"));
    EXPECT_EQ(server.LastError(), "the server is full (2 clients)");
    EXPECT_EQ(server.FindClient("rob2"), nullptr);
}

TEST_F(SimWorld, TheFaultSwitchesChangeWhatTheEdictAndTheManagerShow)
{
    sim::Client& alice = Joined("alice");
    edict_t* pEdict = &alice.Edict();

    struct Case
    {
        sim::EdictState state;
        int flags;
        bool hasUnknown;
        bool hasServerEntity;
    };
    // Free and NotFull keep the entity pointer but lack the full flag, and NoEntity has the flag
    // but no pointer. The server entity shows only when both are there. Full comes last so that
    // the edict is whole again for the checks after the loop.
    const Case cases[] = {
        {sim::EdictState::Free, FL_EDICT_FREE, true, false},
        {sim::EdictState::NotFull, 0, true, false},
        {sim::EdictState::NoEntity, FL_EDICT_FULL, false, false},
        {sim::EdictState::Full, FL_EDICT_FULL, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        alice.SetEdictState(c.state);
        EXPECT_EQ(pEdict->m_fStateFlags, c.flags);
        EXPECT_EQ(pEdict->GetUnknown() != nullptr, c.hasUnknown);
        EXPECT_EQ(pEdict->GetIServerEntity() != nullptr, c.hasServerEntity);
        // The client is still there: the game still answers for it.
        EXPECT_NE(playerInfo->GetPlayerInfo(pEdict), nullptr);
        EXPECT_EQ(engine->GetPlayerUserId(pEdict), 1);
    }

    // Only the collideable goes; the same entity still gives its base entity, so a plug-in has to
    // check the two separately.
    alice.SetHasCollideable(false);
    EXPECT_EQ(pEdict->GetIServerEntity()->GetCollideable(), nullptr);
    EXPECT_NE(pEdict->GetIServerEntity()->GetBaseEntity(), nullptr);
    alice.SetHasCollideable(true);
    EXPECT_NE(pEdict->GetIServerEntity()->GetCollideable(), nullptr);

    alice.SetHasPlayerInfo(false);
    EXPECT_EQ(playerInfo->GetPlayerInfo(pEdict), nullptr);
    alice.SetHasPlayerInfo(true);
    EXPECT_NE(playerInfo->GetPlayerInfo(pEdict), nullptr);
}

TEST_F(SimWorld, TheGlobalsHoldTheMapNameOnlyOnceALevelStarted)
{
    // The same pointer is read across the level changes below, so the name must be updated in
    // place.
    CGlobalVars* pGlobals = playerInfo->GetGlobalVars();
    EXPECT_EQ(pGlobals->mapname, nullptr);
    server.LevelInit("de_dust");
    ASSERT_NE(pGlobals->mapname, nullptr);
    EXPECT_STREQ(pGlobals->mapname, "de_dust");
    ASSERT_TRUE(server.ChangeLevel("cs_office", 8, 9));
    EXPECT_STREQ(pGlobals->mapname, "cs_office");
    server.LevelShutdown();
    // Shutting a level down keeps its name, so a name that is present does not prove that a level
    // is running.
    EXPECT_STREQ(pGlobals->mapname, "cs_office");
}

TEST_F(SimWorld, ALevelMayRunWithoutAMapNameUntilTheNextLevelStarts)
{
    CGlobalVars* pGlobals = playerInfo->GetGlobalVars();
    // Works on the fixture's server. The default module path can be empty because neither line
    // below loads a module.
    sim::Scenario scenario(server, "");
    ASSERT_TRUE(scenario.RunLine("map de_dust", "test.scn", 1)) << scenario.Error();
    ASSERT_TRUE(scenario.RunLine("nomapname", "test.scn", 2)) << scenario.Error();
    EXPECT_EQ(pGlobals->mapname, nullptr);
    // The reverse also holds: the name is gone while the level still runs.
    EXPECT_TRUE(server.LevelRunning());
    server.LevelInit("de_dust");
    EXPECT_STREQ(pGlobals->mapname, "de_dust");
    // Clears the name a second time so that ChangeLevel, and not just LevelInit, is seen to bring
    // it back.
    server.ClearMapName();
    ASSERT_TRUE(server.ChangeLevel("cs_office", 8, 9));
    EXPECT_STREQ(pGlobals->mapname, "cs_office");
}
} // namespace
