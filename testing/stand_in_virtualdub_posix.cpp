// Stand-in for VirtualDub on POSIX: records its arguments, runs the job list it is given, stays a
// while, exits (or is killed, when told so).
#include <signal.h>

#include <chrono>
#include <thread>

#include "testing/stand_in_jobs.h"
#include "testing/stand_in_virtualdub.h"

int main(int argc, char** argv) {
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::vector<std::string> args(argv + 1, argv + argc);
  orvane::testing::AppendStartRecord(folder, args);
  if (!orvane::testing::RunJobList(folder, args, [] { raise(SIGKILL); })) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(orvane::testing::StayMilliseconds(folder)));
  return 0;
}
