// An edict: the engine's slot for one networked entity, and the server-side
// interfaces of the entity it holds.
#pragma once

#include "mathlib/vector.h"

// The game's own entity class. Only the plug-in's game binding reaches into
// it; everyone else passes it around by pointer.
class CBaseEntity;

#define FL_EDICT_FREE (1 << 1) // the slot holds no entity
#define FL_EDICT_FULL (1 << 2) // the slot holds a server entity

class ICollideable
{
public:
    virtual const Vector& GetCollisionOrigin() const = 0;

protected:
    ~ICollideable() = default;
};

// What the engine knows of the entity in an edict.
class IServerUnknown
{
public:
    // Null when the entity has no collision model.
    virtual ICollideable* GetCollideable() = 0;
    virtual CBaseEntity* GetBaseEntity() = 0;

protected:
    ~IServerUnknown() = default;
};

struct edict_t
{
    int m_fStateFlags;
    IServerUnknown* m_pUnk;

    bool IsFree() const { return (m_fStateFlags & FL_EDICT_FREE) != 0; }
    // The entity interface, whatever the flags say; may be null.
    IServerUnknown* GetUnknown() const { return m_pUnk; }
    // The entity interface when the edict holds a server entity, else null.
    IServerUnknown* GetIServerEntity() const
    {
        return (m_fStateFlags & FL_EDICT_FULL) != 0 ? m_pUnk : nullptr;
    }
};
