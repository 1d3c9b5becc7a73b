#pragma once
#include <string_view>

namespace orvane {

inline constexpr std::string_view kVersionText = "Orvane 3.5.0";  // caption, scripts, job list, boxes
inline constexpr std::string_view kAppTitle = "Orvane";           // caption of every message box

}  // namespace orvane
