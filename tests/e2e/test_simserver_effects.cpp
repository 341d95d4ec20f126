// What the simulated server records of the plug-in's effects on the world:
// sounds, precaches, beams, health changes with their notification,
// teleports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/IEngineSound.h"
#include "engine/eiface.h"
#include "engine/irecipientfilter.h"
#include "game/IEffects.h"
#include "linked_probe.h"
#include "server.h"

namespace
{
using Lines = std::vector<std::string>;

// The indices 1 and 3 leave a gap, so a record of "to=1,3" proves that client indices were written
// and not the slots 0 and 1.
class TwoRecipients final : public IRecipientFilter
{
public:
    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }
    int GetRecipientCount() const override { return 2; }
    int GetRecipientIndex(int slot) const override { return slot == 0 ? 1 : 3; }
};

// The factory returns an untyped pointer, so the version string must belong to the interface named
// in the template argument, or the cast yields a pointer of the wrong type.
template <class Interface> Interface* Served(const char* version)
{
    return static_cast<Interface*>(sim::EngineFactory(version, nullptr));
}

TEST(SimEffects, ASoundIsRecordedAndKeptWithEveryParameter)
{
    sim::Server server;
    auto* pSound = Served<IEngineSound>(IENGINESOUND_SERVER_INTERFACE_VERSION);
    ASSERT_NE(pSound, nullptr);
    TwoRecipients filter;
    // The values cover a fraction, a negative whole number and one large enough to be written with
    // an exponent, 1e+10.
    const Vector origin(1.5f, -2.0f, 1e10f);
    const Vector direction(0.0f, 0.0f, -1.0f);
    CUtlVector<Vector> origins;
    origins.AddToTail(Vector(1.0f, 2.0f, 3.0f));
    origins.AddToTail(Vector(0.1f, 0.2f, 0.3f));

    // The first two calls complement each other: the origin is given only here, the direction and
    // the list of origins only in the second. Each optional parameter is thus seen both present
    // and null.
    pSound->EmitSound(filter, 1, 0, "npc/roller/code2.wav", 1.0f, 0.6f, 0, 100, &origin, nullptr,
                      nullptr, true, 0.0f, -1);
    pSound->EmitSound(filter, 7, 6, "a \"b\".wav", 0.25f, 0.0f, 4, 150, nullptr, &direction,
                      &origins, false, 2.5f, 3);
    // An empty list is not the same as no list: it is recorded as "origins=empty", a null pointer
    // as "origins=none".
    CUtlVector<Vector> none;
    pSound->EmitSound(filter, 0, 0, "", 0.0f, 0.0f, 0, 0, nullptr, nullptr, &none, false, 0.0f, 0);

    EXPECT_EQ(
        server.Transcript().Lines(),
        (Lines{
            R"(sound to=1,3 entity=1 channel=0 sample="npc/roller/code2.wav" volume=1 )"
            R"(attenuation=0.6 flags=0 pitch=100 origin=(1.5 -2 1e+10) direction=none )"
            R"(origins=none update=true time=0 speaker=-1)",
            R"(sound to=1,3 entity=7 channel=6 sample="a \"b\".wav" volume=0.25 )"
            R"(attenuation=0 flags=4 pitch=150 origin=none direction=(0 0 -1) )"
            R"(origins=(1 2 3),(0.1 0.2 0.3) update=false time=2.5 speaker=3)",
            R"(sound to=1,3 entity=0 channel=0 sample="" volume=0 attenuation=0 flags=0 )"
            R"(pitch=0 origin=none direction=none origins=empty update=false time=0 speaker=0)",
        }));

    ASSERT_EQ(server.Sounds().size(), 3u);
    // The kept sound holds values of its own types, which the text record cannot show. A null
    // pointer becomes an optional without a value, and the floats compare exactly because they are
    // only stored.
    const sim::Sound& first = server.Sounds()[0];
    EXPECT_EQ(first.recipients, (std::vector<int>{1, 3}));
    EXPECT_EQ(first.entity, 1);
    EXPECT_EQ(first.sample, "npc/roller/code2.wav");
    EXPECT_EQ(first.attenuation, 0.6f);
    EXPECT_EQ(first.origin, origin);
    EXPECT_FALSE(first.direction.has_value());
    EXPECT_FALSE(first.origins.has_value());
    EXPECT_TRUE(first.updatePositions);
    EXPECT_EQ(first.speaker, -1);
    ASSERT_TRUE(server.Sounds()[1].origins.has_value());
    EXPECT_EQ(server.Sounds()[1].origins->size(), 2u);
}

TEST(SimEffects, ABeamIsRecordedAndKeptWithEveryParameter)
{
    sim::Server server;
    // The effects interface comes from the game server's factory, not from the engine's, so the
    // helper above does not serve here.
    auto* pEffects =
        static_cast<IEffects*>(sim::GameServerFactory(IEFFECTS_INTERFACE_VERSION, nullptr));
    ASSERT_NE(pEffects, nullptr);
    // Every parameter differs, so that none can stand in another's place.
    pEffects->Beam(Vector(10.5f, -2.0f, 64.0f), Vector(10.5f, -2.0f, 0.0f), 1, 2, 3, 4, 10.0f, 20,
                   1, 5, 6, 255, 128, 7, 254, 9);
    // The second beam takes the other end: a negative model index, zeros, and a life of 0.1, which
    // must be written short and not with the digits of its float form.
    pEffects->Beam(Vector(0.1f, 0.0f, 0.0f), Vector(), -1, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0, 0, 0, 0,
                   0);
    EXPECT_EQ(server.Transcript().Lines(),
              (Lines{
                  "beam start=(10.5 -2 64) end=(10.5 -2 0) model=1 halo=2 startframe=3 framerate=4 "
                  "life=10 width=20 endwidth=1 fadelength=5 noise=6 red=255 green=128 blue=7 "
                  "brightness=254 speed=9",
                  "beam start=(0.1 0 0) end=(0 0 0) model=-1 halo=0 startframe=0 framerate=0 "
                  "life=0.1 width=0 endwidth=0 fadelength=0 noise=0 red=0 green=0 blue=0 "
                  "brightness=0 speed=0",
              }));

    ASSERT_EQ(server.Beams().size(), 2u);
    const sim::BeamEffect& beam = server.Beams()[0];
    EXPECT_EQ(beam.start, Vector(10.5f, -2.0f, 64.0f));
    EXPECT_EQ(beam.end, Vector(10.5f, -2.0f, 0.0f));
    // The whole numbers are gathered in the order of the call, so two swapped fields show up as
    // two wrong places. The life is a float between frame rate and width and is checked by itself
    // below.
    const int numbers[] = {beam.modelIndex, beam.haloIndex, beam.startFrame, beam.frameRate,
                           beam.width,      beam.endWidth,  beam.fadeLength, beam.noise,
                           beam.red,        beam.green,     beam.blue,       beam.brightness,
                           beam.speed};
    EXPECT_EQ(std::vector<int>(std::begin(numbers), std::end(numbers)),
              (std::vector<int>{1, 2, 3, 4, 20, 1, 5, 6, 255, 128, 7, 254, 9}));
    EXPECT_EQ(beam.life, 10.0f);
    EXPECT_EQ(server.Beams()[1].life, 0.1f);
}

TEST(SimEffects, PrecachedModelsKeepTheirIndexAndSoundsAreRecorded)
{
    sim::Server server;
    auto* pEngine = Served<IVEngineServer>(INTERFACEVERSION_VENGINESERVER);
    auto* pSound = Served<IEngineSound>(IENGINESOUND_SERVER_INTERFACE_VERSION);
    // Indices start at 1 and belong to the exact name. The repeated sprite gets 1 again although
    // its preload flag differs, and uses up no number. The spelling with a capital S counts as a
    // new model and gets 3. Each call is recorded, the repeated one too.
    EXPECT_EQ(pEngine->PrecacheModel("sprites/orangelight1.vmt", true), 1);
    EXPECT_EQ(pEngine->PrecacheModel("models/a.mdl", false), 2);
    EXPECT_EQ(pEngine->PrecacheModel("sprites/orangelight1.vmt", false), 1);
    EXPECT_EQ(pEngine->PrecacheModel("Sprites/orangelight1.vmt", true), 3);
    EXPECT_TRUE(pSound->PrecacheSound("player/pl_fallpain1.wav", true));
    EXPECT_TRUE(pSound->PrecacheSound("x.wav", false));
    EXPECT_EQ(server.Transcript().Lines(),
              (Lines{
                  R"(precache model "sprites/orangelight1.vmt" preload=true index=1)",
                  R"(precache model "models/a.mdl" preload=false index=2)",
                  R"(precache model "sprites/orangelight1.vmt" preload=false index=1)",
                  R"(precache model "Sprites/orangelight1.vmt" preload=true index=3)",
                  R"(precache sound "player/pl_fallpain1.wav" preload=true)",
                  R"(precache sound "x.wav" preload=false)",
              }));
}

// Attaches the probe once for the whole test, so several frames can follow each other on the same
// player and each starts from the state the last one left.
class SimEntityEffects : public testing::Test
{
protected:
    void SetUp() override
    {
        // The probe is attached before alice joins, so it is already there when she connects. What
        // both steps record is cleared at the end.
        ASSERT_TRUE(server.AttachPlugin(LinkedProbeFactory)) << server.LastError();
        ASSERT_TRUE(server.Join("alice", "STEAM_0:0:1"));
        pAlice = server.FindClient("alice");
        ASSERT_NE(pAlice, nullptr);
        server.Transcript().Clear();
    }
    // The action holds a pointer to this fixture, which is destroyed after the test, so the probe
    // must not keep it.
    void TearDown() override { LinkedProbe().OnFrame(nullptr); }

    // Runs one frame in which the probe does what the test says.
    Lines Frame(std::function<void(sim::GameEntity&)> act)
    {
        server.Transcript().Clear();
        // The entity is fetched when the frame runs, and the action is copied into the lambda.
        LinkedProbe().OnFrame([this, act] { act(pAlice->Entity()); });
        EXPECT_TRUE(server.RunTicks(1));
        return server.Transcript().Lines();
    }

    sim::Server server;
    sim::Client* pAlice = nullptr;
};

TEST_F(SimEntityEffects, HealthChangesAreRecordedWithTheNotificationsMadeForThem)
{
    struct Case
    {
        std::function<void(sim::GameEntity&)> act;
        Lines records;
    };
    // The order matters, because each case starts from the health the one before it left: 100, 49,
    // 30, then 40. The count after "notified" is the number of notifications in that frame, none
    // in the second case and two in the third.
    const Case cases[] = {
        {[](sim::GameEntity& e)
         {
             e.NetworkStateChanged();
             e.m_iHealth = 49;
         },
         {R"(health "alice" 100 -> 49 notified=1)"}},
        {[](sim::GameEntity& e) { e.m_iHealth = 30; }, {R"(health "alice" 49 -> 30 notified=0)"}},
        {[](sim::GameEntity& e)
         {
             e.NetworkStateChanged();
             e.NetworkStateChanged();
             e.m_iHealth = 40;
         },
         {R"(health "alice" 30 -> 40 notified=2)"}},
        // A notification without a change, and a change undone within the call.
        {[](sim::GameEntity& e) { e.NetworkStateChanged(); }, {}},
        {[](sim::GameEntity& e)
         {
             // Only the health before and after the call is compared. It starts at 40 and ends at
             // 40, so the 1 in between leaves no record.
             e.m_iHealth = 1;
             e.m_iHealth = 40;
         },
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Frame(c.act), c.records);

    // The server's own change is not the plug-in's.
    pAlice->SetHealth(100);
    // Health went from 40 to 100 outside the plug-in's frame. An action that does nothing must
    // therefore record nothing, which shows that the comparison starts afresh with each call.
    EXPECT_EQ(Frame([](sim::GameEntity&) {}), Lines{});
}

TEST_F(SimEntityEffects, ATeleportIsRecordedAndMovesThePlayer)
{
    // A start away from the target, so that the checks below can only hold if the teleport moved
    // her.
    pAlice->SetOrigin(Vector(1.0f, 1.0f, 1.0f));
    const Vector position(10.0f, -20.5f, 30.0f);
    const QAngle angles(0.0f, 90.0f, 0.0f);
    const Vector velocity(-3000.0f, 2999.0f, 150.0f);
    // The parameters are passed as pointers, and the two string pieces form one record.
    EXPECT_EQ(Frame([&](sim::GameEntity& e) { e.Teleport(&position, &angles, &velocity); }),
              Lines{R"(teleport "alice" position=(10 -20.5 30) angles=(0 90 0) )"
                    R"(velocity=(-3000 2999 150))"});
    // Both ways of asking for the place must agree after the move.
    EXPECT_EQ(pAlice->GetCollisionOrigin(), position);
    EXPECT_EQ(pAlice->GetAbsOrigin(), position);

    // A null pointer means that this part stays as it is. It is recorded as "none", and the
    // position from the first teleport still holds afterwards.
    EXPECT_EQ(Frame([&](sim::GameEntity& e) { e.Teleport(nullptr, nullptr, &velocity); }),
              Lines{R"(teleport "alice" position=none angles=none velocity=(-3000 2999 150))"});
    EXPECT_EQ(pAlice->GetCollisionOrigin(), position);
    EXPECT_EQ(pAlice->Entity().m_velocity, velocity);
}
} // namespace
