// The interfaces the engine's factory and the game server's factory hand
// out, by version string, and the versions the server has been told to
// withhold.
#pragma once

#include <string>
#include <vector>

namespace sim
{

enum class FactorySide
{
    Engine,
    GameServer,
};

// Stands for an interface the plug-in only holds and never calls.
struct PlaceholderInterface
{
    const char* version;
};

class InterfaceTable
{
public:
    void Add(FactorySide side, const char* version, void* pInterface);
    // False when neither factory has that version.
    bool Withhold(const std::string& version);
    // The interface, or null when the side has no such version or it is
    // withheld. The version is compared exactly.
    void* Find(FactorySide side, const char* version) const;

private:
    struct Entry
    {
        FactorySide side;
        std::string version;
        void* pInterface;
        bool withheld;
    };
    std::vector<Entry> m_entries;
};

} // namespace sim
