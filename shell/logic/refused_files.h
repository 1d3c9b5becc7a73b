#pragma once
// The one box that an adding shows, after it, for the files it refused.
#include <string>
#include <vector>

namespace orvane::shell {

enum class Refusal { NotValid, NotAnsi };

struct RefusedFile {
  Refusal Why;
  std::string Path;
};

// In the files' order: each reason once, the paths it concerns on the lines below it. A single
// file not recognised keeps the one line it always had.
std::string RefusedFilesText(const std::vector<RefusedFile>& refused);

}  // namespace orvane::shell
