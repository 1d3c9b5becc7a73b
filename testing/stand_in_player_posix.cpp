// Stand-in for the media player on POSIX: records its arguments in "tamview.log" beside itself.
#include "testing/stand_in_player.h"
#include "testing/stand_in_virtualdub.h"

int main(int argc, char** argv) {
  std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  orvane::testing::AppendStartRecord(folder, std::vector<std::string>(argv + 1, argv + argc),
                                     orvane::testing::kPlayerLog);
  return 0;
}
