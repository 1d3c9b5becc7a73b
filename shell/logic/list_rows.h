#pragma once
// Column texts of a batch-list row and the progress texts of adding.
#include <array>
#include <string>
#include <string_view>

#include "engine/file_info.h"

namespace orvane::shell {

// Format, size, bit rate ("%.2f" with the user's decimal separator), "%d x %d".
std::array<std::string, 4> RowColumns(const TFileInfo& info, std::string_view decimalSeparator);

// `format` holds two "%d": filled with k and n.
std::string CountText(std::string_view format, int k, int n);

}  // namespace orvane::shell
