// The engine's game-event manager: subscriptions of listeners to events by
// name, and events fired to them.
#pragma once

#include <string>
#include <vector>

#include "engine/igameevents.h"
#include "transcript.h"

namespace sim
{

class GameEvent final : public IGameEvent
{
public:
    explicit GameEvent(std::string name) : m_name(std::move(name)) {}
    const char* GetName() const override { return m_name.c_str(); }

private:
    std::string m_name;
};

class GameEventManager final : public IGameEventManager2
{
public:
    explicit GameEventManager(Transcript& transcript) : m_transcript(transcript) {}
    GameEventManager(const GameEventManager&) = delete;
    GameEventManager& operator=(const GameEventManager&) = delete;

    // Records `event listen "<name>" server=<true|false>` and keeps the
    // subscription, once for each listener and name; every event is known.
    // A null listener is recorded but not kept.
    bool AddListener(IGameEventListener2* listener, const char* name, bool bServerSide) override;
    // Records `event remove` and withdraws the listener from every event.
    void RemoveListener(IGameEventListener2* listener) override;

    // Records `event fire "<name>" listeners=<n>` and hands the event to each
    // listener subscribed to that name, in the order they subscribed.
    void Fire(const std::string& name);

    // The listeners subscribed to that name, in order.
    std::vector<IGameEventListener2*> ListenersOf(const std::string& name) const;

    // Drops every subscription, recording `event forgotten subscriptions=<n>`
    // when there were any: their listeners are going away with their module.
    void ForgetAll();

private:
    struct Subscription
    {
        IGameEventListener2* listener;
        std::string name;
    };

    Transcript& m_transcript;
    std::vector<Subscription> m_subscriptions;
};

} // namespace sim
