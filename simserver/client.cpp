/*
 * Ties a simulated player to an edict and tells the server's own health changes from those made
 * elsewhere. SetHealth and Kill move the remembered baseline through SeeHealth, and
 * RecordHealthChange writes any later difference to the transcript. The edict is held by reference
 * and must outlive the client.
 */
#include "client.h"

#include "fields.h"

namespace sim
{

Client::Client(ClientIdentity identity, edict_t& edict, Transcript& transcript)
    : m_identity(std::move(identity)), m_edict(edict)
{
    SetEdictState(EdictState::Full);
    // The callback keeps this and a reference to the transcript, so the transcript must outlive
    // the client. A teleport without a position leaves the collision origin where it was.
    m_entity.m_onTeleport = [this, &transcript](const GameEntity::TeleportCall& call)
    {
        if (call.position)
            m_collisionOrigin = *call.position;
        transcript.Add("teleport", Quoted(Name()) + " position=" + OptionalText(call.position) +
                                       " angles=" + OptionalText(call.angles) +
                                       " velocity=" + OptionalText(call.velocity));
    };
    // Takes the entity's starting health as the baseline, so it is not reported as a change.
    SeeHealth();
}

Client::~Client()
{
    m_edict.m_fStateFlags = FL_EDICT_FREE;
    m_edict.m_pUnk = nullptr;
}

void Client::SetEdictState(EdictState state)
{
    switch (state)
    {
    case EdictState::Full:
        m_edict = {FL_EDICT_FULL, this};
        break;
    case EdictState::Free:
        m_edict = {FL_EDICT_FREE, this};
        break;
    case EdictState::NotFull:
        m_edict = {0, this};
        break;
    case EdictState::NoEntity:
        m_edict = {FL_EDICT_FULL, nullptr};
        break;
    }
}

void Client::SetHealth(int health)
{
    m_entity.m_iHealth = health;
    SeeHealth();
}

void Client::Kill()
{
    SetLifeState(kLifeDead);
    SetHealth(0);
}

std::optional<HealthChange> Client::TakeHealthChange()
{
    std::optional<HealthChange> change;
    // m_stateChanges is a running count, so the difference covers only this interval: health 100
    // to 75 while the count goes from 3 to 4 gives 100, 75 and 1.
    if (m_entity.m_iHealth != m_seenHealth)
        change = HealthChange{m_seenHealth, m_entity.m_iHealth,
                              m_entity.m_stateChanges - m_seenStateChanges};
    // Done even when health is unchanged, so earlier notifications are not credited to a later
    // change.
    SeeHealth();
    return change;
}

ICollideable* Client::GetCollideable()
{
    return m_hasCollideable ? this : nullptr;
}

void Client::SeeHealth()
{
    m_seenHealth = m_entity.m_iHealth;
    m_seenStateChanges = m_entity.m_stateChanges;
}

void RecordHealthChange(Transcript& transcript, Client& client)
{
    if (std::optional<HealthChange> change = client.TakeHealthChange())
        transcript.Add("health", Quoted(client.Name()) + ' ' + std::to_string(change->from) +
                                     " -> " + std::to_string(change->to) +
                                     " notified=" + std::to_string(change->notifications));
}

} // namespace sim
