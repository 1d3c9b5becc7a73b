#pragma once
// What both stand-ins for VirtualDub share: the log of their starts and how long they stay.
// A start appends one record to "VirtualDub.log" beside the program: each argument on a line
// of its own, then a line "--". The stand-in player keeps a log of the same form. "stay_ms.txt"
// beside the program holds how long to stay after the job list (testing/stand_in_jobs.h), in
// milliseconds (a second when it is missing).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvane::testing {

inline void AppendStartRecord(const std::filesystem::path& folder, const std::vector<std::string>& args,
                              const char* logName = "VirtualDub.log") {
  std::ofstream log(folder / logName, std::ios::binary | std::ios::app);
  for (const std::string& a : args) log << a << '\n';
  log << "--\n";
}

inline int StayMilliseconds(const std::filesystem::path& folder) {
  std::ifstream in(folder / "stay_ms.txt");
  int ms = 1000;
  if (in) in >> ms;
  return ms;
}

}  // namespace orvane::testing
