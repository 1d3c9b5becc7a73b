// Interface languages and the preview in the real window, with the language files we ship.
#include <algorithm>

#include "engine/text.h"
#include "testing/stand_in_player.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowLanguage : public MainWindow {
 protected:
  // An application folder holding the shipped language files, started with this Config.ini.
  void StartWithLanguages(const std::string& name, const std::string& configIni) {
    app = PrepareAppFolder(name);
    std::string shipped = ORVANE_SHIPPED_LANGUAGES;
    if (shipped[0] == '/') shipped = "Z:" + shipped;  // a Unix path seen from Wine
    fs::copy(PathFromUtf8(shipped), app / "Languages", fs::copy_options::recursive);
    std::ofstream(app / "Config.ini", std::ios::binary) << configIni;
    Open();
  }
};

TEST_F(WindowLanguage, SavedLanguageRetitlesTheWindowAndSelectsTheSavedEntries) {
  StartWithLanguages("language-english",
                     "[Config]\r\nLanguage=English\r\nAudioBitrate=48000 Hz, 192 kbps Lame\r\n"
                     "Priority=HIGHEST\r\nResize=Fit width\r\n");
  TFormMain& f = *form;
  std::vector<std::string> names = f.cbLanguage.Items();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"English", "简体中文", "繁體中文"}));
  EXPECT_EQ(f.cbLanguage.Text(), "English");

  EXPECT_EQ(f.lblResize.Text(), "Resize:");
  EXPECT_EQ(f.ActionList1.Get("aAddCmd").Caption, "&Add files");
  EXPECT_EQ(f.ActionList1.Get("aAddCmd").Hint, "Add video files to the list");
  EXPECT_EQ(f.lvBATColumns.at(0), "Source file");
  // The lists come from the file and select the saved texts; Channels is never saved: entry 0.
  EXPECT_EQ(f.cbAudioQuality.Index(), 1);
  EXPECT_EQ(f.cbPriority.Index(), 8);
  EXPECT_EQ(f.cbPriority.Text(), "Highest");
  EXPECT_EQ(f.cbResize.Index(), 4);
  EXPECT_EQ(f.cbChannels.Index(), 0);
  EXPECT_EQ(f.cbChannels.Text(), "Stereo");
  SaveScreenshot(f.Form.Handle(), "english");
}

TEST_F(WindowLanguage, PickingAnotherLanguageRetitlesAgainAndSelectsFromTheSettingsFile) {
  StartWithLanguages("language-switch", "[Config]\r\nLanguage=English\r\nResize=Fit width\r\n");
  TFormMain& f = *form;
  PickItem(f.cbResize, 2);  // not saved: the switch selects the saved entry again
  const auto names = f.cbLanguage.Items();
  const int chinese = static_cast<int>(std::find(names.begin(), names.end(), "简体中文") - names.begin());
  ASSERT_LT(chinese, static_cast<int>(names.size()));
  PickItem(f.cbLanguage, chinese);
  Pump(f.Form, std::chrono::milliseconds(300));
  EXPECT_EQ(f.lblResize.Text(), "视频缩放：");
  EXPECT_EQ(f.lvBATColumns.at(0), "源文件");
  EXPECT_EQ(f.ActionList1.Get("aAddCmd").Caption, "添加文件(&A)");
  // "Fit width" is no entry of the Chinese list: the fallback.
  EXPECT_EQ(f.cbResize.Index(), 0);
  SaveScreenshot(f.Form.Handle(), "simplified-chinese");
}

TEST_F(WindowLanguage, PreviewWritesTheScriptAndStartsThePlayerOnItsQuotedPath) {
  StartWithLanguages("preview", "[Config]\r\nLanguage=English\r\n");
  InstallStandInPlayer(app / "Tamsin Viewer");
  TFormMain& f = *form;
  dialogs.Files.push_back({Utf8Path(Clip("a320.avi")), Utf8Path(Clip("b640.avi"))});
  f.ActionList1.Get("aAddCmd").Execute();
  WaitForAdding(f);
  ASSERT_EQ(f.lvBAT.Count(), 2);

  // Without exactly one row selected nothing happens.
  f.lvBAT.Select(0, true);
  f.lvBAT.Select(1, true);
  f.ActionList1.Get("aPreviewCmd").Execute();
  EXPECT_FALSE(fs::exists(app / "jobs" / "pv.avs"));

  f.lvBAT.Select(0, false);
  f.ActionList1.Get("aPreviewCmd").Execute();
  ASSERT_TRUE(fs::exists(app / "jobs" / "pv.avs"));
  EXPECT_EQ(f.CurFileInfo.Width, 640);
  auto starts = WaitForStartRecords(app / "Tamsin Viewer", 1, std::chrono::seconds(20), kPlayerLog);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{AppPath("jobs\\pv.avs")}));
}

}  // namespace
}  // namespace orvane::testing
