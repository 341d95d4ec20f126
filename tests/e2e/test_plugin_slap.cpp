// The push of a slap, by the plug-in linked into this program: from the
// player's own absolute origin, no angles, a whole-number random velocity.
#include <gtest/gtest.h>

#include <math.h>

#include "plugin_session.h"
#include "vstdlib/random.h"

namespace
{
TEST(PluginSlap, ThePushStartsAtTheAbsoluteOriginWithAWholeNumberVelocityInItsBounds)
{
    LinkedSession session;
    sim::Server& server = session.Server();
    ASSERT_TRUE(server.ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(server.Join("anna", "STEAM_0:1:42"));
    sim::Client& anna = *server.FindClient("anna");
    CPluginPlayer* pSlot = session.Plugin().FindPlayer(&anna.Edict(), 0);
    ASSERT_NE(pSlot, nullptr);

    for (int strength : {1, 3, 7})
    {
        // For strength 3 the sideways bounds are -3000 to 3000 and the upward ones 150 to 450, so
        // the push never points down.
        const float wide = static_cast<float>(1000 * strength);
        const float low = static_cast<float>(50 * strength);
        const float high = static_cast<float>(150 * strength);
        for (int seed = 1; seed <= 50; ++seed)
        {
            // Set apart from the absolute origin, so a slap that starts from the wrong one is
            // caught.
            anna.SetCollisionOrigin(Vector(1.0f, 2.0f, 3.0f));
            anna.SetAbsOrigin(Vector(10.5f, -20.25f, 64.0f));
            // Draws the three numbers in advance, then seeds again so that SlapPlayer meets the
            // same ones. This holds only while the slap draws x, y and z in this order, with these
            // bounds and nothing before them.
            RandomSeed(seed);
            const float x = RandomFloat(-wide, wide);
            const float y = RandomFloat(-wide, wide);
            const float z = RandomFloat(low, high);
            RandomSeed(seed);
            session.Plugin().SlapPlayer(pSlot, strength);

            const auto& teleport = anna.Entity().m_lastTeleport;
            ASSERT_TRUE(teleport.has_value());
            ASSERT_TRUE(teleport->position.has_value());
            EXPECT_EQ(*teleport->position, Vector(10.5f, -20.25f, 64.0f));
            EXPECT_FALSE(teleport->angles.has_value());
            ASSERT_TRUE(teleport->velocity.has_value());
            const Vector& v = *teleport->velocity;
            // floorf rounds down, so -2.5 becomes -3. The bounds are whole numbers themselves, so
            // rounding cannot carry a value below the lower one.
            EXPECT_EQ(v, Vector(floorf(x), floorf(y), floorf(z))) << strength << " " << seed;
            EXPECT_GE(v.x, -wide);
            EXPECT_LE(v.x, wide);
            EXPECT_GE(v.y, -wide);
            EXPECT_LE(v.y, wide);
            EXPECT_GE(v.z, low);
            EXPECT_LE(v.z, high);
        }
    }
}
} // namespace
