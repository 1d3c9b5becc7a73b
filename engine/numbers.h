#pragma once
// Numbers in scripts, MediaInfo answers, cbFPS and files always use "." whatever the locale.
#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// Whole text must be the number (no blanks); otherwise ConversionError.
double ParseDouble(std::string_view text);
std::int32_t ParseInt32(std::string_view text);

std::string FormatFixed3(double value);     // "0.000": 29.97 -> "29.970"
std::string FormatGeneral15(double value);  // at most 15 significant digits, no trailing zeros
std::string FormatShortest(double value);   // shortest round-trip form

}  // namespace orvane
