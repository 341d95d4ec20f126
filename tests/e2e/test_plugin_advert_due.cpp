// The advertisement's due time: the first frame whose time is greater than
// the last advertisement plus 600 seconds, the sum taken in double, not
// rounded to a float first.
#include <gtest/gtest.h>

#include <cmath>

#include "plugin_session.h"

namespace
{
// A time stamp near the given one whose sum with 600, rounded to a float,
// lands above the exact sum.
float StampWhoseFloatSumRoundsUp(float near)
{
    for (float stamp = near;; stamp = std::nextafter(stamp, 2.0f * near))
        if (static_cast<double>(stamp + 600.0f) > static_cast<double>(stamp) + 600.0)
            return stamp;
}

TEST(PluginAdvertDue, AFrameAboveTheExactSumSendsEvenWhereTheFloatSumRoundsUpToIt)
{
    const float stamp = StampWhoseFloatSumRoundsUp(1000.0f);
    const float roundedUp = stamp + 600.0f;
    const float below = std::nextafter(roundedUp, 0.0f);
    ASSERT_LT(static_cast<double>(below), static_cast<double>(stamp) + 600.0);

    LinkedSession session;
    sim::Server& server = session.Server();
    server.Globals().curtime = stamp;
    ASSERT_TRUE(server.ChangeLevel("de_dust", 4, 5));
    ASSERT_TRUE(server.Join("anna", "STEAM_0:1:42"));
    ASSERT_EQ(session.Plugin().GetLastAdvert(), stamp);
    session.TakeLines();

    server.Globals().curtime = below;
    session.Plugin().GameFrame(true);
    EXPECT_EQ(session.Take("chat"), Lines{});
    server.Globals().curtime = roundedUp;
    session.Plugin().GameFrame(true);
    EXPECT_EQ(session.Take("chat"),
              Lines{R"(chat to=1 byte=0 "vekplugin @ )" VEK_ADVERT_URL R"(")"});
    EXPECT_EQ(session.Plugin().GetLastAdvert(), roundedUp);
}
} // namespace
