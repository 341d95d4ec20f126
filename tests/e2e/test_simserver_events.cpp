// Game events: subscriptions by name, withdrawal from every event, and
// events fired to the listeners subscribed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/igameevents.h"
#include "server.h"

namespace
{
using Lines = std::vector<std::string>;

// Each call appends one "name event" line to a list that several listeners can share, so a single
// comparison checks both who heard an event and in which order. The optional hook runs after the
// line is written, which lets a test change subscriptions in the middle of a delivery.
class NamedListener final : public IGameEventListener2
{
public:
    NamedListener(const char* name, Lines& heard) : m_name(name), m_heard(heard) {}
    void FireGameEvent(IGameEvent* event) override
    {
        m_heard.push_back(m_name + " " + event->GetName());
        // Calling an empty std::function throws, and most tests leave the hook unset.
        if (onEvent)
            onEvent();
    }
    std::function<void()> onEvent;

private:
    std::string m_name;
    Lines& m_heard;
};

class SimGameEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        // The factory takes no server argument: it answers from the live sim::Server, which the
        // fixture's member has already constructed when SetUp runs.
        events = static_cast<IGameEventManager2*>(
            sim::EngineFactory(INTERFACEVERSION_GAMEEVENTSMANAGER2, nullptr));
        ASSERT_NE(events, nullptr);
    }

    sim::Server server;
    IGameEventManager2* events = nullptr;
    // Must stay declared above the two listeners, because they bind a reference to it when they
    // are constructed.
    Lines heard;
    NamedListener a{"a", heard};
    NamedListener b{"b", heard};
};

TEST_F(SimGameEvents, AnEventReachesEachListenerSubscribedToItsNameOnce)
{
    EXPECT_TRUE(events->AddListener(&a, "round_start", true));
    EXPECT_TRUE(events->AddListener(&b, "round_start", false));
    // A repeated subscription succeeds and is recorded again but adds no second delivery: the
    // later fire counts listeners=2, not 3.
    EXPECT_TRUE(events->AddListener(&a, "round_start", true));
    EXPECT_TRUE(events->AddListener(&a, "round_end", true));
    // A null listener is accepted and recorded too, yet it is neither counted nor called.
    EXPECT_TRUE(events->AddListener(nullptr, "round_start", true));
    server.FireEvent("round_start");
    server.FireEvent("round_end");
    // Names match by exact case, so this fire finds no listener and still leaves a record.
    server.FireEvent("Round_Start");

    EXPECT_EQ(heard, (Lines{"a round_start", "b round_start", "a round_end"}));
    EXPECT_EQ(server.Transcript().Lines(), (Lines{
                                               R"(event listen "round_start" server=true)",
                                               R"(event listen "round_start" server=false)",
                                               R"(event listen "round_start" server=true)",
                                               R"(event listen "round_end" server=true)",
                                               R"(event listen "round_start" server=true)",
                                               R"(event fire "round_start" listeners=2)",
                                               R"(event fire "round_end" listeners=1)",
                                               R"(event fire "Round_Start" listeners=0)",
                                           }));
}

TEST_F(SimGameEvents, AWithdrawnListenerHearsNoEventAtAll)
{
    events->AddListener(&a, "round_start", true);
    events->AddListener(&a, "round_end", true);
    events->AddListener(&b, "round_start", true);
    events->RemoveListener(&a);
    // Withdrawing a listener that is no longer subscribed must do no harm.
    events->RemoveListener(&a);
    server.FireEvent("round_start");
    server.FireEvent("round_end");
    EXPECT_EQ(heard, Lines{"b round_start"});
    EXPECT_EQ(server.GameEvents().ListenersOf("round_end").size(), 0u);

    // Subscribing again after the withdrawal works as the first time.
    events->AddListener(&a, "round_end", true);
    server.FireEvent("round_end");
    EXPECT_EQ(heard, (Lines{"b round_start", "a round_end"}));
}

TEST_F(SimGameEvents, AListenerMayWithdrawWhileItHandlesAnEvent)
{
    events->AddListener(&a, "round_start", true);
    events->AddListener(&b, "round_start", true);
    // The first listener leaves while the event is still being delivered. The second must still
    // hear that same event, so removal must not upset the walk over the subscribers; the next fire
    // reaches only the second.
    a.onEvent = [this] { events->RemoveListener(&a); };
    server.FireEvent("round_start");
    server.FireEvent("round_start");
    EXPECT_EQ(heard, (Lines{"a round_start", "b round_start", "b round_start"}));
}
} // namespace
