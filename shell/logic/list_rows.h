#pragma once
// Column texts of a batch-list row.
#include <array>
#include <string>
#include <string_view>

#include "engine/file_info.h"

namespace orvane::shell {

// Format, size, bit rate ("%.2f" with the user's decimal separator), "%d x %d".
std::array<std::string, 4> RowColumns(const TFileInfo& info, std::string_view decimalSeparator);

}  // namespace orvane::shell
