// The built plug-in driven by a seeded random sequence of engine callbacks, in
// orders an engine makes and in ones it should not, with the plug-in's state
// checked after every step. VEK_OUT_OF_ORDER_SEED=<n> runs that seed alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "named_event.h"
#include "plugin_session.h"
#include "plugin_test_access.h"
#include "temp_folder.h"
#include "vstdlib/random.h"

namespace
{
// The failure message of the test prints this name as well, so the replay hint follows a rename.
const char kSeedVariable[] = "VEK_OUT_OF_ORDER_SEED";
// The 24 seeds of a normal run make 9600 steps at this length. A replayed seed runs as many, so a
// break comes back within it.
const int kStepsPerSeed = 400;
const uint32_t kFirstSeed = 1;
const uint32_t kSeedCount = 24;

// Written to each game's admin file and also drawn as a network ID, so that some of the players
// who join are admins.
const char kAdminId[] = "STEAM_0:1:7";

// A deterministic draw on every build: the standard distributions are not.
class Draw
{
public:
    // The added 1 gives seed 0 a state other than 0. A state of 0 would stay 0 through every shift
    // and xor in Below.
    explicit Draw(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}

    // Answers 0 to bound - 1; bound must not be 0, as it divides. Each call moves the state on, so
    // adding, dropping or reordering a draw anywhere changes the rest of that seed's run.
    uint32_t Below(uint32_t bound)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state % bound;
    }
    // Chance(25) holds for the draws 0 to 24, so 0 never holds and 100 always does.
    bool Chance(uint32_t percent) { return Below(100) < percent; }
    // The table's length comes from its type, so a table can grow without a count to keep in step.
    // The reference points into the table itself.
    template <class T, size_t N> const T& Pick(const T (&items)[N])
    {
        return items[Below(static_cast<uint32_t>(N))];
    }

private:
    uint32_t m_state;
};

const char* const kGames[] = {"cstrike", "hl2mp", "dod", "tf"};
const char* const kMaps[] = {"de_dust", "dm_lockdown", "dod_anzio", ""};
const char* const kNames[] = {"anna", "ben", "cara", "dan", "eve", "fay"};
// The last entry is the admin's ID in lower case, which differs from kAdminId only by case. Join
// sends "BOT" down the path for bots.
const char* const kNetworkIds[] = {kAdminId, "STEAM_0:0:1", "STEAM_0:1:2", "BOT",
                                   "",       "steam_0:1:7"};
const char* const kWithheld[] = {
    "VEngineServer021",      "GAMEEVENTSMANAGER002", "VEngineCvar002",
    "IEngineSoundServer003", "VFileSystem012",       "ISERVERPLUGINHELPERS001",
    "EngineTraceServer003",  "VEngineRandom001",     "VEngineServerStringTable001",
    "PlayerInfoManager002",  "IEffects001",
};
// For -1 and 0 the plug-in is expected to report no slots, see Activated.
const int kClientMaxes[] = {-1, 0, 1, 2, 4, 8, 64};
// One word is in upper case and "say" lacks the vek_ prefix, so lookups by case and words of
// others are met too.
const char* const kCommandWords[] = {"vek_dumpvars", "vek_addvec",       "vek_delvec",
                                     "vek_dumpvecs", "vek_savevecs",     "vek_loadvecs",
                                     "vek_showvecs", "VEK_CLEARALLVECS", "say"};
const char* const kVariables[] = {"vek",
                                  "vek_anticamptrigs",
                                  "vek_antiserialcamptrigs",
                                  "vek_antiserialcamphurties",
                                  "vek_campradius",
                                  "vek_campinterval",
                                  "vek_debug"};
// Serve both as values for the variables and as the argument of a command: the ends of a 32-bit
// int, floats far outside its range, tiny fractions and a word that is no number.
const char* const kExtremes[] = {"0",    "1",     "-1",    "2147483647", "-2147483648",
                                 "1e30", "-1e30", "1e-30", "0.0001",     "abc"};
const char* const kEventNames[] = {"round_start", "ROUND_START", "round_end", "", "player_death"};
// Full is left out because it is the ordinary state, which OddCommand puts back.
const sim::EdictState kOddEdicts[] = {sim::EdictState::Free, sim::EdictState::NotFull,
                                      sim::EdictState::NoEntity};
// A few spots, so that players meet the markers admins add.
const Vector kSpots[] = {Vector(0.0f, 0.0f, 0.0f), Vector(40.0f, 0.0f, 0.0f),
                         Vector(500.0f, -200.0f, 64.0f), Vector(-3000.0f, 3000.0f, 0.0f)};

// What the callbacks so far leave the plug-in holding.
struct Expected
{
    // False after a failed load or an unload; BrokenInvariant then looks at the engine's errors
    // alone.
    bool loaded = false;
    bool levelRunning = false;
    // Kept apart from levelRunning because LevelInit and ServerActivate are also called alone: a
    // level can run without slots, and slots can exist without a level.
    bool activated = false;
    int slotCount = 0;
};

// Makes one random call per step and keeps m_expected in line with it, then compares the plug-in's
// real state with that record. An action that changes what the plug-in should hold must update
// m_expected too, or the next check reports a false break.
class OutOfOrderDriver
{
public:
    explicit OutOfOrderDriver(uint32_t seed) : m_draw(seed)
    {
        // Seeds the vstdlib generator as well, which is separate from m_draw, so that draws from
        // it repeat with the seed.
        RandomSeed(static_cast<int>(seed));
        // Every game gets its admin file before the first load, since any Reload may pick any of
        // the games.
        for (const char* pszGame : kGames)
        {
            const std::filesystem::path config = m_folder.Path() / pszGame / "cfg" / "vek";
            std::filesystem::create_directories(config);
            WriteBytes(config / "vek_admins.cfg", std::string(kAdminId) + "\n");
        }
        // Server() dereferences m_pSession, so a session has to exist before the first step.
        Reload();
    }

    // "" when every step kept the invariants, else what broke after which
    // steps.
    std::string Run(int steps)
    {
        // Stops at the first break, while the recent steps still end with the one that caused it.
        for (int step = 0; step < steps; ++step)
        {
            Step();
            const std::string broken = BrokenInvariant();
            if (!broken.empty())
                return broken + " after step " + std::to_string(step) + ":\n" + RecentSteps();
        }
        return "";
    }

private:
    using Action = void (OutOfOrderDriver::*)();

    // One action drawn from the table; those listed twice come twice as often.
    void Step()
    {
        // Pick takes one of these 25 entries, so an action listed twice has 2 chances in 25.
        // Adding or moving an entry changes what each seed does. With no plug-in loaded, 60 draws
        // in 100 go to Reload before this table is asked; the others still come here, so the
        // actions must cope with a missing plug-in.
        static const Action actions[] = {
            &OutOfOrderDriver::Reload,
            &OutOfOrderDriver::ChangeLevel,
            &OutOfOrderDriver::ChangeLevel,
            &OutOfOrderDriver::LevelInit,
            &OutOfOrderDriver::ServerActivate,
            &OutOfOrderDriver::LevelShutdown,
            &OutOfOrderDriver::Join,
            &OutOfOrderDriver::Join,
            &OutOfOrderDriver::SingleClientCallback,
            &OutOfOrderDriver::SingleClientCallback,
            &OutOfOrderDriver::Leave,
            &OutOfOrderDriver::DisconnectUnknown,
            &OutOfOrderDriver::Move,
            &OutOfOrderDriver::Move,
            &OutOfOrderDriver::SetLife,
            &OutOfOrderDriver::RunTicks,
            &OutOfOrderDriver::RunTicks,
            &OutOfOrderDriver::Command,
            &OutOfOrderDriver::Command,
            &OutOfOrderDriver::OddCommand,
            &OutOfOrderDriver::FireEvent,
            &OutOfOrderDriver::SetVariable,
            &OutOfOrderDriver::PauseOrDescribe,
            &OutOfOrderDriver::UnloadTwice,
            &OutOfOrderDriver::FreeModule,
        };
        // Without a plug-in the server mostly starts again with one.
        if (!Server().Plugin() && m_draw.Chance(60))
            Reload();
        else
            (this->*m_draw.Pick(actions))();
    }

    // The reference holds only until the next Reload, which replaces the session and its server.
    sim::Server& Server() { return m_pSession->Server(); }
    // The name may belong to nobody in the game, so whoever looks up the client has to expect
    // null.
    std::string AnyName() { return m_draw.Pick(kNames); }

    // Actions call this before they touch the server, so the step that breaks something is the
    // last line of the report.
    void Note(const std::string& step)
    {
        m_steps.push_back(step);
        // The 13th entry pushes out the oldest, which keeps the report to the last 12 steps.
        if (m_steps.size() > 12)
            m_steps.erase(m_steps.begin());
    }

    std::string RecentSteps() const
    {
        std::string text;
        for (const std::string& step : m_steps)
            text += "  " + step + "\n";
        return text;
    }

    // A new server, whose factories may withhold one interface, in one of the
    // games.
    void Reload()
    {
        const char* pszGame = m_draw.Pick(kGames);
        std::vector<std::string> withheld;
        if (m_draw.Chance(25))
            withheld.push_back(m_draw.Pick(kWithheld));
        Note(std::string("new server, game ") + pszGame +
             (withheld.empty() ? "" : ", withheld " + withheld[0]));
        // The old session must be gone before the next is built. Assigning straight from
        // make_unique would build the new one while the old one still lives.
        m_pSession.reset();
        m_pSession =
            std::make_unique<PluginSession>((m_folder.Path() / pszGame).string(), withheld);
        m_expected = Expected();
        // Taken from the session, not assumed, because a withheld interface can make the load
        // fail.
        m_expected.loaded = m_pSession->Loaded();
    }

    // A count below 0 stands for no slots: -1 and 0 both give 0, 4 gives 4. The server still
    // counts as activated, so a slot array is expected even then.
    void Activated(int clientMax)
    {
        m_expected.activated = true;
        m_expected.slotCount = clientMax > 0 ? clientMax : 0;
    }

    // From one to three more than the clients: 5 to 7 for 4 clients, 0 to 2 for -1.
    int AnyEdictCount(int clientMax) { return clientMax + 1 + static_cast<int>(m_draw.Below(3)); }

    void ChangeLevel()
    {
        const std::string map = m_draw.Pick(kMaps);
        const int clientMax = m_draw.Pick(kClientMaxes);
        Note("map \"" + map + "\" " + std::to_string(clientMax));
        // A change the server refuses leaves the expected state as it was.
        if (!Server().ChangeLevel(map, clientMax, AnyEdictCount(clientMax)))
            return;
        m_expected.levelRunning = true;
        Activated(clientMax);
    }

    void LevelInit()
    {
        const std::string map = m_draw.Pick(kMaps);
        Note("levelinit \"" + map + "\"");
        Server().LevelInit(map);
        // The slots are left alone here: they belong to the activation, which this callback does
        // not make.
        m_expected.levelRunning = true;
    }

    void ServerActivate()
    {
        const int clientMax = m_draw.Pick(kClientMaxes);
        Note("activate " + std::to_string(clientMax));
        // Counts only when the server reports success, and needs no level before it.
        if (Server().ServerActivate(clientMax, AnyEdictCount(clientMax)))
            Activated(clientMax);
    }

    void LevelShutdown()
    {
        Note("levelshutdown");
        Server().LevelShutdown();
        // Ends both the level and the activation, whichever of them was there, while the plug-in
        // stays loaded.
        m_expected.levelRunning = false;
        m_expected.activated = false;
        m_expected.slotCount = 0;
    }

    // Who is in the game is not part of Expected, so the outcome of a join needs no record here.
    void Join()
    {
        const std::string name = AnyName();
        const std::string id = m_draw.Pick(kNetworkIds);
        Note("join " + name + " \"" + id + "\"");
        if (id == "BOT")
            Server().JoinBot(name);
        else
            Server().Join(name, id);
    }

    // One of the join's callbacks alone, in any order, for any name.
    void SingleClientCallback()
    {
        const std::string name = AnyName();
        // The four callbacks have equal odds and nothing ties one to the one before, so a player
        // can become active without ever having connected.
        switch (m_draw.Below(4))
        {
        case 0:
            Note("connect " + name);
            Server().Connect(name, m_draw.Pick(kNetworkIds));
            break;
        case 1:
            Note("validate " + name);
            Server().ValidateNetworkId(name);
            break;
        case 2:
            Note("putinserver " + name);
            Server().PutInServer(name);
            break;
        default:
            Note("active " + name);
            Server().MakeActive(name);
        }
    }

    void Leave()
    {
        const std::string name = AnyName();
        Note("leave " + name);
        Server().Leave(name);
    }

    // ClientDisconnect for the edict of any index, none past the list's end,
    // or null; a client in that edict stays in the world.
    void DisconnectUnknown()
    {
        // Gives -1 to 68, which reaches below the first edict and beyond the slots of the largest
        // server, 64.
        const int index = static_cast<int>(m_draw.Below(70)) - 1;
        Note("ClientDisconnect of edict " + std::to_string(index));
        // This goes straight to the plug-in and past the server, so the driver itself has to check
        // that one is loaded.
        if (IServerPluginCallbacks* pPlugin = Server().Plugin())
            pPlugin->ClientDisconnect(Server().World().EdictOfIndex(index));
    }

    void Move()
    {
        const std::string name = AnyName();
        const Vector& spot = m_draw.Pick(kSpots);
        Note("move " + name);
        if (sim::Client* pClient = Server().FindClient(name))
            pClient->SetOrigin(spot);
    }

    void SetLife()
    {
        const std::string name = AnyName();
        sim::Client* pClient = Server().FindClient(name);
        const bool alive = m_draw.Chance(70);
        // Health is 0 to 119 whatever the life state, so a dead player with 90 and a living one
        // with 0 both occur. All draws come before the null check, so their number does not depend
        // on whether the player exists.
        const int health = static_cast<int>(m_draw.Below(120));
        Note("life " + name + (alive ? " alive" : " dead") + " health " + std::to_string(health));
        if (!pClient)
            return;
        pClient->SetLifeState(alive ? 0 : 2);
        pClient->SetHealth(health);
    }

    void RunTicks()
    {
        const bool simulating = m_draw.Chance(85);
        // The inner draw comes first and sets the range: 1 to 300 ticks in nine cases of ten,
        // otherwise 1 to 40000, for timers that need a long stretch.
        const int ticks = 1 + static_cast<int>(m_draw.Below(m_draw.Chance(10) ? 40000 : 300));
        Note("ticks " + std::to_string(ticks) + (simulating ? "" : " not simulating"));
        Server().SetSimulating(simulating);
        Server().RunTicks(ticks);
    }

    // The first word is the command; one time in five an extreme value follows as its argument.
    std::vector<std::string> AnyCommandWords()
    {
        std::vector<std::string> words{m_draw.Pick(kCommandWords)};
        if (m_draw.Chance(20))
            words.push_back(m_draw.Pick(kExtremes));
        return words;
    }

    void Command()
    {
        const std::string name = AnyName();
        const std::vector<std::string> words = AnyCommandWords();
        Note("command " + name + " " + words[0]);
        Server().ClientCommand(name, words);
    }

    // A command with a null edict, or from a client whose edict is free,
    // unbound or without its entity for the length of the command.
    void OddCommand()
    {
        const std::vector<std::string> words = AnyCommandWords();
        sim::Client* pClient = Server().FindClient(AnyName());
        // A null edict is used when the name is not in the game, and in 30 of 100 cases when it
        // is.
        if (!pClient || m_draw.Chance(30))
        {
            Note("nullcommand " + words[0]);
            Server().NullClientCommand(words);
            return;
        }
        const sim::EdictState state = m_draw.Pick(kOddEdicts);
        Note("command from an odd edict (" + std::to_string(static_cast<int>(state)) + ") " +
             pClient->Name() + " " + words[0]);
        pClient->SetEdictState(state);
        Server().ClientCommand(pClient->Name(), words);
        // Put back at once, or the odd state would last into the ticks and commands of later
        // steps.
        pClient->SetEdictState(sim::EdictState::Full);
    }

    // The subscribed event through the engine, or any name straight to the
    // plug-in.
    void FireEvent()
    {
        const char* pszName = m_draw.Pick(kEventNames);
        if (m_draw.Chance(50))
        {
            Note(std::string("fire ") + pszName);
            Server().FireEvent(pszName);
            return;
        }
        Note(std::string("FireGameEvent ") + pszName);
        NamedEvent event(pszName);
        // Called through the listener interface, with the server left out, so names the plug-in
        // never subscribed to reach it too.
        if (Server().Plugin())
            static_cast<IGameEventListener2&>(m_pSession->Plugin()).FireGameEvent(&event);
    }

    void SetVariable()
    {
        const std::string line =
            std::string(m_draw.Pick(kVariables)) + " " + m_draw.Pick(kExtremes);
        Note("console " + line);
        // The value travels as text through the console, the way an admin would type it.
        Server().Console(line);
    }

    void PauseOrDescribe()
    {
        // The three calls make one step, so the state is checked only after the last of them.
        Note("pause, unpause, description");
        Server().Pause();
        Server().UnPause();
        Server().Description();
    }

    void UnloadTwice()
    {
        Note("Unload, then unload");
        // UnloadModule calls Unload too, so a loaded plug-in sees it twice on the same object.
        if (IServerPluginCallbacks* pPlugin = Server().Plugin())
            pPlugin->Unload();
        Server().UnloadModule();
        m_expected = Expected();
    }

    void FreeModule()
    {
        Note("free");
        // Unlike UnloadTwice, the driver makes no Unload call of its own first.
        Server().FreeModule();
        m_expected = Expected();
    }

    std::string BrokenInvariant()
    {
        // Asked before anything else, because the engine's complaints count even when no plug-in
        // is left to look at.
        const Lines engineErrors = m_pSession->Take("engine");
        if (!engineErrors.empty())
            return "the engine reported: " + engineErrors.front();
        if (!m_expected.loaded || !Server().Plugin())
            return "";
        const CVEKPlugin& plugin = m_pSession->Plugin();
        // The admin list is demanded during a level but not forbidden outside one; the store must
        // also be gone afterwards.
        if (m_expected.levelRunning && (!plugin.GetMapData() || !plugin.GetAdmins()))
            return "a running level lacks its store or its admin list";
        if (!m_expected.levelRunning && plugin.GetMapData())
            return "a store is held outside a level";
        if (plugin.GetPlayerCount() != m_expected.slotCount)
            return "the slot count is " + std::to_string(plugin.GetPlayerCount()) + ", not " +
                   std::to_string(m_expected.slotCount);
        // Compares the pointer, not the count: a server activated for 0 clients has a count of 0
        // and must still hold an array.
        if ((plugin.GetPlayers() != nullptr) != m_expected.activated)
            return m_expected.activated ? "an activated server has no slot array"
                                        : "a slot array is held without activation";
        std::set<const edict_t*> bound;
        for (int i = 0; i < plugin.GetPlayerCount(); ++i)
        {
            const CPluginPlayer& player = plugin.GetPlayers()[i];
            // insert reports false for an edict already in the set. Free slots hold null and are
            // passed over, as any number of them may exist.
            if (player.GetEnt() && !bound.insert(player.GetEnt()).second)
                return "slot " + std::to_string(i) + " holds an edict that another slot holds";
            if (CPluginPlayerTestAccess::CampCount(player) < 0 ||
                CPluginPlayerTestAccess::SerialCampCount(player) < 0)
                return "slot " + std::to_string(i) + " has a negative counter";
        }
        return "";
    }

    Draw m_draw;
    TempFolder m_folder;
    // Declared after m_folder and so destroyed before it: the session ends while its game folder
    // still exists.
    std::unique_ptr<PluginSession> m_pSession;
    Expected m_expected;
    std::vector<std::string> m_steps;
};

std::vector<uint32_t> SeedsToRun()
{
    // A set variable replaces the whole list. Text that is no number parses as 0, so seed 0 runs
    // alone.
    if (const char* pszSeed = std::getenv(kSeedVariable))
        return {static_cast<uint32_t>(std::strtoul(pszSeed, nullptr, 10))};
    std::vector<uint32_t> seeds;
    for (uint32_t seed = kFirstSeed; seed < kFirstSeed + kSeedCount; ++seed)
        seeds.push_back(seed);
    return seeds;
}

TEST(OutOfOrder, EverySeedKeepsThePluginsStateSound)
{
    for (uint32_t seed : SeedsToRun())
    {
        // Each seed gets its own driver, folder and server. EXPECT_EQ lets the remaining seeds run
        // after one has failed.
        const std::string broken = OutOfOrderDriver(seed).Run(kStepsPerSeed);
        EXPECT_EQ(broken, "") << "seed " << seed << "; replay it with: " << kSeedVariable << "="
                              << seed << " e2e_tests --gtest_filter=OutOfOrder.*";
    }
}
} // namespace
