// One client of the simulated server, seen the ways the engine and the game
// show it: the edict it holds, the server entity in that edict with its
// collideable, the game's player entity, and the player information.
#pragma once

#include <optional>
#include <string>

#include "engine/edict.h"
#include "game/iplayerinfo.h"
#include "game_entity.h"
#include "transcript.h"

namespace sim
{

// What the client's edict shows, for testing how a plug-in copes.
enum class EdictState
{
    Full,     // FL_EDICT_FULL, m_pUnk the server entity: as the engine keeps it
    Free,     // FL_EDICT_FREE, m_pUnk still set
    NotFull,  // no flag, m_pUnk still set
    NoEntity, // FL_EDICT_FULL, m_pUnk null
};

struct ClientIdentity
{
    std::string name;
    std::string networkId;
    int userId = 0;
    int index = 0; // of the client's edict, 1 up to the client maximum
    bool fake = false;
};

// A health change that the server has not reported yet.
struct HealthChange
{
    int from;
    int to;
    int notifications; // NetworkStateChanged calls since the server last looked
};

class Client final : public IServerUnknown, public ICollideable, public IPlayerInfo
{
public:
    // Takes the edict: FL_EDICT_FULL with this client's server entity. A
    // teleport of the entity moves the client and is recorded
    // `teleport "<name>" position=(x y z)|none angles=(p y r)|none velocity=(x y z)|none`.
    Client(ClientIdentity identity, edict_t& edict, Transcript& transcript);
    // Frees the edict: FL_EDICT_FREE and no entity.
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const ClientIdentity& Identity() const { return m_identity; }
    const std::string& Name() const { return m_identity.name; }
    int Index() const { return m_identity.index; }
    edict_t& Edict() { return m_edict; }
    GameEntity& Entity() { return m_entity; }
    // Handed out as the game's CBaseEntity.
    CBaseEntity* BaseEntity() { return reinterpret_cast<CBaseEntity*>(&m_entity); }

    void SetCollisionOrigin(const Vector& origin) { m_collisionOrigin = origin; }
    void SetAbsOrigin(const Vector& origin) { m_entity.m_origin = origin; }
    // Both origins.
    void SetOrigin(const Vector& origin)
    {
        SetCollisionOrigin(origin);
        SetAbsOrigin(origin);
    }
    void SetLifeState(int lifeState) { m_entity.m_lifeState = lifeState; }
    void SetEdictState(EdictState state);
    void SetHasCollideable(bool has) { m_hasCollideable = has; }
    void SetHasPlayerInfo(bool has) { m_hasPlayerInfo = has; }
    bool HasPlayerInfo() const { return m_hasPlayerInfo; }
    // Sets the health as the server's own change, which is not reported.
    void SetHealth(int health);
    // The player dies: life state kLifeDead, health 0, as the server's own change.
    void Kill();

    // The change of health since the last call (or SetHealth), if any; the
    // server looks after every call into the plug-in.
    std::optional<HealthChange> TakeHealthChange();

    // IServerUnknown; the collideable is null while switched off.
    ICollideable* GetCollideable() override;
    CBaseEntity* GetBaseEntity() override { return BaseEntity(); }

    // ICollideable
    const Vector& GetCollisionOrigin() const override { return m_collisionOrigin; }

    // IPlayerInfo
    const char* GetName() override { return m_identity.name.c_str(); }
    int GetUserID() override { return m_identity.userId; }
    const char* GetNetworkIDString() override { return m_identity.networkId.c_str(); }
    bool IsPlayer() override { return true; }
    bool IsFakeClient() override { return m_identity.fake; }
    Vector GetAbsOrigin() override { return m_entity.m_origin; }

private:
    void SeeHealth();

    ClientIdentity m_identity;
    edict_t& m_edict;
    GameEntity m_entity;
    Vector m_collisionOrigin;
    bool m_hasCollideable = true;
    bool m_hasPlayerInfo = true;
    int m_seenHealth = 0;
    int m_seenStateChanges = 0;
};

// Records `health "<name>" <from> -> <to> notified=<n>` when the client's
// health changed since the server last looked (see TakeHealthChange).
void RecordHealthChange(Transcript& transcript, Client& client);

} // namespace sim
