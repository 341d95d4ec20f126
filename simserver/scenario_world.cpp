// The scenario commands that drive the simulated server's world: levels,
// time, events and clients.
#include "scenario.h"
#include "words.h"

namespace sim
{

// Set searches this table from top to bottom. The count is what lets the setters index their
// values without a size check, so it must match what the method reads: three words for the
// positions, one for the rest. The usage text is shown only in Set's error message. A new row also
// needs its word in the list at the end of Set, which is written by hand.
const Scenario::Setting Scenario::s_settings[] = {
    {"origin", "<x> <y> <z>", 3, &Scenario::SetOrigin},
    {"collision", "<x> <y> <z>", 3, &Scenario::SetCollision},
    {"absorigin", "<x> <y> <z>", 3, &Scenario::SetAbsOrigin},
    {"health", "<n>", 1, &Scenario::SetHealth},
    {"lifestate", "<n>", 1, &Scenario::SetLifeState},
    {"edict", "full|free|notfull|noentity", 1, &Scenario::SetEdict},
    {"collideable", "on|off", 1, &Scenario::SetCollideable},
    {"playerinfo", "on|off", 1, &Scenario::SetPlayerInfo},
};

bool Scenario::LevelSize(const Arguments& arguments, size_t first, int& clients, int& edicts)
{
    // Both sizes are optional, so the default stands unless a word replaces it.
    clients = World::kDefaultClientMax;
    if (arguments.size() > first && !Whole(arguments[first], clients))
        return false;
    // Worked out after the clients word is read, so that it follows a given number: the words `8`
    // give 8 clients and 9 edicts, while `8 40` give 8 and 40.
    edicts = clients + 1;
    // Without a second size word the left side is already true and edicts keeps the value derived
    // above.
    return arguments.size() <= first + 1 || Whole(arguments[first + 1], edicts);
}

bool Scenario::Map(const Arguments& arguments)
{
    int clients = 0;
    int edicts = 0;
    // The map name is word 0, so the sizes start at word 1. A malformed size ends the expression
    // before the server is asked, and the running level is left alone.
    return LevelSize(arguments, 1, clients, edicts) &&
           ServerAnswer(m_server.ChangeLevel(arguments[0], clients, edicts));
}

bool Scenario::LevelInit(const Arguments& arguments)
{
    m_server.LevelInit(arguments[0]);
    return true;
}

bool Scenario::Activate(const Arguments& arguments)
{
    int clients = 0;
    int edicts = 0;
    // This command has no map name, so the sizes start at word 0.
    return LevelSize(arguments, 0, clients, edicts) &&
           ServerAnswer(m_server.ServerActivate(clients, edicts));
}

bool Scenario::LevelShutdown(const Arguments&)
{
    m_server.LevelShutdown();
    return true;
}

bool Scenario::NoMapName(const Arguments&)
{
    m_server.ClearMapName();
    return true;
}

bool Scenario::TickRate(const Arguments& arguments)
{
    double rate = 0.0;
    return Number(arguments[0], rate) && ServerAnswer(m_server.SetTickRate(rate));
}

bool Scenario::Ticks(const Arguments& arguments)
{
    // Read as 64 bits to match RunTicks, so a count too large for an int still reaches the server,
    // which applies its own limit.
    int64_t ticks = 0;
    return Whole(arguments[0], ticks) && ServerAnswer(m_server.RunTicks(ticks));
}

bool Scenario::Wait(const Arguments& arguments)
{
    // Fractions are accepted, and the server turns the seconds into ticks: at the default rate of
    // 66 a second, 0.5 is 33 ticks.
    double seconds = 0.0;
    return Number(arguments[0], seconds) && ServerAnswer(m_server.Wait(seconds));
}

bool Scenario::Simulating(const Arguments& arguments)
{
    bool on = false;
    if (!Switch(arguments[0], on))
        return false;
    m_server.SetSimulating(on);
    return true;
}

bool Scenario::Fire(const Arguments& arguments)
{
    m_server.FireEvent(arguments[0]);
    return true;
}

bool Scenario::Join(const Arguments& arguments)
{
    return ServerAnswer(m_server.Join(arguments[0], arguments[1]));
}

bool Scenario::Bot(const Arguments& arguments)
{
    return ServerAnswer(m_server.JoinBot(arguments[0]));
}

bool Scenario::Leave(const Arguments& arguments)
{
    return ServerAnswer(m_server.Leave(arguments[0]));
}

bool Scenario::Connect(const Arguments& arguments)
{
    return ServerAnswer(m_server.Connect(arguments[0], arguments[1]));
}

bool Scenario::Validate(const Arguments& arguments)
{
    return ServerAnswer(m_server.ValidateNetworkId(arguments[0]));
}

bool Scenario::PutInServer(const Arguments& arguments)
{
    return ServerAnswer(m_server.PutInServer(arguments[0]));
}

bool Scenario::Active(const Arguments& arguments)
{
    return ServerAnswer(m_server.MakeActive(arguments[0]));
}

bool Scenario::TypeCommand(const Arguments& arguments)
{
    // Word 0 names the client and the rest is what the client types: `bob say hi` passes `say` and
    // `hi`. The iterator arithmetic needs at least one argument; with the name alone the list is
    // empty, and the server answers for that.
    return ServerAnswer(
        m_server.ClientCommand(arguments[0], Arguments(arguments.begin() + 1, arguments.end())));
}

bool Scenario::TypeNullCommand(const Arguments& arguments)
{
    // There is no client to name, so every word belongs to the typed command.
    return ServerAnswer(m_server.NullClientCommand(arguments));
}

bool Scenario::Set(const Arguments& arguments)
{
    // Looked up first, so an unknown client is reported before an unknown setting or a wrong
    // number of values.
    Client* pClient = m_server.FindClient(arguments[0]);
    if (!pClient)
        return Fail("no client named " + Excerpt(arguments[0]));
    // Needs at least two arguments, the client and the setting; what follows them may be empty and
    // is counted below.
    const Arguments values(arguments.begin() + 2, arguments.end());
    for (const Setting& setting : s_settings)
    {
        if (arguments[1] != setting.what)
            continue;
        // Must come before the call, because the setters index the values directly. `set bob
        // origin 1 2` has two values where the row asks for three, so it fails with the usage
        // text.
        if (values.size() != setting.count)
            return Fail(std::string("set ") + setting.what + " takes " + setting.values +
                        " (usage: set <name> " + setting.what + ' ' + setting.values + ")");
        return (this->*setting.apply)(*pClient, values);
    }
    // Reached only when no row matched, since a matching row returns from inside the loop.
    return Fail("set cannot change " + Excerpt(arguments[1]) +
                " (origin, collision, absorigin, health, lifestate, edict, collideable, "
                "playerinfo)");
}

bool Scenario::Position(const Arguments& words, Vector& position)
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // All three words are read before position is written, so a bad third number leaves the
    // caller's vector as it was.
    if (!Number(words[0], x) || !Number(words[1], y) || !Number(words[2], z))
        return false;
    // The numbers are read as doubles and narrowed here, so digits beyond a float's precision are
    // lost: 16777217 becomes 16777216.
    position = Vector(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return true;
}

// Shared by the three position settings, which differ only in the member function they pass. The
// value is read into a local first, so a malformed number never reaches the client.
bool Scenario::SetPosition(Client& client, const Arguments& values,
                           void (Client::*set)(const Vector&))
{
    Vector position;
    if (!Position(values, position))
        return false;
    (client.*set)(position);
    return true;
}

bool Scenario::SetWhole(Client& client, const Arguments& values, void (Client::*set)(int))
{
    // Adds no range check of its own: whatever Whole accepts goes to the client's setter.
    int value = 0;
    if (!Whole(values[0], value))
        return false;
    (client.*set)(value);
    return true;
}

bool Scenario::SetSwitch(Client& client, const Arguments& values, void (Client::*set)(bool))
{
    bool on = false;
    if (!Switch(values[0], on))
        return false;
    (client.*set)(on);
    return true;
}

bool Scenario::SetOrigin(Client& client, const Arguments& values)
{
    return SetPosition(client, values, &Client::SetOrigin);
}

bool Scenario::SetCollision(Client& client, const Arguments& values)
{
    return SetPosition(client, values, &Client::SetCollisionOrigin);
}

bool Scenario::SetAbsOrigin(Client& client, const Arguments& values)
{
    return SetPosition(client, values, &Client::SetAbsOrigin);
}

bool Scenario::SetHealth(Client& client, const Arguments& values)
{
    return SetWhole(client, values, &Client::SetHealth);
}

bool Scenario::SetLifeState(Client& client, const Arguments& values)
{
    return SetWhole(client, values, &Client::SetLifeState);
}

bool Scenario::SetEdict(Client& client, const Arguments& values)
{
    // These words also appear in the usage text of s_settings and in the failure message below;
    // the three must be kept in step.
    static const struct
    {
        const char* word;
        EdictState state;
    } kStates[] = {{"full", EdictState::Full},
                   {"free", EdictState::Free},
                   {"notfull", EdictState::NotFull},
                   {"noentity", EdictState::NoEntity}};
    for (const auto& entry : kStates)
    {
        if (values[0] == entry.word)
        {
            client.SetEdictState(entry.state);
            return true;
        }
    }
    // No word matched. Passing false makes Needs build the error and return false, so the client
    // keeps its state.
    return Needs(false, "full, free, notfull or noentity", values[0]);
}

bool Scenario::SetCollideable(Client& client, const Arguments& values)
{
    return SetSwitch(client, values, &Client::SetHasCollideable);
}

bool Scenario::SetPlayerInfo(Client& client, const Arguments& values)
{
    return SetSwitch(client, values, &Client::SetHasPlayerInfo);
}

} // namespace sim
