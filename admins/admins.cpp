/*
 * Keeps ID strings in a list and answers membership questions by walking it from the front. Read
 * adds to whatever the list already holds, so replacing the entries takes a Clear first.
 */
#include "admins.h"

#include <fstream>

#include "tier0/platform.h"
#include "vstdlib/strtools.h"

namespace
{
const int kPathBufferSize = 260;
const int kLineBufferSize = 256;
} // namespace

CSteamId::CSteamId()
{
    m_szSteamId[0] = '\0';
}

CSteamId::CSteamId(const char* id)
{
    setSteamId(id);
}

const char* CSteamId::getSteamId() const
{
    return m_szSteamId;
}

void CSteamId::setSteamId(const char* id)
{
    // Q_strncpy ends the copy with a NUL, so a 40-byte id is stored as its first 31 bytes.
    Q_strncpy(m_szSteamId, id, sizeof(m_szSteamId));
}

CAdmins::CAdmins()
{
    Clear();
}

void CAdmins::Clear()
{
    m_Admins = CUtlVector<CSteamId>();
}

int CAdmins::GetAdminCount() const
{
    return m_Admins.Count();
}

bool CAdmins::IsAdmin(const char* id) const
{
    for (int i = 0; i < GetAdminCount(); ++i)
    {
        // Stored entries have at most 31 bytes, so a longer id matches nothing, not even the entry
        // cut from the same text.
        if (Plat_stricmp(id, m_Admins[i].getSteamId()) == 0)
            return true;
    }
    return false;
}

bool CAdmins::Read(const char* dir, const char* file)
{
    char path[kPathBufferSize];
    Q_strncpy(path, dir, sizeof(path));
    // The size is that of the whole buffer, not of the space left: dir and file together are cut
    // to 259 characters.
    Q_strncat(path, file, sizeof(path), COPY_ALL_CHARACTERS);

    std::ifstream in(path);
    if (!in.is_open())
        return false;
    // getline stops at a line feed or after 255 bytes; in the latter case the
    // stream fails and the next peek ends the reading.
    char line[kLineBufferSize];
    while (in.peek() != std::ifstream::traits_type::eof())
    {
        in.getline(line, sizeof(line));
        if (line[0] != '\0' && line[0] != '#')
            m_Admins.AddToTail(CSteamId(line));
    }
    return true;
}
