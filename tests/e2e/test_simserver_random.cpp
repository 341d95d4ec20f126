// The shared random stream repeats for a seed, and on every build: the draws
// a slap makes (its sound, then the three components of its push) are fixed
// here, and a module draws from the same stream that the scenario seeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields.h"
#include "script_run.h"
#include "vstdlib/random.h"

namespace
{
struct SlapDraws
{
    int seed;
    int sound;           // RandomInt(0, 1)
    const char* push[3]; // RandomFloat(-3000, 3000) twice, RandomFloat(150, 450)
    const char* pushed;  // the probe's report: the sound and the push rounded down
};

const SlapDraws kDraws[] = {
    {0, 1, {"488.781", "-116.42334", "290.2603"}, "sound=1 push=488 -117 290"},
    {1, 1, {"-2905.5154", "698.4243", "171.48558"}, "sound=1 push=-2906 698 171"},
    {-42, 0, {"-913.5808", "2168.7266", "254.81607"}, "sound=0 push=-914 2168 254"},
    {12345, 0, {"-628.9641", "934.62134", "286.58868"}, "sound=0 push=-629 934 286"},
    {2147483647, 1, {"-256.396", "2207.0479", "192.72098"}, "sound=1 push=-257 2207 192"},
};

TEST(SimRandom, ASeedGivesTheSameSlapDrawsOnEveryBuild)
{
    for (const SlapDraws& draws : kDraws)
    {
        SCOPED_TRACE(draws.seed);
        RandomSeed(draws.seed);
        EXPECT_EQ(RandomInt(0, 1), draws.sound);
        EXPECT_EQ(sim::FloatText(RandomFloat(-3000.0f, 3000.0f)), draws.push[0]);
        EXPECT_EQ(sim::FloatText(RandomFloat(-3000.0f, 3000.0f)), draws.push[1]);
        EXPECT_EQ(sim::FloatText(RandomFloat(150.0f, 450.0f)), draws.push[2]);
    }
}

TEST(SimRandom, AModuleDrawsFromTheStreamTheScenarioSeeds)
{
    for (const SlapDraws& draws : kDraws)
    {
        SCOPED_TRACE(draws.seed);
        ScriptRun run = RunScript("join alice X\nload\nseed " + std::to_string(draws.seed) +
                                  "\ncommand alice probe_random\n");
        ASSERT_TRUE(run.ok) << run.error;
        EXPECT_EQ(run.records.end()[-2],
                  "msg \"probe random " + std::string(draws.pushed) + "\\n\"");
    }
}
} // namespace
