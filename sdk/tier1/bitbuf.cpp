/*
 * Packs numbers and strings into a caller's buffer bit by bit, and unpacks them again. The wider
 * calls end in WriteOneBit or ReadOneBit, which advance m_iCurBit, so a reader must ask for the
 * same widths in the order they were written. Running past the end sets m_bOverflow instead of
 * touching memory outside the buffer.
 */
#include "tier1/bitbuf.h"

#include <string.h>

bf_write::bf_write(void* pData, int nBytes)
    : m_pData(static_cast<unsigned char*>(pData)), m_nDataBits(nBytes * 8), m_iCurBit(0),
      m_bOverflow(false)
{
}

void bf_write::WriteOneBit(int nValue)
{
    if (m_iCurBit >= m_nDataBits)
    {
        m_bOverflow = true;
        return;
    }
    // Bits fill each byte from the lowest up: position 10 is bit 2 of byte 1.
    unsigned char mask = static_cast<unsigned char>(1u << (m_iCurBit & 7));
    // Zeros are written too, so the buffer need not be cleared beforehand.
    if (nValue)
        m_pData[m_iCurBit >> 3] |= mask;
    else
        m_pData[m_iCurBit >> 3] &= static_cast<unsigned char>(~mask);
    ++m_iCurBit;
}

void bf_write::WriteUBitLong(uint32_t data, int numbits)
{
    // Checked for the whole field first, so a value that does not fit leaves no partial bits
    // behind.
    if (m_iCurBit + numbits > m_nDataBits)
    {
        m_bOverflow = true;
        return;
    }
    for (int i = 0; i < numbits; ++i)
        WriteOneBit(static_cast<int>((data >> i) & 1u));
}

void bf_write::WriteByte(int val)
{
    WriteUBitLong(static_cast<uint32_t>(val) & 0xFFu, 8);
}

void bf_write::WriteFloat(float val)
{
    uint32_t bits;
    memcpy(&bits, &val, sizeof(bits));
    WriteUBitLong(bits, 32);
}

void bf_write::WriteString(const char* pStr)
{
    do
    {
        WriteByte(static_cast<unsigned char>(*pStr));
    } while (*pStr++);
}

bf_read::bf_read(const void* pData, int nBytes)
    : m_pData(static_cast<const unsigned char*>(pData)), m_nDataBits(nBytes * 8), m_iCurBit(0),
      m_bOverflow(false)
{
}

int bf_read::ReadOneBit()
{
    if (m_iCurBit >= m_nDataBits)
    {
        m_bOverflow = true;
        return 0;
    }
    int bit = (m_pData[m_iCurBit >> 3] >> (m_iCurBit & 7)) & 1;
    ++m_iCurBit;
    return bit;
}

uint32_t bf_read::ReadUBitLong(int numbits)
{
    if (m_iCurBit + numbits > m_nDataBits)
    {
        m_bOverflow = true;
        // Skipping to the end keeps a later, narrower read from succeeding on the leftover bits.
        m_iCurBit = m_nDataBits;
        return 0;
    }
    uint32_t data = 0;
    for (int i = 0; i < numbits; ++i)
        data |= static_cast<uint32_t>(ReadOneBit()) << i;
    return data;
}

int bf_read::ReadByte()
{
    return static_cast<int>(ReadUBitLong(8));
}

float bf_read::ReadFloat()
{
    uint32_t bits = ReadUBitLong(32);
    float val;
    memcpy(&val, &bits, sizeof(val));
    return val;
}

bool bf_read::ReadString(char* pStr, int maxLen)
{
    int length = 0;
    bool fits = true;
    for (;;)
    {
        int c = ReadByte();
        if (m_bOverflow)
            fits = false;
        // A failed ReadByte also returns 0, so only the flag tells a missing terminator from a
        // real one.
        if (m_bOverflow || c == 0)
            break;
        // Characters that do not fit are still read, which leaves the position after the
        // terminator for the next field.
        if (length < maxLen - 1)
            pStr[length++] = static_cast<char>(c);
        else
            fits = false;
    }
    if (maxLen > 0)
        pStr[length] = '\0';
    return fits;
}
