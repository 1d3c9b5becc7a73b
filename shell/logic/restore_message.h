#pragma once
// The one message of restoring the saved batch list at start-up: lines that could not be read,
// entries the adding refused, and the files that are gone, with the question whether to keep
// them for a later start.
#include <string>
#include <vector>

#include "shell/logic/refused_files.h"

namespace orvane::shell {

struct RestoreFindings {
  std::vector<int> UnreadableLines;  // line numbers
  std::string SetAsideFile;          // where those lines were put
  std::string SetAsideError;         // why they could not be, or empty
  std::vector<RefusedFile> Refused;
  std::vector<std::string> Gone;
};

// Empty when there is nothing to tell. When files are gone it ends in the question (Yes keeps).
std::string RestoreMessage(const RestoreFindings& findings);

}  // namespace orvane::shell
