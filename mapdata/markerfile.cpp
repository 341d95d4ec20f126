// The marker file: a little-endian 32-bit version (always 1 when written), a
// 32-bit count N, then N records of x, y and z as 32-bit float bit patterns.
#include "mapdata.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "vstdlib/strtools.h"

namespace
{
// At most 259 characters of the directory, then the map name and the
// extension, cut to 292 characters in all.
const int kDirectoryBufferSize = 260;
const size_t kPathBufferSize = 293;
const char kExtension[] = ".vekdat";
const char kTemporarySuffix[] = ".tmp";
const uint32_t kFileVersion = 1;

const size_t kFieldSize = 4;
typedef unsigned char Field[kFieldSize];
typedef unsigned char Record[3 * kFieldSize];
static_assert(sizeof(Vector) == sizeof(Record), "a marker is stored as its record");

void BuildMarkerPath(char (&path)[kPathBufferSize], const char* dir, const char* map,
                     int mapNameLen)
{
    Q_strncpy(path, dir, kDirectoryBufferSize);
    Q_strncat(path, map, sizeof(path), mapNameLen);
    Q_strncat(path, kExtension, sizeof(path), COPY_ALL_CHARACTERS);
}

void EncodeField(uint32_t value, unsigned char* bytes)
{
    for (size_t i = 0; i < kFieldSize; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t DecodeField(const unsigned char* bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < kFieldSize; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

// Floats travel as bit patterns by reference, never as values in registers,
// so that no NaN payload is touched.
void EncodeFloat(const vec_t& value, unsigned char* bytes)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    EncodeField(bits, bytes);
}

void DecodeFloat(const unsigned char* bytes, vec_t& value)
{
    uint32_t bits = DecodeField(bytes);
    memcpy(&value, &bits, sizeof(value));
}

// The whole file's bytes, written with one call.
std::vector<unsigned char> EncodeFile(const CUtlVector<Vector>& markers)
{
    std::vector<unsigned char> bytes(2 * kFieldSize +
                                     static_cast<size_t>(markers.Count()) * sizeof(Record));
    unsigned char* pOut = bytes.data();
    EncodeField(kFileVersion, pOut);
    EncodeField(static_cast<uint32_t>(markers.Count()), pOut + kFieldSize);
    pOut += 2 * kFieldSize;
    for (int k = 0; k < markers.Count(); ++k, pOut += sizeof(Record))
    {
        EncodeFloat(markers[k].x, pOut);
        EncodeFloat(markers[k].y, pOut + kFieldSize);
        EncodeFloat(markers[k].z, pOut + 2 * kFieldSize);
    }
    return bytes;
}

template <size_t N> bool ReadWhole(std::istream& in, unsigned char (&bytes)[N])
{
    in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(N));
    return in.gcount() == static_cast<std::streamsize>(N);
}

// The bytes between the read position and the end of the file.
size_t RemainingBytes(std::istream& in)
{
    const std::streampos here = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    return here >= 0 && end > here ? static_cast<size_t>(end - here) : 0;
}

Vector DecodeRecord(const unsigned char* record)
{
    Vector v;
    DecodeFloat(record, v.x);
    DecodeFloat(record + kFieldSize, v.y);
    DecodeFloat(record + 2 * kFieldSize, v.z);
    return v;
}

// A marker file that exists but may not be written refuses the save, as it
// would if it were written in place.
bool MayReplace(const char* path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return !error;
    std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
    return probe.is_open();
}
} // namespace

// The file is written under a temporary name in the same folder and then
// renamed over the old one, so that a failed save leaves the old file whole.
bool CMapData::Write(const char* dir, const char* map)
{
    char path[kPathBufferSize];
    BuildMarkerPath(path, dir, map, static_cast<int>(strlen(map)));
    if (!MayReplace(path))
        return false;

    std::string temporaryPath = std::string(path) + kTemporarySuffix;
    std::ofstream out(temporaryPath, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return false;
    const std::vector<unsigned char> bytes = EncodeFile(m_Vectors);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();

    bool saved = out.good();
    if (saved)
    {
        std::error_code error;
        std::filesystem::rename(temporaryPath, path, error);
        saved = !error;
    }
    if (!saved)
        remove(temporaryPath.c_str());
    return saved;
}

// Reading stops at the first field the file does not hold whole.
bool CMapData::Read(const char* dir, const char* map)
{
    m_iMapNameLen = static_cast<int32_t>(strlen(map));
    char path[kPathBufferSize];
    BuildMarkerPath(path, dir, map, m_iMapNameLen);
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return false;

    Field field;
    if (!ReadWhole(in, field))
        return true;
    m_iVersion = static_cast<int32_t>(DecodeField(field));
    int32_t count = ReadWhole(in, field) ? static_cast<int32_t>(DecodeField(field)) : 0;

    // The records go straight into the list's own storage, sized once for
    // the whole records the file holds, whatever count it claims, and are
    // decoded where they lie: on a little-endian host that is no work.
    const size_t claimed = count > 0 ? static_cast<size_t>(count) : 0;
    const int present = static_cast<int>(std::min(claimed, RemainingBytes(in) / sizeof(Record)));
    const int first = m_Vectors.Count();
    m_Vectors.SetCountUninitialized(first + present);
    Vector* const markers = m_Vectors.Base() + first;
    unsigned char* const records = reinterpret_cast<unsigned char*>(markers);
    in.read(reinterpret_cast<char*>(records),
            static_cast<std::streamsize>(static_cast<size_t>(present) * sizeof(Record)));
    const int whole = static_cast<int>(static_cast<size_t>(in.gcount()) / sizeof(Record));
    for (int k = 0; k < whole; ++k)
        markers[k] = DecodeRecord(records + static_cast<size_t>(k) * sizeof(Record));
    // Records the read did not deliver (the file shrank meanwhile) are dropped.
    m_Vectors.SetCountUninitialized(first + whole);
    return true;
}
