#include "platform/file_identity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/tests/scratch_folder.h"

namespace orvane::platform {
namespace {

namespace fs = std::filesystem;

TEST(FileIdentity, OneFileWhateverTheSpellingAndTwoFilesApart) {
  testing::ScratchFolder scratch("orvane-identity");
  fs::create_directories(scratch.path() / "Folder");
  const fs::path a = scratch.path() / "Folder" / "a.avi", b = scratch.path() / "Folder" / "b.avi";
  std::ofstream(a) << "a";
  std::ofstream(b) << "b";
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

}  // namespace
}  // namespace orvane::platform
