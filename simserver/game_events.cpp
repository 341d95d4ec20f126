/*
 * Keeps subscriptions as one flat list of listener and event name pairs, in the order they were
 * made. Adding and firing both go through ListenersOf, which picks out the listeners of one name,
 * so firing follows that order.
 */
#include "game_events.h"

#include <algorithm>

#include "fields.h"

namespace sim
{

bool GameEventManager::AddListener(IGameEventListener2* listener, const char* name,
                                   bool bServerSide)
{
    const std::string eventName = name ? name : "";
    m_transcript.Add("event", "listen " + Quoted(eventName) + " server=" + BoolText(bServerSide));
    const std::vector<IGameEventListener2*> listeners = ListenersOf(eventName);
    // A repeated pair is recorded but not stored, otherwise one Fire would call the listener
    // twice. The same listener may still hold other names.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        m_subscriptions.push_back({listener, eventName});
    return true;
}

void GameEventManager::RemoveListener(IGameEventListener2* listener)
{
    m_transcript.Add("event", "remove");
    m_subscriptions.erase(std::remove_if(m_subscriptions.begin(), m_subscriptions.end(),
                                         [listener](const Subscription& subscription)
                                         { return subscription.listener == listener; }),
                          m_subscriptions.end());
}

void GameEventManager::Fire(const std::string& name)
{
    // A listener may subscribe or withdraw while it handles the event.
    const std::vector<IGameEventListener2*> listeners = ListenersOf(name);
    m_transcript.Add("event",
                     "fire " + Quoted(name) + " listeners=" + std::to_string(listeners.size()));
    // The event lives on the stack, so listeners may use the pointer only until Fire returns.
    GameEvent event(name);
    // The loop walks the copy taken above: a listener added meanwhile waits for the next event,
    // and one removed meanwhile is still called this time, so it must stay alive until then.
    for (IGameEventListener2* listener : listeners)
        listener->FireGameEvent(&event);
}

std::vector<IGameEventListener2*> GameEventManager::ListenersOf(const std::string& name) const
{
    std::vector<IGameEventListener2*> listeners;
    for (const Subscription& subscription : m_subscriptions)
    {
        if (subscription.name == name)
            listeners.push_back(subscription.listener);
    }
    return listeners;
}

void GameEventManager::ForgetAll()
{
    if (!m_subscriptions.empty())
        m_transcript.Add("event",
                         "forgotten subscriptions=" + std::to_string(m_subscriptions.size()));
    m_subscriptions.clear();
}

} // namespace sim
