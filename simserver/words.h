// Splitting a command line into words, and reading numbers from them.
#pragma once

#include <cstdint>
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

// The whole word as a decimal whole number ("-12"; no blanks, no "+"), or
// a decimal number ("0.5", "-3e2", "nan", "inf"). False when the word is
// anything else or out of range.
bool ReadWhole(const std::string& word, int64_t& value);
bool ReadWhole(const std::string& word, int& value);
bool ReadNumber(const std::string& word, double& value);
bool ReadNumber(const std::string& word, float& value);

} // namespace sim
