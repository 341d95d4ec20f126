// The round-start reset of the plug-in linked into this program: which event
// names clear the camping counters, and whose counters they clear.
#include <gtest/gtest.h>

#include <string>

#include "named_event.h"
#include "plugin_session.h"
#include "scoped_global.h"

namespace
{
// A level on a server for 4 with a human, anna, in slot 0 and a bot, robo,
// in slot 1, each detected twice: one more detection reaches the warning's
// threshold of 3 unless a reset came between. Debug output is on.
class RoundLevel
{
public:
    RoundLevel()
    {
        EXPECT_TRUE(m_server.ChangeLevel("de_dust", 4, 5));
        EXPECT_TRUE(m_server.Join("anna", "STEAM_0:1:42"));
        EXPECT_TRUE(m_server.JoinBot("robo"));
        for (const char* name : {"anna", "robo"})
            Detect(name, 2);
        m_session.TakeLines();
    }

    sim::Server& Server() { return m_server; }
    CPluginPlayer* Slot(const std::string& name)
    {
        return m_session.Plugin().FindPlayer(&m_server.FindClient(name)->Edict(), 0);
    }
    void Detect(const std::string& name, int detections)
    {
        for (int i = 0; i < detections; ++i)
            EXPECT_FALSE(Slot(name)->IsCamper(3)) << name;
    }
    // True when the slot's warning counter was cleared.
    bool Cleared(const std::string& name) { return !Slot(name)->IsCamper(3); }

    // The event fired at the plug-in; the records it made.
    Lines Fire(const char* pszName)
    {
        NamedEvent event(pszName);
        m_session.Plugin().FireGameEvent(&event);
        return m_session.TakeLines();
    }

private:
    LinkedSession m_session;
    sim::Server& m_server = m_session.Server();
    ScopedGlobal<bool> m_debug{g_Vek_debug, true};
};

TEST(RoundReset, OnlyRoundStartInAnyCaseClearsButEveryEventIsReported)
{
    struct Case
    {
        const char* name;
        bool clears;
    };
    const Case cases[] = {
        {"round_start", true}, {"ROUND_START", true},
        {"Round_Start", true}, {"round_start_", false},
        {"round", false},      {"round_end", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        RoundLevel level;
        EXPECT_EQ(level.Fire(c.name),
                  Lines{std::string(R"(msg "VEKPlugin::FireGameEvent: Got event \")") + c.name +
                        R"(\"\n")"})
            << c.name;
        EXPECT_EQ(level.Cleared("anna"), c.clears) << c.name;
    }
}

TEST(RoundReset, DeadPlayersAreClearedAndBotsAndInactiveSlotsAreNot)
{
    RoundLevel level;
    ASSERT_TRUE(level.Server().Join("carl", "STEAM_0:0:7"));
    level.Detect("carl", 2);
    level.Slot("carl")->SetActive(false);
    level.Server().FindClient("anna")->SetLifeState(1);

    level.Fire("round_start");
    EXPECT_TRUE(level.Cleared("anna"));
    EXPECT_FALSE(level.Cleared("robo"));
    EXPECT_FALSE(level.Cleared("carl"));
}

TEST(RoundReset, WithVekOffNothingIsClearedOrSaid)
{
    RoundLevel level;
    ScopedGlobal<bool> off(g_Vek, false);
    EXPECT_EQ(level.Fire("round_start"), Lines{});
    EXPECT_FALSE(level.Cleared("anna"));
}
} // namespace
