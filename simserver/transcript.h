// The ordered record of everything the simulated server saw happen.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sim
{

// The text in double quotes, C-escaped so that it stays on one line and reads
// the same on every build.
std::string Quoted(std::string_view text);

// The text C-escaped without quotes, for names that stand bare in a record.
std::string Escaped(std::string_view text);

// For error messages: Quoted, with a text longer than kExcerptBytes cut
// there and followed by "...".
const size_t kExcerptBytes = 128;
std::string Excerpt(std::string_view text);

class Transcript
{
public:
    // Appends the record "<kind> <fields>" (just "<kind>" when fields is empty).
    void Add(std::string_view kind, std::string_view fields = {});

    const std::vector<std::string>& Lines() const { return m_lines; }
    // Every record followed by a line end.
    std::string Text() const;
    void Clear() { m_lines.clear(); }

    // Each record is also written to this stream as it is added; null stops it.
    void SetEcho(std::ostream* pEcho) { m_pEcho = pEcho; }

private:
    std::vector<std::string> m_lines;
    std::ostream* m_pEcho = nullptr;
};

} // namespace sim
