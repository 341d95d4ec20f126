// Writes and reads marker files, so that each deliverable can check the
// files of the other.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "mapdata.h"

namespace
{
// Bit patterns of the fixed markers: NaNs with payloads and signs,
// infinities, both zeros, denormals, the float limits and ordinary values.
const uint32_t kFixedMarkers[][3] = {
    {0x3f800000, 0x40000000, 0x40400000}, // 1, 2, 3
    {0xc49a5000, 0x3e800000, 0x42c80000}, // -1234.5, 0.25, 100
    {0x7fc00000, 0x7f800001, 0xffc12345}, // quiet, signalling and negative NaN
    {0x7f800000, 0xff800000, 0x80000000}, // infinities and negative zero
    {0x00000000, 0x00000001, 0x807fffff}, // zero and denormals
    {0x7f7fffff, 0x00800000, 0xff7fffff}, // the largest and the smallest normal
};

const char kUsage[] = "usage: markerfile_tool write DIR MAP\n"
                      "       markerfile_tool copy FROM_DIR TO_DIR MAP\n"
                      "       markerfile_tool print DIR MAP\n"
                      "Each DIR ends in the path separator.\n";

Vector FromBits(const uint32_t (&bits)[3])
{
    Vector v;
    memcpy(&v.x, &bits[0], sizeof(v.x));
    memcpy(&v.y, &bits[1], sizeof(v.y));
    memcpy(&v.z, &bits[2], sizeof(v.z));
    return v;
}

unsigned long BitsOf(const vec_t& value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}

bool WriteFixed(const char* dir, const char* map)
{
    CMapData store;
    for (const auto& bits : kFixedMarkers)
        store.AddVector(FromBits(bits));
    return store.Write(dir, map);
}

bool Copy(const char* fromDir, const char* toDir, const char* map)
{
    CMapData store;
    return store.Read(fromDir, map) && store.Write(toDir, map);
}

bool Print(const char* dir, const char* map)
{
    CMapData store;
    if (!store.Read(dir, map))
        return false;
    printf("version %d, %d markers\n", store.GetVersion(), store.GetVectorCount());
    for (int i = 0; i < store.GetVectorCount(); ++i)
    {
        Vector v = store.GetVector(i);
        printf("%08lx %08lx %08lx\n", BitsOf(v.x), BitsOf(v.y), BitsOf(v.z));
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    bool done;
    if (argc == 4 && strcmp(argv[1], "write") == 0)
        done = WriteFixed(argv[2], argv[3]);
    else if (argc == 5 && strcmp(argv[1], "copy") == 0)
        done = Copy(argv[2], argv[3], argv[4]);
    else if (argc == 4 && strcmp(argv[1], "print") == 0)
        done = Print(argv[2], argv[3]);
    else
    {
        fputs(kUsage, stderr);
        return 2;
    }
    if (!done)
        fprintf(stderr, "markerfile_tool %s: failed for the map %s\n", argv[1], argv[argc - 1]);
    return done ? 0 : 1;
}
