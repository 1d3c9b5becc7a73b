/*
 * Asks the real MediaInfo library about a one-second clip, about a missing file and about plain
 * text, and checks the error when a library cannot be loaded. The fixture makes the clip anew
 * before each of its tests. A test then opens a session on a UTF-8 path and puts templates to it
 * one after another, so an answer must depend on the template just set and not on the one before.
 * The loader tests at the end work on library names alone and use no clip.
 */
#include "engine/mediainfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/mediainfo_load.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

// A one-second AVI: 160x120 MPEG-4 video at 25 frames per second, two-channel PCM audio.
class RealMediaInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs the tests of this program side by side: one folder per test.
    folder_ = fs::current_path() / "mediainfo_test" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A clip left by an earlier run would make copy_file fail, because it refuses a target that
    // exists.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    clip_ = folder_ / "clip.avi";
#ifdef _WIN32
    const char* binary = std::getenv("ORVANE_BINARY_DIR");
    ASSERT_NE(binary, nullptr);
    fs::copy_file(fs::path(binary) / "testdata" / "mediainfo-clip.avi", clip_);
#else
    std::string command =
        "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=1 "
        "-f lavfi -i sine=sample_rate=8000:duration=1 -ac 2 -c:v mpeg4 -c:a pcm_s16le '" +
        clip_.string() + "'";
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // clip.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
#endif
  }

  fs::path folder_;
  fs::path clip_;
};

TEST_F(RealMediaInfoTest, AnswersEachTemplateOfTheProbe) {
  // One session, one query after another: each answer follows the template just set.
  struct Case {
    const char* tmpl;
    const char* answer;
  };
  // Play times are in milliseconds: 25 frames at 25 per second give "1000". A null answer marks a
  // figure that depends on the encoder, for which only the form is checked. The clip has no text
  // stream, so that template must give an empty answer and not an error.
  const Case cases[] = {
      {"General;%Format%", "AVI"},    {"Video;%Width%", "160"},       {"Video;%Height%", "120"},
      {"Video;%FrameRate%", "25.000"}, {"Video;%FrameCount%", "25"},   {"General;%PlayTime%", "1000"},
      {"Video;%PlayTime%", "1000"},   {"Audio;%Channel(s)%", "2"},    {"General;%FileSize%", nullptr},
      {"Video;%BitRate%", nullptr},   {"Text;%Format%", ""},
  };
  auto session = RealMediaInfo().Open(PathToUtf8(clip_));
  for (const Case& c : cases) {
    std::string answer = session->Inform(c.tmpl);
    if (c.answer) {
      EXPECT_EQ(answer, c.answer) << c.tmpl;
    } else {
      // An empty answer would pass the digit check below, since find_first_not_of finds nothing in
      // it either.
      EXPECT_FALSE(answer.empty()) << c.tmpl;
      EXPECT_EQ(answer.find_first_not_of("0123456789"), std::string::npos) << c.tmpl << ": " << answer;
    }
  }
  EXPECT_EQ(session->Inform("General;%FileSize%"), std::to_string(fs::file_size(clip_)));
}

TEST_F(RealMediaInfoTest, CompleteReportComesBackAfterATemplate) {
  auto session = RealMediaInfo().Open(PathToUtf8(clip_));
  ASSERT_EQ(session->Inform("General;%Format%"), "AVI");
  // The session still holds the Format template here. Were it to stay in force, the answer would
  // be just "AVI", which the search for 160 and the size bound rule out.
  std::string report = session->Inform("");
  EXPECT_NE(report.find("AVI"), std::string::npos) << report;
  EXPECT_NE(report.find("160"), std::string::npos) << report;
  EXPECT_GT(report.size(), 200u);
}

TEST_F(RealMediaInfoTest, OpensAFileWithAChineseName) {
  const std::string name = "\xE8\xA7\x86\xE9\xA2\x91 \xE6\xB5\x8B\xE8\xAF\x95.avi";  // 视频 测试.avi
  // On Windows a path built straight from these bytes would be read in the system's code page, so
  // the conversion from UTF-8 is explicit.
  fs::path chinese = folder_ / PathFromUtf8(name);
  fs::copy_file(clip_, chinese);
  auto session = RealMediaInfo().Open(PathToUtf8(chinese));
  EXPECT_EQ(session->Inform("General;%Format%"), "AVI");
  EXPECT_EQ(session->Inform("Video;%Width%"), "160");
  // The answer comes back through the wide interface too.
  EXPECT_EQ(session->Inform("General;%FileName%.%FileExtension%"), name);
}

TEST_F(RealMediaInfoTest, MissingOrNonMediaFileGivesNoFormat) {
  fs::path text = folder_ / "notes.txt";
  { std::ofstream(text) << "not a video\n"; }
  // Opening either file must still give a session that can be asked; the failure shows only as
  // empty answers.
  for (const fs::path& path : {folder_ / "missing.avi", text}) {
    auto session = RealMediaInfo().Open(PathToUtf8(path));
    EXPECT_EQ(session->Inform("General;%Format%"), "") << path;
    EXPECT_EQ(session->Inform("Video;%Width%"), "") << path;
  }
}

TEST(LoadMediaInfo, FailureNamesTheFileLookedFor) {
#ifdef _WIN32
  const char* notMediaInfo = "kernel32.dll";
#else
  const char* notMediaInfo = "libm.so.6";
#endif
  // The first file does not exist, while the second is a system library without MediaInfo's
  // functions. Both ways of failing must end in the same exception with the file's name in it.
  for (std::string file : {std::string("no-such-mediainfo-library.dll"), std::string(notMediaInfo)}) {
    try {
      LoadMediaInfo(file);
      ADD_FAILURE() << file << " loaded";
    } catch (const MediaInfoUnavailable& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
    }
  }
}

#ifdef _WIN32
TEST(LoadMediaInfo, RealLibraryIsTheDllBesideTheProgram) {
  std::string file = MediaInfoLibraryFile();
  fs::path path = PathFromUtf8(file);
  EXPECT_TRUE(path.is_absolute()) << file;
  EXPECT_EQ(path.filename(), fs::path(L"MediaInfo.dll"));
  EXPECT_TRUE(fs::exists(path)) << file;
}
#endif

}  // namespace
}  // namespace orvane
