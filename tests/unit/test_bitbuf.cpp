/*
 * Writes values into a bit buffer and reads them back in the same order, since the stream holds no
 * types or positions of its own. Further tests fix the exact bit layout and what the writer and
 * reader do when the buffer ends too early.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tier1/bitbuf.h"

namespace
{
TEST(BitBuffer, WhatIsWrittenReadsBack)
{
    unsigned char data[64];
    bf_write writer(data, sizeof(data));
    writer.WriteByte(0);
    writer.WriteString("50% off\n");
    // From here on the values no longer start at a byte boundary.
    writer.WriteOneBit(1);
    writer.WriteFloat(80.0f);
    writer.WriteFloat(-0.0f);
    writer.WriteFloat(std::numeric_limits<float>::infinity());
    writer.WriteUBitLong(0x5A5u, 11);
    ASSERT_FALSE(writer.IsOverflowed());

    // The reader gets just the bytes used. The values take 188 bits, so the count must round up to
    // 24 bytes or the last read would overflow.
    bf_read reader(data, writer.GetNumBytesWritten());
    char text[32];
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_TRUE(reader.ReadString(text, sizeof(text)));
    EXPECT_STREQ(text, "50% off\n");
    EXPECT_EQ(reader.ReadOneBit(), 1);
    EXPECT_EQ(reader.ReadFloat(), 80.0f);
    float negativeZero = reader.ReadFloat();
    // Negative zero compares equal to zero, so its sign needs a check of its own.
    EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
    EXPECT_EQ(reader.ReadFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reader.ReadUBitLong(11), 0x5A5u);
    EXPECT_FALSE(reader.IsOverflowed());
}

TEST(BitBuffer, BytesAreLittleEndianLeastSignificantBitFirst)
{
    unsigned char data[5] = {};
    bf_write writer(data, sizeof(data));
    writer.WriteOneBit(1);
    writer.WriteFloat(1.0f); // 0x3F800000, shifted up by the one bit
    // 0x3F800000 shifted up by one is 0x7F000000, and the first bit makes it 0x7F000001, lowest
    // byte first. The fifth byte takes the float's sign bit, 0.
    const unsigned char expected[5] = {0x01, 0x00, 0x00, 0x7F, 0x00};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(data[i], expected[i]) << "byte " << i;
}

TEST(BitBuffer, OverflowIsFlaggedNotWrittenPast)
{
    unsigned char data[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    // The writer is told of two bytes; the other two are guards. "abc" needs four with its
    // terminator.
    bf_write writer(data, 2);
    writer.WriteString("abc");
    EXPECT_TRUE(writer.IsOverflowed());
    EXPECT_EQ(data[2], 0xEE);

    bf_read reader(data, 2);
    char text[8];
    EXPECT_FALSE(reader.ReadString(text, sizeof(text)));
    // Both bytes are delivered and terminated although no terminator was found.
    EXPECT_STREQ(text, "ab");
    EXPECT_TRUE(reader.IsOverflowed());
    EXPECT_EQ(reader.ReadByte(), 0);
}
} // namespace
