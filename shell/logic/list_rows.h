#pragma once
// Column texts of a batch-list row.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_info.h"

namespace orvane::shell {

// Format, size, bit rate ("%.2f" with the user's decimal separator), "%d x %d".
std::array<std::string, 4> RowColumns(const TFileInfo& info, std::string_view decimalSeparator);

// The row to select after the rows `removed` (ascending) went, of `remaining` rows now: the one that
// followed the last removed, else the last; -1 when none is left or none was removed.
int RowAfterRemoval(const std::vector<int>& removed, int remaining);

}  // namespace orvane::shell
