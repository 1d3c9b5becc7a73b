#pragma once
// The files an open dialog returns with several chosen: a folder, then each name after it.
#include <string>
#include <vector>

namespace orvane::shell {

// Full paths from the dialog's parts. One part is the one file's full path. With more, each part
// after the folder is a name in it, except a full path of its own (a drive or network path, as a
// quoted full path typed into the name box comes back), which is taken as it is.
std::vector<std::string> ChosenFiles(const std::vector<std::string>& parts);

}  // namespace orvane::shell
