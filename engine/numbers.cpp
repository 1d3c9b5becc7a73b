/*
 * Turns text into numbers and back with from_chars and to_chars, which ignore the locale; two
 * templates hold the shared work and turn every failure into ConversionError.
 */
#include "engine/numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "platform/errors.h"

namespace orvane {
namespace {

template <typename T, typename... Options>
T Parse(std::string_view text, const char* what, Options... options) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, options...);
  // Leftover text is tested before the range, so "1e999x" is not valid while "1e999" is out of
  // range. ParseInt32 refuses "25.0", as reading stops at the point.
  if (text.empty() || ec == std::errc::invalid_argument || ptr != end)
    throw ConversionError("'" + std::string(text) + "' is not a valid " + what);
  if (ec == std::errc::result_out_of_range)
    throw ConversionError("'" + std::string(text) + "' is out of range for " + what);
  return value;
}

template <typename... Options>
std::string Format(double value, Options... options) {
  // The longest needs a sign, 309 digits, the point and 3 decimals: 314 characters.
  char buffer[400];  // fixed form of the largest double fits
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, options...);
  if (ec != std::errc()) throw ConversionError("Number cannot be written");
  return std::string(buffer, ptr);
}

}  // namespace

double ParseDouble(std::string_view text) {
  double value = Parse<double>(text, "number", std::chars_format::general);
  // from_chars accepts "inf" and "nan"; no field of ours means either.
  if (!std::isfinite(value)) throw ConversionError("'" + std::string(text) + "' is not a valid number");
  return value;
}

std::int32_t ParseInt32(std::string_view text) { return Parse<std::int32_t>(text, "integer", 10); }

std::string FormatFixed3(double value) { return Format(value, std::chars_format::fixed, 3); }

// Rounding noise goes: 0.1 + 0.2 gives "0.3". From 1e15 on the form has an exponent, "1e+15".
std::string FormatGeneral15(double value) { return Format(value, std::chars_format::general, 15); }

std::string FormatShortest(double value) { return Format(value); }

}  // namespace orvane
