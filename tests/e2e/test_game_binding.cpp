// The plug-in's game binding reaches the simulated server's player entity
// where that class has its fields and virtual operations, on every build.
#include <gtest/gtest.h>

#include "game_entity.h"
#include "gamebinding.h"

namespace
{
CBaseEntity* AsGameEntity(sim::GameEntity& entity)
{
    // The cast converts nothing: the binding gets the very address of the simulated entity, so its
    // fields and virtual operations must lie where the binding looks for them.
    return reinterpret_cast<CBaseEntity*>(&entity);
}

// The values differ from each other and from the starting 0 and 100, so a read from the wrong
// field shows.
TEST(GameBinding, ReadsTheLifeStateAndHealthWhereTheGameKeepsThem)
{
    sim::GameEntity entity;
    entity.m_lifeState = 2;
    entity.m_iHealth = 37;
    EXPECT_EQ(GameEntityLifeState(AsGameEntity(entity)), 2);
    EXPECT_EQ(GameEntityHealth(AsGameEntity(entity)), 37);
}

TEST(GameBinding, SetHealthAnnouncesTheChangeBeforeStoringIt)
{
    struct WatchedEntity : sim::GameEntity
    {
        void NetworkStateChanged() override
        {
            // Samples the health at the moment of the notice: 100 means the old value was still
            // there, 49 would mean it was stored first, and -1 that no notice came.
            healthWhenAnnounced = m_iHealth;
            // The base call keeps m_stateChanges counting.
            sim::GameEntity::NetworkStateChanged();
        }
        int healthWhenAnnounced = -1;
    } entity;
    GameEntitySetHealth(AsGameEntity(entity), 49);
    EXPECT_EQ(entity.healthWhenAnnounced, 100);
    EXPECT_EQ(entity.m_stateChanges, 1);
    EXPECT_EQ(entity.m_iHealth, 49);
    EXPECT_EQ(entity.m_lifeState, 0);
}

TEST(GameBinding, CallsTheIsPlayerQueryAndTheTeleport)
{
    // The override shows that the query goes through the virtual table.
    struct NotAPlayer : sim::GameEntity
    {
        bool IsPlayer() const override { return false; }
    };
    sim::GameEntity player;
    NotAPlayer other;
    EXPECT_TRUE(GameEntityIsPlayer(AsGameEntity(player)));
    EXPECT_FALSE(GameEntityIsPlayer(AsGameEntity(other)));

    const Vector position(1.0f, -2.0f, 3.5f);
    const Vector velocity(-3000.0f, 2999.0f, 150.0f);
    // Null angles must arrive as absent, not as zeros.
    GameEntityTeleport(AsGameEntity(player), &position, nullptr, &velocity);
    ASSERT_TRUE(player.m_lastTeleport.has_value());
    EXPECT_EQ(player.m_lastTeleport->position, position);
    EXPECT_FALSE(player.m_lastTeleport->angles.has_value());
    EXPECT_EQ(player.m_lastTeleport->velocity, velocity);
    EXPECT_EQ(player.m_origin, position);
    EXPECT_EQ(player.m_stateChanges, 0);
}
} // namespace
