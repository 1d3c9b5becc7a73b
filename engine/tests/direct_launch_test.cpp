#include "engine/direct_launch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/tests/scoped_environment.h"
#include "engine/tests/scripted_mediainfo.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/stand_in_control.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));

ScriptedFile WithFrameRate(const char* fps) { return {{"Video", {{"FrameRate", fps}}}}; }

// A temporary folder of the test's own (with a blank in its path), sources that exist, and the
// stand-in VirtualDub.
class DirectLaunch : public ::testing::Test {
 protected:
  DirectLaunch() {
    fs::create_directories(temp_);
    exe_ = PathToUtf8(testing::InstallStandInVirtualDub(scratch_.path() / "VirtualDub", 100));
  }
  // The records must be there before the members are destroyed, because the scratch folder that
  // holds them is one of those members.
  ~DirectLaunch() override {
    testing::WaitForStartRecords(fs::path(PathFromUtf8(exe_)).parent_path(), starts_, std::chrono::seconds(20));
#ifdef _WIN32
    // Windows refuses to delete an executable that is still running, and a record can appear
    // before its process has ended.
    if (starts_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
#endif
  }

  std::string Source(const std::string& name) {
    std::string path = PathToUtf8(scratch_.path() / name);
    std::ofstream(PathFromUtf8(path)) << "x";
    return path;
  }
  std::string TempAvs() const { return PathToUtf8(temp_) + kSep + "temp.avs"; }
  std::vector<std::vector<std::string>> Starts(size_t count) {
    starts_ = count;
    return testing::WaitForStartRecords(fs::path(PathFromUtf8(exe_)).parent_path(), count, std::chrono::seconds(20));
  }

  // The order matters: temp_ is built from scratch_ and the environment variable from temp_, and
  // destruction runs the other way round.
  testing::ScratchFolder scratch_{"orvane-direct"};
  fs::path temp_ = scratch_.path() / "my temp";
  testing::ScopedEnvironment tempVariable_{testing::kTempVariable, PathToUtf8(temp_)};
  std::string exe_;
  ScriptedMediaInfo mi_;
  size_t starts_ = 0;
};

TEST_F(DirectLaunch, WritesTheLineWithTheWholeFrameRateAndStartsVirtualDubOnTheUnquotedPath) {
  struct Case {
    const char* answer;  // MediaInfo's frame rate; nullptr: the file has no picture
    const char* fps;
  };
  // Plain rounding would not pass: 29.970 becomes 30 and 23.976 becomes 24, but 59.940 becomes 59.
  // Without a video stream the rate is 18.
  const Case cases[] = {{"29.970", "30"}, {"23.976", "24"}, {nullptr, "18"},
                        {"25.000", "25"}, {"59.940", "59"}, {"30.000", "30"}};
  const std::string source = Source("My Clip.mp4");
  // Unquoted, the blank in the temporary folder's path splits it into two arguments.
  const std::string tempAvs = TempAvs();
  // Cuts at the last blank, between "my" and "temp"; the scratch path itself must hold no blank,
  // or the program would get more than two arguments.
  const size_t blank = tempAvs.rfind(' ');
  const std::vector<std::string> arguments = {tempAvs.substr(0, blank), tempAvs.substr(blank + 1)};
  size_t starts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer : "none");
    mi_.Add(source, c.answer ? WithFrameRate(c.answer) : ScriptedFile{{"General", {{"Format", "MPEG-4"}}}});
    EXPECT_EQ(LaunchVirtualDubOn(mi_, source, exe_), "");
    EXPECT_EQ(ReadWholeFile(TempAvs()),
              "DirectShowSource(\"" + source + "\", fps=" + c.fps + ", convertfps=true)\r\n");
    // Records add up over the cases, so the expected count grows by one each time and the newest
    // comes last.
    auto records = Starts(++starts);
    ASSERT_EQ(records.size(), starts);
    EXPECT_EQ(records.back(), arguments);
  }
}

TEST_F(DirectLaunch, MissingSourceStopsBeforeAnythingIsWritten) {
  const std::string source = PathToUtf8(scratch_.path() / "gone.mp4");
  // A usable rate is scripted so that only the absent file can cause the error.
  mi_.Add(source, WithFrameRate("25.000"));
  EXPECT_EQ(LaunchVirtualDubOn(mi_, source, exe_), "Error: Source file is invalid.");
  EXPECT_EQ(GetIntFrameRate(mi_, source), -1);
  EXPECT_FALSE(FileExists(TempAvs()));
  // Leaves a program started by mistake time to write its record, as a wait for zero records may
  // end at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(Starts(0).empty());
}

TEST_F(DirectLaunch, WithoutVirtualDubTheScriptIsStillReplaced) {
  const std::string source = Source("clip.avi");
  WriteFileReplacing(TempAvs(), "old");
  mi_.Add(source, WithFrameRate("25.000"));
  EXPECT_EQ(LaunchVirtualDubOn(mi_, source, ""), "");
  EXPECT_EQ(ReadWholeFile(TempAvs()), "DirectShowSource(\"" + source + "\", fps=25, convertfps=true)\r\n");
}

TEST_F(DirectLaunch, FrameRateIsTheFirstVideoStreamsAndOneThatIsNoNumberNamesTheFile) {
  const std::string source = Source("clip.avi");
  // The first stream's 29.970 gives 30; the second would give 25.
  mi_.Add(source, {{"Video", {{"FrameRate", "29.970"}}}, {"Video", {{"FrameRate", "25.000"}}}});
  EXPECT_EQ(GetIntFrameRate(mi_, source), 30);
  mi_.Add(source, {{"Video", {{"FrameRate", "n/a"}}}});
  try {
    GetIntFrameRate(mi_, source);
    ADD_FAILURE() << "no error";
  } catch (const ConversionError& e) {
    EXPECT_NE(std::string(e.what()).find(source), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace orvane
