#pragma once
// The filter of the dialog that adds videos.
#include <string>

namespace orvane::shell {

// "All video files" with every extension users meet, then each kind, then all files; names in
// the language in effect, as the dialog takes them: "name|patterns|name|patterns...".
std::string VideoOpenFilter();

}  // namespace orvane::shell
