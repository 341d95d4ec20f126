// The recipient filter: one client index each, or every connected human
// client up to the highest index, asked of an engine and players made by hand.
#include <gtest/gtest.h>

#include <vector>

#include "MRecipientFilter.h"
#include "fake_engine.h"
#include "fake_players.h"
#include "scoped_global.h"
#include "vekplug.h"

namespace
{
using Indices = std::vector<int>;

TEST(RecipientFilter, AddRecipientKeepsTheOrderAndNoIndexTwice)
{
    MRecipientFilter filter;
    EXPECT_EQ(filter.GetRecipientCount(), 0);
    EXPECT_EQ(filter.GetRecipientIndex(0), -1);

    filter.AddRecipient(5);
    filter.AddRecipient(5);
    EXPECT_EQ(Recipients(filter), Indices{5});
    EXPECT_EQ(filter.GetRecipientIndex(1), -1);
    EXPECT_EQ(filter.GetRecipientIndex(-1), -1);

    MRecipientFilter other;
    for (int index : {7, 3, 7, 0, -2, 3})
        other.AddRecipient(index);
    EXPECT_EQ(Recipients(other), (Indices{7, 3, 0, -2}));
    EXPECT_FALSE(other.IsReliable());
    EXPECT_FALSE(other.IsInitMessage());
}

// Client maximum 8: humans at 1 and 3, a bot at 2, at 4 a freed edict whose
// player information is still there, at 5 an edict without player
// information, at 6 one that is no player, and no edict at 7 and 8.
class AllPlayers : public ::testing::Test
{
protected:
    AllPlayers()
    {
        m_bot.m_isFakeClient = true;
        m_freed.m_edict.m_fStateFlags = FL_EDICT_FREE;
        m_notPlayer.m_isPlayer = false;
        int index = 1;
        for (FakePlayer* pPlayer :
             {&m_human1, &m_bot, &m_human3, &m_freed, &m_unknown, &m_notPlayer})
        {
            m_engine.Place(index++, pPlayer->Edict());
            if (pPlayer != &m_unknown)
                m_manager.Add(*pPlayer);
        }
    }

    FakePlayer m_human1, m_bot{"BOT", "bot"}, m_human3, m_freed, m_unknown, m_notPlayer;
    FakeEngine m_engine;
    FakePlayerInfoManager m_manager;
    ScopedGlobal<IVEngineServer*> m_engineInUse{engine, &m_engine};
};

TEST_F(AllPlayers, AreTheConnectedHumansInAscendingOrder)
{
    MRecipientFilter filter;
    filter.AddRecipient(5);
    filter.AddAllPlayers(8, &m_manager);
    EXPECT_EQ(Recipients(filter), (Indices{1, 3}));
    filter.AddAllPlayers(8, &m_manager);
    EXPECT_EQ(Recipients(filter), (Indices{1, 3})) << "a second fill adds nothing twice";
    filter.AddAllPlayers(2, &m_manager);
    EXPECT_EQ(Recipients(filter), Indices{1}) << "nobody above the highest index";
}

TEST_F(AllPlayers, ReplaceTheListAndAreNobodyWithoutIndexOrManager)
{
    for (int highest : {0, -1})
    {
        MRecipientFilter filter;
        filter.AddRecipient(3);
        filter.AddAllPlayers(highest, &m_manager);
        EXPECT_EQ(Recipients(filter), Indices{}) << highest;
    }
    MRecipientFilter filter;
    filter.AddRecipient(2);
    filter.AddAllPlayers(8, nullptr);
    EXPECT_EQ(Recipients(filter), Indices{});
}
} // namespace
