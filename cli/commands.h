#pragma once
#include <string>
#include <vector>

#include "cli/options.h"

namespace orvane::cli {

struct Result {
  std::string output;           // for stdout
  bool outputIsScript = false;  // script bytes, written exactly; otherwise text
  std::vector<std::string> notes;  // lines for stderr that do not mean failure (renamed outputs)
  std::string message;          // the system's own failure message; empty on success
};

Result RunCommand(const Options& options);

}  // namespace orvane::cli
