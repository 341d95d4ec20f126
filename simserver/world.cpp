/*
 * Keeps a fixed array of edicts and a table of client slots, where slot n belongs to client index
 * n + 1 and to the edict of that same index. The world owns the clients, and callers get plain
 * pointers that last until Remove. The edict array gets its full size at construction and is not
 * resized, so references into it stay valid when the world is sized anew.
 */
#include "world.h"

#include <functional>

namespace sim
{

World::World(Transcript& transcript)
    : m_transcript(transcript), m_edicts(kMaxEdicts, edict_t{FL_EDICT_FREE, nullptr}),
      m_clients(static_cast<size_t>(kDefaultClientMax))
{
    // Edict 0 is the world itself, so it is the one edict not free from the start.
    m_edicts[0].m_fStateFlags = 0;
}

// All checks come before the first change, so a failure leaves the world as it was. Edict 0 needs
// a place besides the clients': 8 clients take at least 9 edicts.
bool World::Resize(int clientMax, int edictCount, std::string& error)
{
    if (clientMax < 0)
    {
        error = "the client maximum must be 0 or more, not " + std::to_string(clientMax);
        return false;
    }
    if (edictCount <= clientMax || edictCount > kMaxEdicts)
    {
        error = "the edict count must be above the client maximum and at most " +
                std::to_string(kMaxEdicts) + " (clients " + std::to_string(clientMax) +
                ", edicts " + std::to_string(edictCount) + ")";
        return false;
    }
    for (const Client* pClient : Clients())
    {
        if (pClient->Index() > clientMax)
        {
            error = "client " + Excerpt(pClient->Name()) + " holds index " +
                    std::to_string(pClient->Index()) + ", above the client maximum " +
                    std::to_string(clientMax);
            return false;
        }
    }
    // Moves only the owning pointers; the Client objects stay where they are.
    m_clients.resize(static_cast<size_t>(clientMax));
    m_clientMax = clientMax;
    m_edictCount = edictCount;
    return true;
}

Client* World::Add(const std::string& name, const std::string& networkId, bool fake,
                   std::string& error)
{
    if (Find(name))
    {
        error = "a client named " + Excerpt(name) + " is connected already";
        return nullptr;
    }
    for (size_t slot = 0; slot < m_clients.size(); ++slot)
    {
        if (m_clients[slot])
            continue;
        const int index = static_cast<int>(slot) + 1;
        // The user id is taken only once a free slot is found, so a failed Add uses none up, and
        // ids are not reused when clients leave.
        ClientIdentity identity{name, networkId, ++m_lastUserId, index, fake};
        m_clients[slot] =
            std::make_unique<Client>(std::move(identity), m_edicts[slot + 1], m_transcript);
        return m_clients[slot].get();
    }
    error = "the server is full (" + std::to_string(m_clientMax) + " clients)";
    return nullptr;
}

void World::Remove(Client& client)
{
    // Destroys the client, so the reference passed in is dead afterwards.
    m_clients[static_cast<size_t>(client.Index() - 1)].reset();
}

Client* World::Find(const std::string& name) const
{
    for (const std::unique_ptr<Client>& pClient : m_clients)
    {
        if (pClient && pClient->Name() == name)
            return pClient.get();
    }
    return nullptr;
}

Client* World::ClientOf(const edict_t* pEdict) const
{
    const int index = IndexOfEdict(pEdict);
    // Also turns away the -1 for a foreign or null pointer and the world's edict 0. A free slot
    // within the range gives null.
    if (index < 1 || index > m_clientMax)
        return nullptr;
    return m_clients[static_cast<size_t>(index - 1)].get();
}

// A separate list of pointers, so adding or removing a client does not disturb a loop over it,
// though a removed client's pointer in it goes stale.
std::vector<Client*> World::Clients() const
{
    std::vector<Client*> clients;
    for (const std::unique_ptr<Client>& pClient : m_clients)
    {
        if (pClient)
            clients.push_back(pClient.get());
    }
    return clients;
}

edict_t* World::EdictOfIndex(int index)
{
    // Bounded by the current edict count, while IndexOfEdict covers the whole array: with 9 edicts
    // in use, index 9 gives null here although its edict still maps back to 9.
    return index >= 0 && index < m_edictCount ? &m_edicts[static_cast<size_t>(index)] : nullptr;
}

int World::IndexOfEdict(const edict_t* pEdict) const
{
    const edict_t* pFirst = m_edicts.data();
    // std::less orders even unrelated pointers, which the built-in < does not promise.
    const std::less<const edict_t*> before;
    if (!pEdict || before(pEdict, pFirst) || !before(pEdict, pFirst + m_edicts.size()))
        return -1;
    return static_cast<int>(pEdict - pFirst);
}

} // namespace sim
