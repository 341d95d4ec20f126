#include "words.h"

namespace sim
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}
} // namespace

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

} // namespace sim
