// The chat lines, screen shakes and sounds of the plug-in linked into this
// program, as the engine receives them: message bodies byte for byte, sound
// parameters one by one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fake_players.h"
#include "icvar.h"
#include "pluginplayer.h"
#include "scoped_global.h"
#include "server.h"
#include "vekplug.h"

namespace
{
using Indices = std::vector<int>;
using namespace std::string_literals;

// A plug-in object of its own, loaded in a simulated server for the game
// directory, then sending to the engine made by hand. Client maximum 8:
// humans at 1 and 3, a bot at 2. The simulated server keeps its console
// to itself: the linked plug-in's variables register only once per process.
class Sender
{
public:
    // Load runs in the initialiser, so m_server has to be declared before m_pPlugin. The fakes
    // take over the engine globals only afterwards, because Load fills them from the simulated
    // server.
    explicit Sender(const std::string& gameDir) : m_pPlugin(Loaded(m_server, gameDir))
    {
        m_bot.m_isFakeClient = true;
        int index = 1;
        // The order fixes the client indices: 1 human, 2 bot, 3 human.
        for (FakePlayer* pPlayer : {&m_human1, &m_bot, &m_human3})
        {
            m_engine.Place(index++, pPlayer->Edict());
            m_manager.Add(*pPlayer);
        }
    }

    CVEKPlugin& Plugin() { return *m_pPlugin; }
    const std::vector<FakeEngine::UserMessage>& Messages() const { return m_engine.Messages(); }
    const FakeEngine& Engine() const { return m_engine; }
    const std::vector<FakeEngineSound::Sound>& Sounds() const { return m_sound.Sounds(); }

    // A slot bound to the player, as ClientActive leaves it.
    std::unique_ptr<CPluginPlayer> SlotOf(FakePlayer& player)
    {
        // Stands apart from the plug-in's own array and belongs to the test, so a message can be
        // sent without any client having joined.
        auto pSlot = std::make_unique<CPluginPlayer>();
        pSlot->SetEnt(player.Edict());
        return pSlot;
    }

    FakePlayer m_human1, m_bot{"BOT", "bot"}, m_human3;

private:
    // Static, because it runs while the Sender is still being built and may use only what is
    // passed in.
    static std::unique_ptr<CVEKPlugin> Loaded(sim::Server& server, const std::string& gameDir)
    {
        server.SetGameDir(gameDir);
        // EXPECT and not ASSERT, as a fatal assertion can only be used in a function that returns
        // void.
        EXPECT_TRUE(server.Withhold(VENGINE_CVAR_INTERFACE_VERSION));
        auto pPlugin = std::make_unique<CVEKPlugin>();
        EXPECT_TRUE(pPlugin->Load(sim::EngineFactory, sim::GameServerFactory));
        return pPlugin;
    }

    sim::Server m_server;
    std::unique_ptr<CVEKPlugin> m_pPlugin;
    FakeEngine m_engine;
    FakeEngineSound m_sound;
    FakePlayerInfoManager m_manager;
    // The three overrides come last, so they are undone first: the globals have their former
    // values again before the fakes and the plug-in are destroyed.
    ScopedGlobal<IVEngineServer*> m_engineInUse{engine, &m_engine};
    ScopedGlobal<IEngineSound*> m_soundInUse{esounds, &m_sound};
    ScopedGlobal<IPlayerInfoManager*> m_managerInUse{playerinfomanager, &m_manager};
};

const char kCss[] = "/srv/css/cstrike";

TEST(PluginMessages, AChatLineIsByteZeroAndTheTextUnformattedToOneOrAllHumans)
{
    Sender sender(kCss);
    // Only the client maximum matters here. The slots stay empty, yet the line to all reaches both
    // humans: the count bounds the indices that are tried, and the player information tells who is
    // human.
    sender.Plugin().ServerActivate(nullptr, 0, 8);
    auto pSlot = sender.SlotOf(sender.m_human3);
    // The percent signs must arrive as they are, which fails if the text is ever used as a format.
    sender.Plugin().SayTextToPlayer(pSlot.get(), "100% sure %s\n");
    sender.Plugin().SayTextToAll("vekplugin @ ");

    ASSERT_EQ(sender.Messages().size(), 2u);
    const FakeEngine::UserMessage& one = sender.Messages()[0];
    EXPECT_EQ(one.index, 3);
    EXPECT_EQ(one.recipients, Indices{3});
    EXPECT_FALSE(one.reliable);
    // Two literals, because "\0" directly before "100" would be read as the octal escape \010. The
    // s suffix keeps the zeros inside the string, and the text's own closing zero is part of the
    // body.
    EXPECT_EQ(one.body, "\0"s
                        "100% sure %s\n\0"s);
    const FakeEngine::UserMessage& all = sender.Messages()[1];
    EXPECT_EQ(all.index, 3);
    EXPECT_EQ(all.recipients, (Indices{1, 3}));
    EXPECT_FALSE(all.reliable);
    EXPECT_EQ(all.body, "\0vekplugin @ \0"s);
    // Each message that was begun has also been ended.
    EXPECT_FALSE(sender.Engine().MessageOpen());
}

TEST(PluginMessages, WithoutSlotsAChatLineToAllGoesOutToNobody)
{
    Sender sender(kCss);
    // Without activation the slot count is 0, so no index is tried; the message is still sent,
    // with an empty recipient list.
    sender.Plugin().SayTextToAll("hello");
    ASSERT_EQ(sender.Messages().size(), 1u);
    EXPECT_EQ(sender.Messages()[0].recipients, Indices{});
    EXPECT_EQ(sender.Messages()[0].body, "\0hello\0"s);
}

TEST(PluginMessages, AShakeIsAmplitudeFrequencyAndDurationUnderTheGamesIndex)
{
    struct Case
    {
        const char* gameDir;
        unsigned int strength;
        int index;
        std::string body; // byte 0, then three little-endian floats
    };
    // Strength scales amplitude and duration, while the frequency stays at 0.1. Strength 2 gives
    // 80 (bytes 00 00 a0 42) for 2 seconds, strength 1 gives 40 for 1 second, and strength 0 is
    // still sent, with both at zero.
    const Case cases[] = {
        {kCss, 2, 11,
         "\0"s
         "\x00\x00\xa0\x42"s
         "\xcd\xcc\xcc\x3d"s
         "\x00\x00\x00\x40"s},
        {kCss, 1, 11,
         "\0"s
         "\x00\x00\x20\x42"s
         "\xcd\xcc\xcc\x3d"s
         "\x00\x00\x80\x3f"s},
        {kCss, 0, 11,
         "\0"s
         "\x00\x00\x00\x00"s
         "\xcd\xcc\xcc\x3d"s
         "\x00\x00\x00\x00"s},
        {"/srv/hl2dm/hl2mp", 2, 10,
         "\0"s
         "\x00\x00\xa0\x42"s
         "\xcd\xcc\xcc\x3d"s
         "\x00\x00\x00\x40"s},
        {"/srv/dods/dod", 2, 9,
         "\0"s
         "\x00\x00\xa0\x42"s
         "\xcd\xcc\xcc\x3d"s
         "\x00\x00\x00\x40"s},
    };
    for (const Case& c : cases)
    {
        // A new sender for each row, because the directory has to be known before Load; it decides
        // the message index: 11, 10 or 9.
        Sender sender(c.gameDir);
        auto pSlot = sender.SlotOf(sender.m_human1);
        sender.Plugin().ShakePlayer(pSlot.get(), c.strength);
        ASSERT_EQ(sender.Messages().size(), 1u) << c.gameDir;
        const FakeEngine::UserMessage& shake = sender.Messages()[0];
        EXPECT_EQ(shake.index, c.index) << c.gameDir;
        EXPECT_EQ(shake.recipients, Indices{1}) << c.gameDir;
        EXPECT_FALSE(shake.reliable) << c.gameDir;
        EXPECT_EQ(shake.body, c.body) << c.gameDir << ", strength " << c.strength;
    }
}

TEST(PluginMessages, OnAGameNotRecognisedNoShakeIsSent)
{
    Sender sender("/srv/tf");
    auto pSlot = sender.SlotOf(sender.m_human1);
    sender.Plugin().ShakePlayer(pSlot.get(), 2);
    EXPECT_TRUE(sender.Messages().empty());
    // The shake is dropped before a message is begun, so none is left open in the engine.
    EXPECT_FALSE(sender.Engine().MessageOpen());
}

TEST(PluginMessages, ASoundPlaysForTheHumansFromTheSourcesEntityAtTheOrigin)
{
    Sender sender(kCss);
    sender.Plugin().ServerActivate(nullptr, 0, 8);
    // The bot serves as a source too: it may cause a sound although it never receives one.
    for (FakePlayer* pSource : {&sender.m_human1, &sender.m_bot})
    {
        auto pSlot = sender.SlotOf(*pSource);
        sender.Plugin().PlaySoundToAll(pSlot.get(), vec_add_sound, Vector(1.0f, -2.0f, 3.5f));
    }

    ASSERT_EQ(sender.Sounds().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        const FakeEngineSound::Sound& sound = sender.Sounds()[i];
        EXPECT_EQ(sound.recipients, (Indices{1, 3}));
        EXPECT_FALSE(sound.reliable);
        // The first sound comes from the human at index 1 and the second from the bot at index 2,
        // so the loop index plus one is the expected entity.
        EXPECT_EQ(sound.entity, static_cast<int>(i) + 1) << "the source's client index";
        EXPECT_EQ(sound.channel, 0);
        EXPECT_EQ(sound.sample, "npc/roller/remote_yes.wav");
        EXPECT_EQ(sound.volume, 1.0f);
        EXPECT_EQ(sound.attenuation, 0.6f);
        EXPECT_EQ(sound.flags, 0);
        EXPECT_EQ(sound.pitch, 100);
        EXPECT_EQ(sound.origin, Vector(1.0f, -2.0f, 3.5f));
        EXPECT_FALSE(sound.direction);
        EXPECT_FALSE(sound.origins);
        EXPECT_TRUE(sound.updatePositions);
        EXPECT_EQ(sound.soundTime, 0.0f);
        EXPECT_EQ(sound.speakerEntity, -1);
    }
}
} // namespace
