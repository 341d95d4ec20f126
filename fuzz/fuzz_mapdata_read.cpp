// Arbitrary bytes as a marker file: Read answers true and takes exactly the
// whole fields the bytes hold, never more markers than the count allows.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "fuzz_support.h"
#include "mapdata.h"

namespace
{
const size_t kFieldSize = 4;
const size_t kHeaderSize = 2 * kFieldSize;
const size_t kRecordSize = 3 * kFieldSize;

uint32_t FieldAt(const uint8_t* data, size_t offset)
{
    uint32_t value = 0;
    // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513.
    for (size_t i = 0; i < kFieldSize; ++i)
        value |= static_cast<uint32_t>(data[offset + i]) << (8 * i);
    return value;
}

// Comparing bits instead of floats lets a NaN match itself and tells -0 from +0.
uint32_t BitsOf(const vec_t& value)
{
    uint32_t bits;
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMapData store;
    Require(store.Read(PutInput("fuzz.vekdat", data, size), "fuzz"));

    int32_t version = size >= kFieldSize ? static_cast<int32_t>(FieldAt(data, 0)) : 0;
    // An input of 4 to 7 bytes has a version but no whole count, which must leave the store empty.
    int32_t count = size >= kHeaderSize ? static_cast<int32_t>(FieldAt(data, kFieldSize)) : 0;
    size_t records = size >= kHeaderSize ? (size - kHeaderSize) / kRecordSize : 0;
    // With 35 bytes and a count of 5, (35 - 8) / 12 = 2 whole records are present, so 2 markers
    // are expected; a negative count expects none.
    size_t expected = count > 0 ? std::min(static_cast<size_t>(count), records) : 0;
    Require(store.GetVersion() == version);
    Require(static_cast<size_t>(store.GetVectorCount()) == expected);
    // Equal records must all come back in file order, since Read does not drop duplicates as
    // AddVector does.
    for (size_t k = 0; k < expected; ++k)
    {
        Vector v = store.GetVector(static_cast<int>(k));
        size_t offset = kHeaderSize + k * kRecordSize;
        Require(BitsOf(v.x) == FieldAt(data, offset));
        Require(BitsOf(v.y) == FieldAt(data, offset + kFieldSize));
        Require(BitsOf(v.z) == FieldAt(data, offset + 2 * kFieldSize));
    }
    return 0;
}
