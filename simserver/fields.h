// How numbers, positions, recipient lists and bytes are written in the
// transcript's records, the same on every build.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mathlib/vector.h"

class IRecipientFilter;

namespace sim
{

// The shortest text that reads back as the same float ("0.6", "80", "-0",
// "nan", "inf").
std::string FloatText(float value);

// "(x y z)", each as FloatText.
std::string VectorText(const Vector& v);
std::string VectorText(const QAngle& angles);

// VectorText, or "none" when not given.
template <class Value> std::string OptionalText(const std::optional<Value>& value)
{
    return value ? VectorText(*value) : "none";
}

// "true" or "false".
const char* BoolText(bool value);

// The client indices the filter lists, in its order; none for a null filter.
std::vector<int> RecipientsOf(const IRecipientFilter* pFilter);

// "1,3", or "none" for an empty list.
std::string RecipientsText(const std::vector<int>& recipients);

// Two lowercase hex digits a byte, "none" for no bytes.
std::string HexText(const std::vector<unsigned char>& bytes);

} // namespace sim
