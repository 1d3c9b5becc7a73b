#include "engine/ansi_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text.h"
#include "platform/codepage.h"
#include "platform/program_dir.h"
#include "platform/tests/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const char kSep = platform::PathSeparator();

// Hangul, a heart and an emoji: none of them in GBK.
const std::string kBeyond = "\xED\x95\x9C\xEA\xB8\x80 \xE2\x99\xA5 \xF0\x9F\x98\x80.mp4";

class AnsiNamesTest : public ::testing::Test {
 protected:
  AnsiNamesTest() {
    fs::create_directories(links_);
    std::ofstream(source_, std::ios::binary) << "the video's bytes";
  }
  std::string Links() const { return PathToUtf8(links_) + kSep; }

  testing::ScratchFolder scratch_{"ansi-names"};
  fs::path links_ = scratch_.path() / "jobs";
  fs::path source_ = scratch_.path() / PathFromUtf8(kBeyond);
};

TEST_F(AnsiNamesTest, ANameTheCodePageHoldsStaysAsItIs) {
  AnsiNames names(Links());
  const std::string plain = PathToUtf8(scratch_.path() / PathFromUtf8("Caf\xC3\xA9 clip.mp4"));  // in GBK and 1252 alike
  EXPECT_EQ(names.For(plain), plain);
  EXPECT_TRUE(fs::is_empty(links_));
}

TEST_F(AnsiNamesTest, AnotherNameOpensTheSameFile) {
  ASSERT_FALSE(platform::IsAnsiRepresentable(kBeyond));
  AnsiNames names(Links());
  const std::string first = names.For(PathToUtf8(source_));
  EXPECT_TRUE(platform::IsAnsiRepresentable(first)) << first;
  EXPECT_TRUE(fs::equivalent(PathFromUtf8(first), source_));
#ifndef _WIN32
  // No short forms here: links in the folder, numbered, with the file's extension.
  EXPECT_EQ(first, Links() + "link0.mp4");
  EXPECT_EQ(names.For(PathToUtf8(source_)), Links() + "link1.mp4");
#endif
}

#ifndef _WIN32
// A linked subtitle takes along what its reader opens beside it: an index its stream, any its style.
TEST_F(AnsiNamesTest, ALinkedSubtitleHasItsStreamAndStyleBesideIt) {
  const fs::path stem = scratch_.path() / PathFromUtf8("\xED\x95\x9C\xEA\xB8\x80");
  for (const char* name : {".idx", ".sub", ".srt", ".srt.style"})
    std::ofstream(fs::path(stem.native() + name), std::ios::binary) << name;
  AnsiNames names(Links());
  EXPECT_EQ(names.For(PathToUtf8(stem) + ".idx"), Links() + "link0.idx");
  EXPECT_TRUE(fs::equivalent(links_ / "link0.sub", fs::path(stem.native() + ".sub")));
  EXPECT_FALSE(fs::exists(links_ / "link0.idx.style"));
  EXPECT_EQ(names.For(PathToUtf8(stem) + ".srt"), Links() + "link1.srt");
  EXPECT_TRUE(fs::equivalent(links_ / "link1.srt.style", fs::path(stem.native() + ".srt.style")));
  EXPECT_FALSE(fs::exists(links_ / "link1.sub"));
}

// Natively no name has a short form: without a link folder, or with one on another volume (a
// hard link stays on its own), there is no name.
TEST_F(AnsiNamesTest, WithoutAShortFormOrALinkThereIsNoName) {
  try {
    AnsiNames().For(PathToUtf8(source_));
    FAIL() << "no error";
  } catch (const NoAnsiName& e) {
    EXPECT_EQ(e.Path(), PathToUtf8(source_));
  }
  const fs::path other = "/dev/shm";
  std::error_code ec;
  if (!fs::is_directory(other, ec) || PathToUtf8(scratch_.path()).starts_with("/dev/shm")) GTEST_SKIP();
  EXPECT_THROW(AnsiNames(PathToUtf8(other) + kSep).For(PathToUtf8(source_)), NoAnsiName);
}
#endif

}  // namespace
}  // namespace orvane
