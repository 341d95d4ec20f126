// The simulated server's world: the edict list and the clients in it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client.h"
#include "engine/edict.h"
#include "transcript.h"

namespace sim
{

class World
{
public:
    // The most edicts a server has.
    static constexpr int kMaxEdicts = 2048;
    // Until the first server activation sizes it, the world is made for this
    // many clients and one edict more.
    static constexpr int kDefaultClientMax = 8;

    explicit World(Transcript& transcript);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    int ClientMax() const { return m_clientMax; }
    int EdictCount() const { return m_edictCount; }
    // The edict list; edict 0 is the world, 1 up to ClientMax the clients'.
    edict_t* Edicts() { return m_edicts.data(); }

    // Sizes the world; clients keep their edicts. False, with error saying
    // why, when clientMax is negative, edictCount is not above clientMax or
    // beyond kMaxEdicts, or a client holds an index above clientMax.
    bool Resize(int clientMax, int edictCount, std::string& error);

    // A new client in the lowest free client edict, with the next user id.
    // Null, with error, when the name is taken or every client edict is held.
    Client* Add(const std::string& name, const std::string& networkId, bool fake,
                std::string& error);
    // The client leaves and its edict is freed.
    void Remove(Client& client);

    // The client of that name (compared exactly), or null.
    Client* Find(const std::string& name) const;
    // The client holding the edict, whatever the edict's flags say, or null.
    Client* ClientOf(const edict_t* pEdict) const;
    // Every client, in the order of their indices.
    std::vector<Client*> Clients() const;

    // The edict of an index, null outside 0 up to EdictCount - 1.
    edict_t* EdictOfIndex(int index);
    // The index of an edict of the list, -1 for any other pointer.
    int IndexOfEdict(const edict_t* pEdict) const;

private:
    Transcript& m_transcript;
    std::vector<edict_t> m_edicts;
    // By client index - 1.
    std::vector<std::unique_ptr<Client>> m_clients;
    int m_clientMax = kDefaultClientMax;
    int m_edictCount = kDefaultClientMax + 1;
    int m_lastUserId = 0;
};

} // namespace sim
