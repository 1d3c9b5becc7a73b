// Stand-in for VirtualDub on POSIX: records its arguments, stays a while, exits.
#include <chrono>
#include <thread>

#include "testing/stand_in_virtualdub.h"

int main(int argc, char** argv) {
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  orvane::testing::AppendStartRecord(folder, std::vector<std::string>(argv + 1, argv + argc));
  std::this_thread::sleep_for(std::chrono::milliseconds(orvane::testing::StayMilliseconds(folder)));
  return 0;
}
