/*
 * Reads the window's size, state and column widths from Config.ini and turns them back into
 * entries to be written. Width and height are judged as a pair and the columns as a whole, so one
 * bad number drops its group and leaves the defaults of WindowPlace. Writing checks nothing; the
 * limits apply at the next reading.
 */
#include "shell/logic/window_place.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace orvane::shell {

namespace {

constexpr std::string_view kSection = "Window";
constexpr int kLargest = 10000;
// What every close wrote while the columns were wider than the list: not a user's choice.
constexpr int kFormerColumns[] = {150, 50, 70, 66, 74, 90};

bool ReadNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "60x" is caught by at == end; a
  // number too large for int comes back as an error.
  return error == std::errc() && at == end && value >= 0 && value <= kLargest;
}

std::vector<int> ReadColumns(std::string_view text, size_t count) {
  std::vector<int> widths;
  // With "<=" a comma at the end leaves one more, empty piece, which ReadNumber refuses: "90,"
  // gives no columns at all. An empty text ends the same way.
  for (size_t start = 0; start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    int width = 0;
    if (!ReadNumber(text.substr(start, comma - start), width)) return {};
    widths.push_back(width);
    start = comma + 1;
  }
  if (std::equal(widths.begin(), widths.end(), std::begin(kFormerColumns), std::end(kFormerColumns))) return {};
  return widths.size() == count ? widths : std::vector<int>();
}

}  // namespace

WindowPlace ReadWindowPlace(const IniFile& config, int designWidth, int designHeight, size_t columns) {
  WindowPlace place;
  const int width = config.ReadInteger(kSection, "Width", 0), height = config.ReadInteger(kSection, "Height", 0);
  if (width >= designWidth && width <= kLargest && height >= designHeight && height <= kLargest) {
    place.Width = width;
    place.Height = height;
  }
  place.Maximized = config.ReadBool(kSection, "Maximized", false);
  place.Columns = ReadColumns(config.ReadString(kSection, "Columns", ""), columns);
  return place;
}

std::vector<IniEntry> WindowPlaceEntries(const WindowPlace& place) {
  std::string columns;
  for (int width : place.Columns) columns += (columns.empty() ? "" : ",") + std::to_string(width);
  return {{kSection, "Width", std::to_string(place.Width)},
          {kSection, "Height", std::to_string(place.Height)},
          {kSection, "Maximized", place.Maximized ? "1" : "0"},
          {kSection, "Columns", columns}};
}

}  // namespace orvane::shell
