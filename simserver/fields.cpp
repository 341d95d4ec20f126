/*
 * Turns values into the fixed spellings used in transcript records. The vector forms build on
 * FloatText, and the list forms write "none" when there is nothing to show, so a field is never
 * blank.
 */
#include "fields.h"

#include <charconv>

#include "engine/irecipientfilter.h"

namespace sim
{

std::string FloatText(float value)
{
    // The shortest form of a float fits well within 32 characters, so the error code is not
    // tested. to_chars writes no terminator, hence the string is built up to result.ptr.
    char text[32];
    std::to_chars_result result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

std::string VectorText(const Vector& v)
{
    return '(' + FloatText(v.x) + ' ' + FloatText(v.y) + ' ' + FloatText(v.z) + ')';
}

std::string VectorText(const QAngle& angles)
{
    return VectorText(Vector(angles.x, angles.y, angles.z));
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

std::vector<int> RecipientsOf(const IRecipientFilter* pFilter)
{
    std::vector<int> recipients;
    if (!pFilter)
        return recipients;
    const int count = pFilter->GetRecipientCount();
    for (int slot = 0; slot < count; ++slot)
        recipients.push_back(pFilter->GetRecipientIndex(slot));
    return recipients;
}

std::string RecipientsText(const std::vector<int>& recipients)
{
    if (recipients.empty())
        return "none";
    std::string text;
    for (int index : recipients)
    {
        if (!text.empty())
            text += ',';
        text += std::to_string(index);
    }
    return text;
}

std::string HexText(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        return "none";
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes)
    {
        // The high half of the byte comes first: 0x2f gives index 2 and then 15, written "2f".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

} // namespace sim
