#pragma once
// For tests: a private copy of the stand-in VirtualDub and the records of its starts.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace orvane::testing {

// A stand-in as built: <build>/bin/testing/<name>(.exe), the build folder from ORVANE_BINARY_DIR.
inline std::filesystem::path BuiltStandIn(const char* name) {
  const char* binary = std::getenv("ORVANE_BINARY_DIR");
  std::string path = std::string(binary ? binary : ".") + "/bin/testing/" + name;
#ifdef _WIN32
  path += ".exe";
  if (path[0] == '/') path = "Z:" + path;  // a Unix path seen from Wine
#endif
  return std::filesystem::path(path);
}

inline std::filesystem::path BuiltStandInVirtualDub() { return BuiltStandIn("VirtualDub"); }

// Copies the stand-in into `folder` (so its log is the caller's alone) and returns the copy's path.
inline std::filesystem::path InstallStandInVirtualDub(const std::filesystem::path& folder, int stayMs) {
  std::filesystem::create_directories(folder);
  std::filesystem::path exe = folder / BuiltStandInVirtualDub().filename();
  std::filesystem::copy_file(BuiltStandInVirtualDub(), exe, std::filesystem::copy_options::overwrite_existing);
  std::ofstream(folder / "stay_ms.txt") << stayMs;
  return exe;
}

// The argument lists of the starts recorded so far.
inline std::vector<std::vector<std::string>> ReadStartRecords(const std::filesystem::path& folder,
                                                             const char* logName = "VirtualDub.log") {
  std::ifstream in(folder / logName, std::ios::binary);
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> current;
  std::string line;
  while (std::getline(in, line)) {
    if (line == "--") {
      records.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(line);
    }
  }
  return records;
}

// Waits (at most `timeout`) until `count` starts are recorded; returns what is there then.
inline std::vector<std::vector<std::string>> WaitForStartRecords(const std::filesystem::path& folder, size_t count,
                                                                 std::chrono::milliseconds timeout,
                                                                 const char* logName = "VirtualDub.log") {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    auto records = ReadStartRecords(folder, logName);
    if (records.size() >= count || std::chrono::steady_clock::now() > deadline) return records;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace orvane::testing
