// Bit buffers for user-message bodies: bits go least significant first,
// floats as their IEEE bit pattern, strings with their terminating NUL.
#pragma once

#include <stdint.h>

class bf_write
{
public:
    bf_write(void* pData, int nBytes);

    void WriteOneBit(int nValue);
    void WriteUBitLong(uint32_t data, int numbits);
    void WriteByte(int val);
    void WriteFloat(float val);
    void WriteString(const char* pStr);

    int GetNumBytesWritten() const { return (m_iCurBit + 7) >> 3; }
    // Set once a write did not fit; the writes after it are dropped.
    bool IsOverflowed() const { return m_bOverflow; }

private:
    unsigned char* m_pData;
    int m_nDataBits;
    int m_iCurBit;
    bool m_bOverflow;
};

class bf_read
{
public:
    bf_read(const void* pData, int nBytes);

    int ReadOneBit();
    uint32_t ReadUBitLong(int numbits);
    int ReadByte();
    float ReadFloat();
    // Reads up to and including the NUL into pStr (cut to maxLen - 1 bytes
    // and terminated); false when the buffer ended first or the text was cut.
    bool ReadString(char* pStr, int maxLen);

    // Set once a read ran past the end; such reads give 0.
    bool IsOverflowed() const { return m_bOverflow; }

private:
    const unsigned char* m_pData;
    int m_nDataBits;
    int m_iCurBit;
    bool m_bOverflow;
};
