// The game's player entity as the simulated server keeps it: an ordinary
// class of the game, laid out by the compiler. The plug-in reaches it only
// through its game binding, which must find the fields and virtual
// operations where this class has them.
#pragma once

#include <functional>
#include <optional>

#include "mathlib/vector.h"

namespace sim
{

// The life states the simulated game uses.
const int kLifeAlive = 0;
const int kLifeDead = 2;

class GameEntity
{
public:
    virtual ~GameEntity() = default;
    virtual void Teleport(const Vector* pNewPosition, const QAngle* pNewAngles,
                          const Vector* pNewVelocity);
    virtual void NetworkStateChanged() { ++m_stateChanges; }
    virtual bool IsPlayer() const { return true; }

    int m_lifeState = kLifeAlive;
    int m_iHealth = 100;

    // What the game saw happen to the entity.
    int m_stateChanges = 0;
    Vector m_origin; // the absolute origin
    Vector m_velocity;
    struct TeleportCall
    {
        std::optional<Vector> position;
        std::optional<QAngle> angles;
        std::optional<Vector> velocity;
    };
    std::optional<TeleportCall> m_lastTeleport;
    // Told of every teleport, after the entity has moved.
    std::function<void(const TeleportCall&)> m_onTeleport;
};

inline void GameEntity::Teleport(const Vector* pNewPosition, const QAngle* pNewAngles,
                                 const Vector* pNewVelocity)
{
    TeleportCall call;
    if (pNewPosition)
        call.position = m_origin = *pNewPosition;
    if (pNewAngles)
        call.angles = *pNewAngles;
    if (pNewVelocity)
        call.velocity = m_velocity = *pNewVelocity;
    m_lastTeleport = call;
    if (m_onTeleport)
        m_onTeleport(call);
}

} // namespace sim
