// The list of clients a user message or a sound goes to.
#pragma once

class IRecipientFilter
{
public:
    virtual ~IRecipientFilter() = default;

    virtual bool IsReliable() const = 0;
    virtual bool IsInitMessage() const = 0;

    virtual int GetRecipientCount() const = 0;
    // The client index at that position of the list.
    virtual int GetRecipientIndex(int slot) const = 0;
};
