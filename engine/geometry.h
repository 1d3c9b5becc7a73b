#pragma once
// The crop/border plan of one source for the current target size, in 80-bit extended precision.
#include "engine/file_info.h"
#include "engine/settings.h"

namespace orvane {

// Reads the shown width (DisplayWidth), Height and Aspect of `info` and the target size; writes the plan fields.
// ArithmeticError where a formula would divide by zero.
void ComputeGeometryPlan(TFileInfo& info, const ConversionSettings& settings);

}  // namespace orvane
