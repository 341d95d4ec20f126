// The game binding: the only code that reaches into the game's own entity
// class. The engine's interfaces say nothing about it, so where its fields
// and virtual operations lie is a matter of the game build the module runs
// in; the layout below is that of the game the module is built for here (the
// simulated server's), and a real game build needs its own values.
#pragma once

#include <stddef.h>

class CBaseEntity;
class QAngle;
class Vector;

struct GameEntityLayout
{
    size_t lifeStateOffset; // int, 0 while alive
    size_t healthOffset;    // int, a networked value
    // Positions in the virtual table.
    int teleportSlot;            // void (const Vector*, const QAngle*, const Vector*)
    int networkStateChangedSlot; // void (), called before a networked value changes
    int isPlayerSlot;            // bool ()
};

extern const GameEntityLayout g_GameEntityLayout;

int GameEntityLifeState(const CBaseEntity* pEntity);
int GameEntityHealth(const CBaseEntity* pEntity);
// Announces the change to the entity's networking, then stores the value.
void GameEntitySetHealth(CBaseEntity* pEntity, int health);
bool GameEntityIsPlayer(CBaseEntity* pEntity);
// Null arguments leave that part of the entity's state as it is.
void GameEntityTeleport(CBaseEntity* pEntity, const Vector* pNewPosition, const QAngle* pNewAngles,
                        const Vector* pNewVelocity);
