#pragma once
// For tests: the stand-in media player, installed where the program looks for the player. Each
// start appends a record of its arguments to "tamview.log" beside it (read with ReadStartRecords).
#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvane::testing {

inline constexpr const char* kPlayerLog = "tamview.log";

// The stand-in as built: <build>/bin/testing/tamview(.exe). Test targets get its path as
// ORVANE_STAND_IN_PLAYER (testing/CMakeLists.txt); otherwise it is found from ORVANE_BINARY_DIR.
inline std::filesystem::path BuiltStandInPlayer() {
#ifdef ORVANE_STAND_IN_PLAYER
  std::string path = ORVANE_STAND_IN_PLAYER;
#else
  const char* binary = std::getenv("ORVANE_BINARY_DIR");
  std::string path = std::string(binary ? binary : ".") + "/bin/testing/tamview";
#ifdef _WIN32
  path += ".exe";
#endif
#endif
#ifdef _WIN32
  if (!path.empty() && path[0] == '/') path = "Z:" + path;  // a Unix path seen from Wine
#endif
  return std::filesystem::path(path);
}

// Copies the stand-in to `folder` under the player's own name "tamview.exe" (a native program
// of that name runs as itself) and returns the copy's path.
inline std::filesystem::path InstallStandInPlayer(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::path exe = folder / "tamview.exe";
  std::filesystem::copy_file(BuiltStandInPlayer(), exe, std::filesystem::copy_options::overwrite_existing);
  return exe;
}

}  // namespace orvane::testing
