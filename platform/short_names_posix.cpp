/*
 * Gives the empty answer for every path, without looking at it.
 */
#include "platform/short_names.h"

namespace orvane::platform {

std::string ShortPathName(std::string_view) { return {}; }

}  // namespace orvane::platform
