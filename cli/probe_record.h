#pragma once
// The probe record as "Name=value" lines, one per field in declaration order,
// with the shown width after the pixel aspect.
#include <string>

#include "engine/file_info.h"

namespace orvane::cli {

std::string FormatProbeRecord(const TFileInfo& info);

}  // namespace orvane::cli
