#pragma once
// For tests: the stand-in media player, installed where the program looks for the player. Each
// start appends a record of its arguments to "tamview.log" beside it (read with ReadStartRecords).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "testing/stand_in_control.h"

namespace orvane::testing {

inline constexpr const char* kPlayerLog = "tamview.log";

inline std::filesystem::path BuiltStandInPlayer() { return BuiltStandIn("tamview"); }

// Copies the stand-in to `folder` under the player's own name "tamview.exe" (a native program
// of that name runs as itself) and returns the copy's path.
inline std::filesystem::path InstallStandInPlayer(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::path exe = folder / "tamview.exe";
  std::filesystem::copy_file(BuiltStandInPlayer(), exe, std::filesystem::copy_options::overwrite_existing);
  return exe;
}

}  // namespace orvane::testing
