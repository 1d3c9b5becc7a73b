/*
 * Checks the temporary folder and the job files against the real file system, taking each returned
 * name apart into folder, prefix and ending.
 */
#include "platform/temp.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text.h"

namespace orvane::platform {
namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

TEST(GetTempDirectory, NamesAnExistingFolderEndingInTheSeparator) {
  std::string folder = GetTempDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), kSeparator);
  EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(folder)));
}

TEST(GetTempJobName, CreatesAFreshEmptyMeFileInTheTemporaryFolder) {
  std::string first = GetTempJobName();
  // The first file still exists during this call, so a repeated name would mean it was not fresh.
  std::string second = GetTempJobName();
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  for (const std::string& name : {first, second}) {
    auto path = PathFromUtf8(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    EXPECT_EQ(std::filesystem::file_size(path), 0u) << name;
    std::string file = PathToUtf8(path.filename());
    EXPECT_EQ(file.substr(0, 2), "me") << name;
    // Lowered first, so an ending in capitals passes too.
    EXPECT_EQ(AsciiLower(file.substr(file.size() - 4)), ".tmp") << name;
    // What precedes the file name must equal the folder exactly, separator included.
    EXPECT_EQ(name.substr(0, name.size() - file.size()), GetTempDirectory()) << name;
    // The call leaves a real file behind, so the test removes it.
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace orvane::platform
