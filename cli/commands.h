#pragma once
#include <string>

#include "cli/options.h"

namespace orvane::cli {

struct Result {
  std::string output;   // bytes for stdout
  std::string message;  // the system's own failure message; empty on success
};

Result RunCommand(const Options& options);

}  // namespace orvane::cli
