// Game events: the game fires them by name to the listeners subscribed.
#pragma once

#define INTERFACEVERSION_GAMEEVENTSMANAGER2 "GAMEEVENTSMANAGER002"

class IGameEvent
{
public:
    virtual ~IGameEvent() = default;
    virtual const char* GetName() const = 0;
};

class IGameEventListener2
{
public:
    virtual ~IGameEventListener2() = default;
    virtual void FireGameEvent(IGameEvent* event) = 0;
};

class IGameEventManager2
{
public:
    // Subscribes the listener to the event; bServerSide says it runs in the
    // server. False when the event is unknown.
    virtual bool AddListener(IGameEventListener2* listener, const char* name, bool bServerSide) = 0;
    // Withdraws the listener from every event.
    virtual void RemoveListener(IGameEventListener2* listener) = 0;

protected:
    ~IGameEventManager2() = default;
};
