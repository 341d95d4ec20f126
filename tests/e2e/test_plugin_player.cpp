// The record of one player slot, bound to players made by hand.
#include <gtest/gtest.h>

#include <limits.h>
#include <string>

#include "fake_players.h"
#include "pluginplayer.h"
#include "scoped_global.h"
#include "vekplug.h"

namespace
{
// One run of counter events: 'd' a detection that answers false, 'D' one
// that answers true, '-' a miss, 'r' a reset.
struct CounterCase
{
    // The threshold handed to each detection of the run.
    int trigs;
    const char* events;
};

// For a threshold of 3, "dd--ddD" takes the counter through 1, 2, 1, 0, 1, 2, 3 and fires at 3,
// after which it starts again from 0. Thresholds of 1 and below fire at each detection.
const CounterCase kCounterCases[] = {
    {3, "ddDddDddD"}, // every third detection of an unbroken run
    {3, "dd-dD"},     // a miss takes one detection back
    {3, "dd--ddD"},   // each miss takes one more
    {3, "d-d-d-d-"},  // alternating never fires
    {3, "--ddD"},     // a miss at 0 stays at 0
    {3, "ddrddD"},    // a reset starts again from 0
    {2, "dDdDdD"},    {1, "DDD"}, {0, "DDD"}, {-5, "DDD"},
};

// Names one of the two counters by its pair of methods, so that one table of runs covers both and
// they cannot drift apart in behaviour. CampingReset clears both and so needs no entry.
struct Counter
{
    const char* name;
    bool (CPluginPlayer::*detect)(int);
    void (CPluginPlayer::*miss)();
};

const Counter kCounters[] = {
    {"warning", &CPluginPlayer::IsCamper, &CPluginPlayer::NotCamping},
    {"slap", &CPluginPlayer::IsSerialCamper, &CPluginPlayer::NotSerialCamping},
};

TEST(PluginPlayer, CountersFireAtTheirThresholdAndDecayByOne)
{
    for (const Counter& counter : kCounters)
    {
        for (const CounterCase& c : kCounterCases)
        {
            // A new record for each run, as a count left by the run before would shift where this
            // one fires.
            CPluginPlayer player;
            const std::string events = c.events;
            for (size_t i = 0; i < events.size(); ++i)
            {
                const char event = events[i];
                if (event == '-')
                    (player.*counter.miss)();
                else if (event == 'r')
                    player.CampingReset();
                else
                    EXPECT_EQ((player.*counter.detect)(c.trigs), event == 'D')
                        << counter.name << " counter, threshold " << c.trigs << ", " << events
                        << " at " << i;
            }
        }
    }
}

TEST(PluginPlayer, TheDefaultThresholdsWarnEveryThirdAndSlapEveryTwelfthDetection)
{
    CPluginPlayer player;
    // Both counters take the same 24 detections in turn: the first fires at 3, 6, 9 and so on, the
    // second at 12 and 24. A count shared between them would fire early.
    for (int detection = 1; detection <= 24; ++detection)
    {
        EXPECT_EQ(player.IsCamper(3), detection % 3 == 0) << detection;
        EXPECT_EQ(player.IsSerialCamper(12), detection % 12 == 0) << detection;
    }
}

TEST(PluginPlayer, AThresholdLoweredBelowTheCounterFiresAtTheNextDetection)
{
    CPluginPlayer player;
    // Leaves the counter at 5. The next detection makes it 6, past the new threshold of 2, so the
    // comparison has to be "at least" and not "equal". Firing clears the counter, so the detection
    // after that counts 1 and stays silent.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(player.IsCamper(10));
    EXPECT_TRUE(player.IsCamper(2));
    EXPECT_FALSE(player.IsCamper(2));
}

// A fake player known to a fake information manager, which stands in for the global
// playerinfomanager while a test runs. The slot starts free; each test binds it with SetEnt when
// it is ready.
class BoundPlayer : public ::testing::Test
{
protected:
    BoundPlayer() { m_manager.Add(m_fake); }

    FakePlayer m_fake;
    FakePlayerInfoManager m_manager;
    // Declared after the manager it points to, so the global gets its old value back before that
    // manager is destroyed.
    ScopedGlobal<IPlayerInfoManager*> m_managerInUse{playerinfomanager, &m_manager};
    CPluginPlayer m_player;
};

TEST_F(BoundPlayer, AFreeSlotAnswersNoAndPlacesAtTheOrigin)
{
    // Nothing was bound, so each getter has to answer without an edict to ask.
    EXPECT_TRUE(m_player.IsBad());
    EXPECT_FALSE(m_player.IsAlive());
    EXPECT_FALSE(m_player.IsFakeClient());
    EXPECT_FALSE(m_player.IsActive());
    EXPECT_FALSE(m_player.IsBot());
    EXPECT_EQ(m_player.GetUserId(), 0);
    EXPECT_STREQ(m_player.GetSteamId(), "");
    EXPECT_EQ(m_player.GetEnt(), nullptr);
    EXPECT_EQ(m_player.GetBaseEnt(), nullptr);
    EXPECT_EQ(m_player.GetVec(), Vector());
    EXPECT_EQ(m_player.GetAbsOrigin(), Vector());
}

TEST_F(BoundPlayer, ABoundSlotAnswersFromTheEngineAndTheGame)
{
    m_fake.m_collisionOrigin = Vector(1.0f, 2.0f, 3.0f);
    // Differs from the collision origin in height alone, 67 against 3, so a getter that reads the
    // wrong one is caught.
    m_fake.m_absOrigin = Vector(1.0f, 2.0f, 67.0f);
    m_player.SetEnt(m_fake.Edict());
    EXPECT_FALSE(m_player.IsBad());
    EXPECT_EQ(m_player.GetEnt(), m_fake.Edict());
    EXPECT_EQ(m_player.GetBaseEnt(), m_fake.Entity());
    EXPECT_STREQ(m_player.GetSteamId(), "STEAM_0:1:42");
    EXPECT_TRUE(m_player.IsAlive());
    EXPECT_FALSE(m_player.IsFakeClient());
    EXPECT_EQ(m_player.GetVec(), Vector(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_player.GetAbsOrigin(), Vector(1.0f, 2.0f, 67.0f));

    // The position is read anew at each call and is not fixed when the slot is bound.
    m_fake.m_collisionOrigin = Vector(-5.0f, 0.5f, 3.0f);
    EXPECT_EQ(m_player.GetVec(), Vector(-5.0f, 0.5f, 3.0f));

    m_fake.m_entity.m_lifeState = 2;
    m_fake.m_isFakeClient = true;
    EXPECT_FALSE(m_player.IsAlive());
    EXPECT_TRUE(m_player.IsFakeClient());
}

TEST_F(BoundPlayer, WithoutServerEntityOrCollideableThePositionReadLastStays)
{
    m_fake.m_collisionOrigin = Vector(1.0f, 2.0f, 3.0f);
    m_player.SetEnt(m_fake.Edict());
    ASSERT_EQ(m_player.GetVec(), Vector(1.0f, 2.0f, 3.0f));

    // The player moves, but the slot cannot see it: a 9 in the answer would mean it was read
    // regardless.
    m_fake.m_collisionOrigin = Vector(9.0f, 9.0f, 9.0f);
    m_fake.m_hasCollideable = false;
    EXPECT_EQ(m_player.GetVec(), Vector(1.0f, 2.0f, 3.0f));
    // The collideable comes back before the state flags go, so each cause is tested by itself.
    m_fake.m_hasCollideable = true;
    m_fake.m_edict.m_fStateFlags = 0;
    EXPECT_EQ(m_player.GetVec(), Vector(1.0f, 2.0f, 3.0f));
}

TEST_F(BoundPlayer, WithoutPlayerInformationTheAnswersAreFixed)
{
    // Never added to m_manager, so the lookup finds no information. The fake client flag set below
    // must not show in the answer, and the absolute origin falls back to the collision origin.
    FakePlayer unknown("STEAM_0:0:1");
    unknown.m_collisionOrigin = Vector(4.0f, 5.0f, 6.0f);
    unknown.m_isFakeClient = true;
    m_player.SetEnt(unknown.Edict());
    EXPECT_STREQ(m_player.GetSteamId(), "");
    EXPECT_FALSE(m_player.IsFakeClient());
    EXPECT_TRUE(m_player.IsAlive());
    EXPECT_EQ(m_player.GetVec(), Vector(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(m_player.GetAbsOrigin(), Vector(4.0f, 5.0f, 6.0f));
}

TEST_F(BoundPlayer, AnEdictWithoutEntityGivesNoGameEntity)
{
    // The edict itself stays, so the slot is not bad and the Steam ID is still found; only what
    // needs the game entity fails.
    m_fake.m_edict.m_pUnk = nullptr;
    m_player.SetEnt(m_fake.Edict());
    EXPECT_FALSE(m_player.IsBad());
    EXPECT_EQ(m_player.GetBaseEnt(), nullptr);
    EXPECT_FALSE(m_player.IsAlive());
    EXPECT_STREQ(m_player.GetSteamId(), "STEAM_0:1:42");
}

TEST_F(BoundPlayer, TakeHealthLowersOrRaisesAnnouncedAndLeavesADeadlyBlowToTheCaller)
{
    struct Case
    {
        int health;
        int amount;
        bool kill;
        int healthAfter;
        int notifications;
    };
    // 100 - 51 leaves 49 and one notification. 49 - 51 would be -2, so the answer is true and the
    // health stays at 49 for the caller to deal with. An amount of 0 changes nothing and so
    // announces nothing.
    const Case cases[] = {
        {100, 51, false, 49, 1},
        {49, 51, true, 49, 0},
        {51, 51, true, 51, 0}, // nothing left counts as death
        {40, 0, false, 40, 0},
        {40, -10, false, 50, 1},
        {100, INT_MAX, true, 100, 0},
        {100, INT_MIN, false, INT_MAX, 1}, // no overflow: the raise stops at the top
        {INT_MAX, -1, false, INT_MAX, 1},
    };
    for (const Case& c : cases)
    {
        m_fake.m_entity.m_iHealth = c.health;
        // Starts at 0 again, so that the count belongs to this case alone.
        m_fake.m_entity.m_stateChanges = 0;
        m_player.SetEnt(m_fake.Edict());
        EXPECT_EQ(m_player.TakeHealth(c.amount), c.kill) << c.health << " - " << c.amount;
        EXPECT_EQ(m_fake.m_entity.m_iHealth, c.healthAfter) << c.health << " - " << c.amount;
        EXPECT_EQ(m_fake.m_entity.m_stateChanges, c.notifications) << c.health << " - " << c.amount;
    }
}

TEST_F(BoundPlayer, ClearFreesTheSlotAndKeepsThePositionReadLast)
{
    m_fake.m_collisionOrigin = Vector(1.0f, 2.0f, 3.0f);
    m_player.SetActive(true);
    m_player.SetEnt(m_fake.Edict());
    m_player.SetUserId(7);
    m_player.SetBot(true);
    // The read itself stores the position that the last two checks expect after Clear.
    m_player.GetVec();
    // Two detections bring each counter to 2 of 3, so one left uncleared would fire at the single
    // detection after Clear.
    m_player.IsCamper(3);
    m_player.IsCamper(3);
    m_player.IsSerialCamper(3);
    m_player.IsSerialCamper(3);

    m_player.Clear();
    EXPECT_TRUE(m_player.IsBad());
    EXPECT_EQ(m_player.GetBaseEnt(), nullptr);
    EXPECT_EQ(m_player.GetUserId(), 0);
    EXPECT_FALSE(m_player.IsActive());
    EXPECT_FALSE(m_player.IsBot());
    EXPECT_STREQ(m_player.GetSteamId(), "");
    EXPECT_FALSE(m_player.IsCamper(3)) << "the warning counter was not cleared";
    EXPECT_FALSE(m_player.IsSerialCamper(3)) << "the slap counter was not cleared";
    EXPECT_EQ(m_player.GetVec(), Vector(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m_player.GetAbsOrigin(), Vector(1.0f, 2.0f, 3.0f));
}
} // namespace
