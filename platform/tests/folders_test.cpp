/*
 * Runs ShellDeleteFolder on real scratch files: a nested folder, a single file and a path that
 * does not exist.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

namespace orvane::platform {
namespace {

TEST(ShellDeleteFolder, DeletesAFolderWithEverythingInIt) {
  testing::ScratchFolder scratch("orvane-delete");
  // The blank and the non-ASCII bytes check that such a name reaches the delete intact.
  auto jobs = scratch.path() / "jobs \xE4\xB8\xAD";
  std::filesystem::create_directories(jobs / "me1A2B.tmp" / "deeper");
  std::ofstream(jobs / "me1A2B.tmp" / "me.jobs") << "// done\r\n";
  std::ofstream(jobs / "me1A2B.tmp" / "deeper" / "me0.avs") << "x";

  EXPECT_TRUE(ShellDeleteFolder(PathToUtf8(jobs)));
  EXPECT_FALSE(std::filesystem::exists(jobs));
  // The parent must survive: the delete may go no higher than the folder it was given.
  EXPECT_TRUE(std::filesystem::exists(scratch.path()));
}

TEST(ShellDeleteFolder, DeletesASingleFile) {
  testing::ScratchFolder scratch("orvane-delete");
  auto file = scratch.path() / "pv.avs";
  std::ofstream(file) << "x";
  EXPECT_TRUE(ShellDeleteFolder(PathToUtf8(file)));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ShellDeleteFolder, MissingPathIsAFailure) {
  testing::ScratchFolder scratch("orvane-delete");
  // The scratch folder exists, but nothing has made "jobs" in it.
  EXPECT_FALSE(ShellDeleteFolder(PathToUtf8(scratch.path() / "jobs")));
}

}  // namespace
}  // namespace orvane::platform
