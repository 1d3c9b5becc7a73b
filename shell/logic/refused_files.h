#pragma once
// The one box that an adding shows, after it, for the files it refused.
#include <string>
#include <vector>

namespace orvane::shell {

enum class Refusal { NotValid, Missing, Failed };

struct RefusedFile {
  Refusal Why;
  std::string Path;
  std::string Error{};  // Failed: the text of the error its probe ended with
};

// In the files' order: each reason once, the paths it concerns on the lines below it (a failed
// one with its error); a single file is named too.
std::string RefusedFilesNamed(const std::vector<RefusedFile>& refused);

}  // namespace orvane::shell
