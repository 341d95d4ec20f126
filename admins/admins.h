// The admins' network IDs, read from the admin file.
#pragma once

#include "tier1/utlvector.h"

// One network ID of at most 31 bytes.
class CSteamId
{
public:
    CSteamId();
    // Keeps the first 31 bytes of id.
    explicit CSteamId(const char* id);

    const char* getSteamId() const;
    void setSteamId(const char* id);

private:
    char m_szSteamId[32];
};

class CAdmins
{
public:
    CAdmins();

    void Clear();
    int GetAdminCount() const;

    // Case-insensitive comparison of the whole string with each entry.
    bool IsAdmin(const char* id) const;

    // Appends the entries of the admin file dir + file, read in text mode:
    // one entry per line, cut to 31 bytes and not trimmed; lines that are
    // empty or start with '#' are skipped, and a line of more than 255 bytes
    // ends the reading. False only when the file cannot be opened.
    bool Read(const char* dir, const char* file);

private:
    CUtlVector<CSteamId> m_Admins;
};
