// Engine time: ticks, the tick rate, the seconds a wait rounds to, and the
// simulating flag that every frame hands the plug-in.
#include <gtest/gtest.h>

#include <cmath>

#include "linked_probe.h"
#include "server.h"

namespace
{
// Gives each test a new server, so time starts at zero, but LinkedProbe() is one object shared by
// the tests and its frame count carries on from one to the next.
class SimTime : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.AttachPlugin(LinkedProbeFactory));
        // Frames() subtracts this count, so a test sees only the frames of its own server.
        framesBefore = LinkedProbe().Frames();
    }
    int Frames() const { return LinkedProbe().Frames() - framesBefore; }
    float Now() { return server.Globals().curtime; }

    sim::Server server;
    int framesBefore = 0;
};

TEST_F(SimTime, EveryTickAdvancesTheTimeByOneIntervalAndRunsAFrame)
{
    EXPECT_EQ(Now(), 0.0f);
    ASSERT_TRUE(server.RunTicks(1));
    EXPECT_EQ(Frames(), 1);
    EXPECT_EQ(Now(), static_cast<float>(1.0 / 66.0));
    ASSERT_TRUE(server.RunTicks(65));
    // 1 + 65 ticks at 66 a second is exactly one second.
    EXPECT_EQ(Now(), 1.0f);
    ASSERT_TRUE(server.RunTicks(0));
    EXPECT_EQ(Frames(), 66);
    // An hour of ticks still counts from zero, not by adding intervals up.
    ASSERT_TRUE(server.RunTicks(66 * 3600 - 66));
    EXPECT_EQ(Now(), 3600.0f);
    EXPECT_EQ(server.TickCount(), 66 * 3600);
}

TEST_F(SimTime, AWaitIsRoundedToWholeTicks)
{
    struct Case
    {
        double seconds;
        int ticks;
    };
    // The nearest whole tick wins: 0.0075 s is 0.495 ticks and gives 0, while 0.008 s is 0.528
    // ticks and gives 1.
    for (const Case& c : {Case{1.0, 66}, Case{0.5, 33}, Case{0.0075, 0}, Case{0.008, 1},
                          Case{10.0, 660}, Case{0.0, 0}})
    {
        SCOPED_TRACE(c.seconds);
        const int before = Frames();
        ASSERT_TRUE(server.Wait(c.seconds));
        EXPECT_EQ(Frames() - before, c.ticks);
    }
    // NaN is false in any ordered comparison, so a range check has to be written to refuse it too.
    for (double bad : {-0.1, 1e300, std::nan("")})
    {
        EXPECT_FALSE(server.Wait(bad)) << bad;
        EXPECT_EQ(server.LastError(), "a wait must be from 0 to 10000000 ticks");
    }
    EXPECT_FALSE(server.RunTicks(-1));
    EXPECT_FALSE(server.RunTicks(sim::Server::kMaxTicksAtOnce + 1));
    EXPECT_EQ(server.LastError(), "a run of ticks must be from 0 to 10000000 ticks");
}

TEST_F(SimTime, ANewTickRateGoesOnFromTheTimeReached)
{
    ASSERT_TRUE(server.RunTicks(99)); // 1.5 s
    ASSERT_TRUE(server.SetTickRate(100.0));
    EXPECT_EQ(Now(), 1.5f);
    ASSERT_TRUE(server.Wait(0.5));
    // 99 ticks at the old rate plus 0.5 s at 100 a second, which is 50 more. Dividing all 149
    // ticks by the new rate would give 1.49 s instead of 2.
    EXPECT_EQ(Frames(), 149);
    EXPECT_EQ(Now(), 2.0f);
    for (double bad : {0.0, -66.0, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(server.SetTickRate(bad)) << bad;
    // A refused rate leaves the last good one in force.
    EXPECT_EQ(server.TickRate(), 100.0);
}

TEST_F(SimTime, EachFrameIsToldWhetherTheServerSimulates)
{
    ASSERT_TRUE(server.RunTicks(1));
    EXPECT_TRUE(LinkedProbe().LastSimulating());
    server.SetSimulating(false);
    ASSERT_TRUE(server.RunTicks(1));
    EXPECT_FALSE(LinkedProbe().LastSimulating());
    server.SetSimulating(true);
    ASSERT_TRUE(server.RunTicks(1));
    EXPECT_TRUE(LinkedProbe().LastSimulating());
}
} // namespace
