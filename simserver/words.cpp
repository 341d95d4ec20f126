/*
 * Cuts a command line into words and converts single words to numbers. Both parts are strict: a
 * misplaced quote fails the whole line, and a number must use up its whole word.
 */
#include "words.h"

#include <charconv>

namespace sim
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The end check refuses "12x", though value already holds 12 by then, so callers must not use
// value after a false. The type sets the range: 3000000000 reads as int64_t but fails as int.
template <class Value> bool ReadAll(const std::string& word, Value& value)
{
    const char* pEnd = word.data() + word.size();
    std::from_chars_result result = std::from_chars(word.data(), pEnd, value);
    return !word.empty() && result.ec == std::errc() && result.ptr == pEnd;
}
} // namespace

// On failure, words keeps those split before the error. A backslash does not escape a quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error)
{
    words.clear();
    size_t pos = 0;
    while (pos < line.size())
    {
        if (IsBlank(line[pos]))
        {
            ++pos;
            continue;
        }
        size_t end;
        if (line[pos] == '"')
        {
            end = line.find('"', pos + 1);
            if (end == std::string_view::npos)
            {
                error = "unclosed quote";
                return false;
            }
            // For say "a b" the quotes stand at 4 and 8, so three characters from 5 are taken.
            words.emplace_back(line.substr(pos + 1, end - pos - 1));
            ++end;
            if (end < line.size() && !IsBlank(line[end]))
            {
                error = "text right after a closing quote";
                return false;
            }
        }
        else
        {
            end = pos;
            while (end < line.size() && !IsBlank(line[end]))
            {
                if (line[end] == '"')
                {
                    error = "quote inside a word";
                    return false;
                }
                ++end;
            }
            words.emplace_back(line.substr(pos, end - pos));
        }
        pos = end;
    }
    return true;
}

// Quotes are not put back, so a word holding blanks would split differently next time. A first
// past the end gives an empty text.
std::string JoinWords(const std::vector<std::string>& words, size_t first)
{
    std::string text;
    for (size_t i = first; i < words.size(); ++i)
    {
        if (i != first)
            text += ' ';
        text += words[i];
    }
    return text;
}

bool ReadWhole(const std::string& word, int64_t& value)
{
    return ReadAll(word, value);
}

bool ReadWhole(const std::string& word, int& value)
{
    return ReadAll(word, value);
}

bool ReadNumber(const std::string& word, double& value)
{
    return ReadAll(word, value);
}

bool ReadNumber(const std::string& word, float& value)
{
    return ReadAll(word, value);
}

} // namespace sim
