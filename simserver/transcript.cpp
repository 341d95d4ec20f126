/*
 * Builds the text records of a run and keeps them in order, optionally echoing each one to a
 * stream. Escaping turns any bytes into printable ASCII on one line, and the quoting and excerpt
 * helpers build on it. Add stores its arguments as given, so callers must escape free text
 * beforehand.
 */
#include "transcript.h"

#include <cstdio>

namespace sim
{

std::string Escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        default:
            // Bytes above 0x7E fail this test whether char is signed or not, so both kinds of
            // platform write them in hex.
            if (c >= 0x20 && c <= 0x7E)
            {
                out += c;
            }
            else
            {
                char hex[5];
                // Without the cast a negative char would widen to eight digits; byte 0xE9 has to
                // come out as \xE9, which with its terminator fills the buffer exactly.
                std::snprintf(hex, sizeof(hex), "\\x%02X", static_cast<unsigned char>(c));
                out += hex;
            }
        }
    }
    return out;
}

std::string Quoted(std::string_view text)
{
    return '"' + Escaped(text) + '"';
}

std::string Excerpt(std::string_view text)
{
    if (text.size() <= kExcerptBytes)
        return Quoted(text);
    // Cuts before escaping, so the limit counts raw bytes and an escape sequence is never split.
    return Quoted(text.substr(0, kExcerptBytes)) + "...";
}

void Transcript::Add(std::string_view kind, std::string_view fields)
{
    std::string line(kind);
    if (!fields.empty())
    {
        line += ' ';
        line += fields;
    }
    // Must come before the line is moved into the list.
    if (m_pEcho)
        *m_pEcho << line << '\n' << std::flush;
    m_lines.push_back(std::move(line));
}

std::string Transcript::Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace sim
