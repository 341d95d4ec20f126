// The clients one user message or one sound goes to.
#pragma once

#include "engine/irecipientfilter.h"
#include "tier1/utlvector.h"

class IPlayerInfoManager;

class MRecipientFilter : public IRecipientFilter
{
public:
    // Nothing the plug-in sends is reliable.
    bool IsReliable() const override { return false; }
    bool IsInitMessage() const override { return false; }

    int GetRecipientCount() const override { return m_Recipients.Count(); }
    // -1 for a position outside the list.
    int GetRecipientIndex(int slot) const override;

    // Appends the client index unless the list holds it already.
    void AddRecipient(int iPlayer);
    // Replaces the list with every connected human client from index 1 to
    // iMaxClients, ascending; none without a player-info manager.
    void AddAllPlayers(int iMaxClients, IPlayerInfoManager* pPlayerInfoManager);

private:
    CUtlVector<int> m_Recipients;
};
