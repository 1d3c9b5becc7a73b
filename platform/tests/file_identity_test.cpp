/*
 * Checks on real files that IdentityOf goes by the file and not by the spelling of its path, and
 * that StampOf notices a rewrite. A missing path has neither, while a folder has an identity but
 * no stamp.
 */
#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/tests/scratch_folder.h"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

TEST(FileIdentity, OneFileWhateverTheSpellingAndTwoFilesApart) {
  testing::ScratchFolder scratch("orvane-identity");
  fs::create_directories(scratch.path() / "Folder");
  const fs::path a = scratch.path() / "Folder" / "a.avi", b = scratch.path() / "Folder" / "b.avi";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // looked up.
  std::ofstream(a) << "a";
  std::ofstream(b) << "b";
  // Without this, the equality checks below could pass on two empty results.
  ASSERT_TRUE(IdentityOf(a));
  EXPECT_NE(IdentityOf(a), IdentityOf(b));
  EXPECT_EQ(IdentityOf(scratch.path() / "Folder" / ".." / "Folder" / "a.avi"), IdentityOf(a));
#ifdef _WIN32
  EXPECT_EQ(IdentityOf(scratch.path() / "FOLDER" / "A.AVI"), IdentityOf(a));
  EXPECT_EQ(IdentityOf(scratch.path() / "Folder." / "a.avi"), IdentityOf(a));
#else
  fs::create_symlink(a, scratch.path() / "link.avi");
  EXPECT_EQ(IdentityOf(scratch.path() / "link.avi"), IdentityOf(a));
#endif
  EXPECT_TRUE(IdentityOf(scratch.path() / "Folder"));  // folders too
  EXPECT_FALSE(IdentityOf(scratch.path() / "missing.avi"));
}

TEST(FileStamp, TellsAFileWrittenAgainWithTheSameBytes) {
  testing::ScratchFolder scratch("orvane-stamp");
  const fs::path a = scratch.path() / "a.avi";
  std::ofstream(a) << "abc";
  const auto first = StampOf(a);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Size, 3u);
  EXPECT_EQ(first->Identity, IdentityOf(a));
  EXPECT_EQ(StampOf(a), first);
  // The second write leaves size and bytes the same, so the pause gives the file time room to
  // differ.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  std::ofstream(a) << "abc";
  EXPECT_NE(StampOf(a), first);
  EXPECT_FALSE(StampOf(scratch.path()));  // no ordinary file
  EXPECT_FALSE(StampOf(scratch.path() / "missing.avi"));
}

}  // namespace
}  // namespace orvane::platform
