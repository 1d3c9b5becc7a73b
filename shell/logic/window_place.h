#pragma once
// The window's size and the list's column widths, kept over a restart in a section of their own,
// "Window", of Config.ini. Pixels at 96 dots per inch.
#include <cstddef>
#include <vector>

#include "engine/config.h"
#include "engine/ini_file.h"

namespace orvane::shell {

struct WindowPlace {
  int Width = 0, Height = 0;  // the client area when not maximised; 0: as designed
  bool Maximized = false;
  std::vector<int> Columns;   // the list's column widths, left to right; empty: as designed
  bool operator==(const WindowPlace&) const = default;
};

// A size smaller than designed or beyond 10000, or columns that are not `columns` whole numbers
// from 0 to 10000, read as designed; so do the column widths designed before they fitted the list.
WindowPlace ReadWindowPlace(const IniFile& config, int designWidth, int designHeight, size_t columns);
std::vector<IniEntry> WindowPlaceEntries(const WindowPlace& place);

}  // namespace orvane::shell
