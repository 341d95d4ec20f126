// Splitting a command line into words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim
{

// Blanks (spaces and tabs) separate words; a word in double quotes may hold
// blanks and may be empty. A quote must start a word and its closing quote
// must end it. False, with error saying what is wrong, otherwise.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error);

// The words from the first one on, joined by single blanks.
std::string JoinWords(const std::vector<std::string>& words, size_t first = 0);

} // namespace sim
