#include "engine/preview.h"

#include <gtest/gtest.h>

#include <fstream>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/avs_script.h"
#include "platform/errors.h"
#include "engine/files.h"
#include "engine/presets.h"
#include "engine/tests/scripted_mediainfo.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/stand_in_control.h"
#include "testing/stand_in_player.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));

ScriptedFile Clip() {
  return {
      {"General", {{"Format", "MPEG-4"}, {"FileSize", "123456"}, {"PlayTime", "10000"}}},
      {"Video", {{"Width", "640"}, {"Height", "360"}, {"FrameRate", "29.970"}, {"PlayTime", "10000"},
                 {"FrameCount", "300"}, {"BitRate", "500000"}}},
      {"Audio", {{"Channel(s)", "2"}}},
  };
}

// An application folder (with a blank in its path) holding the jobs folder and the stand-in player.
class Preview : public ::testing::Test {
 protected:
  Preview() {
    fs::create_directories(app_ / "jobs");
    settings_.cbResize = 0;
    settings_.cbAudioQuality = 5;
    settings_.cbChannels = 0;
    SetTargetSize(settings_, 320, 240);
  }
  // The body runs before scratch_ is destroyed, so the wait comes ahead of the folder's removal.
  ~Preview() override {
#ifdef _WIN32
    // A program still running cannot be deleted with its folder.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
#endif
  }

  // Ends in a separator, so a name can be appended directly.
  std::string AppDir() const { return PathToUtf8(app_) + kSep; }
  std::string Script() const { return PathToUtf8(app_ / "jobs" / "pv.avs"); }
  fs::path PlayerFolder() const { return app_ / "Tamsin Viewer"; }

  // Has to stay declared before app_ and source_: their initialisers call scratch_.path(), and
  // members are built in order of declaration.
  testing::ScratchFolder scratch_{"orvane-preview"};
  fs::path app_ = scratch_.path() / "Orvane App";
  std::string source_ = PathToUtf8(scratch_.path() / "My Clip.mp4");
  ScriptedMediaInfo mi_;
  ConversionSettings settings_;
  const TFileInfo empty_ = MakeEmptyFileInfo();
};

TEST_F(Preview, WritesTheScriptOfTheProbeAndStartsThePlayerOnItsQuotedPath) {
  struct Case {
    const char* what;
    bool probed;  // MediaInfo answers for the source; otherwise it has vanished
    bool valid;
    double fps;
    std::vector<std::string> lines;  // lines the script must hold
  };
  // 640x360 padded to the 4:3 shape of the 320x240 target needs 480 lines. The missing 120 are
  // split into 60 above and 60 below, measured in source pixels rather than target pixels.
  const Case cases[] = {
      {"probed source", true, true, 29.97,
       {"DirectShowSource(VideoFile, fps=29.970, convertfps=true)", "AddBorders(0,60,0,60,color=$000000)"}},
      {"vanished source", false, false, 18.0,
       {"DirectShowSource(VideoFile, fps=18.000, convertfps=true)", "AddBorders(0,0,0,0,color=$000000)"}},
  };
  testing::InstallStandInPlayer(PlayerFolder());
  size_t starts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case, hiding nothing added earlier. With no entry for the path, Open
    // gives a session without streams and every Inform answer is empty, which is how the vanished
    // source is played.
    ScriptedMediaInfo mi;
    if (c.probed) mi.Add(source_, Clip());

    TFileInfo cur = PreviewSource(mi, source_, AppDir(), settings_, empty_).Probe;
    EXPECT_EQ(cur.Valid, c.valid);
    EXPECT_DOUBLE_EQ(cur.Fps, c.fps);

    const std::string script = ReadWholeFile(Script());
    // The script is rebuilt from the probe the call returned, so both must agree byte for byte.
    // The fixed lines checked next catch a mistake that the two would share.
    EXPECT_EQ(script, AvsScriptFileBytes(CreateAvsScript(source_, AppDir(), settings_, cur)));
    for (const std::string& line : c.lines) EXPECT_NE(script.find(line + "\r\n"), std::string::npos) << line;

    // The log keeps the starts of earlier cases, so the first case waits for one record and the
    // second for two.
    auto records =
        testing::WaitForStartRecords(PlayerFolder(), ++starts, std::chrono::seconds(20), testing::kPlayerLog);
    ASSERT_EQ(records.size(), starts);
    // The path holds a blank, in "Orvane App". Without quotes it would arrive as two arguments
    // instead of this one.
    EXPECT_EQ(records.back(), std::vector<std::string>{Script()});
  }
}

TEST_F(Preview, MissingPlayerAndNoProgramForTheScriptNameThePlayersFolder) {
  // The old content shows that the script is rewritten even when no player can be started
  // afterwards.
  WriteFileReplacing(Script(), "old");
  mi_.Add(source_, Clip());
  const PreviewOutcome outcome = PreviewSource(mi_, source_, AppDir(), settings_, empty_);
  EXPECT_NE(ReadWholeFile(Script()), "old");
  EXPECT_NE(outcome.Message.find(AppDir() + "Tamsin Viewer"), std::string::npos) << outcome.Message;
}

TEST_F(Preview, UnwritableScriptEndsThePreviewBeforeThePlayerStarts) {
  testing::InstallStandInPlayer(PlayerFolder());
  fs::remove_all(app_ / "jobs");
  mi_.Add(source_, Clip());
  EXPECT_THROW(PreviewSource(mi_, source_, AppDir(), settings_, empty_), FileError);
  // Gives a player started by mistake time to write its record. Looking at once could find an
  // empty log and pass wrongly.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(testing::ReadStartRecords(PlayerFolder(), testing::kPlayerLog).empty());
}

#ifndef _WIN32
// Natively no name has a short form, and the preview makes no links: a name beyond the code page
// is said to be so, and nothing starts.
TEST_F(Preview, ANameBeyondTheCodePageWithoutAShortFormIsToldAndNothingStarts) {
  testing::InstallStandInPlayer(PlayerFolder());
  const std::string source = PathToUtf8(scratch_.path() / PathFromUtf8("\xED\x95\x9C.mp4"));
  std::ofstream(PathFromUtf8(source)) << "bytes";
  mi_.Add(source, Clip());
  const PreviewOutcome outcome = PreviewSource(mi_, source, AppDir(), settings_, empty_);
  EXPECT_EQ(outcome.Message, "Error: Source file name cannot be written in the system code page.\r\n" + source);
  // The refusal comes before the script is written, not merely before the player would start.
  EXPECT_FALSE(FileExists(Script()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(testing::ReadStartRecords(PlayerFolder(), testing::kPlayerLog).empty());
}
#endif

}  // namespace
}  // namespace orvane
