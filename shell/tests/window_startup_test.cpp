// Start-up and close of the real window on a prepared application folder.
#include <thread>

#include "engine/config.h"
#include "engine/files.h"
#include "engine/version.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

using WindowStartup = MainWindow;

// With no Config.ini all values are defaults, and the preset is applied after them: it sets the
// 320x240 target, the rate and the rotation.
TEST_F(WindowStartup, FirstStartWithoutConfigIni) {
  Start("first-start");
  TFormMain& f = *form;
  EXPECT_EQ(f.Form.Text(), kVersionText);
  EXPECT_EQ(f.cbAudioQuality.Index(), 5);
  EXPECT_EQ(f.cbAudioQuality.Text(), "44100 Hz, 128 kbps Lame");
  EXPECT_EQ(f.speVolume.Value(), 100);
  EXPECT_EQ(f.cbResize.Index(), 0);
  EXPECT_EQ(f.cbPriority.Text(), "Idle");
  EXPECT_EQ(f.cbVideoSize.Index(), 0);
  EXPECT_EQ(f.Target.TargetWidth, 320);
  EXPECT_EQ(f.Target.TargetHeight, 240);
  EXPECT_FALSE(f.cbRotate.Checked());  // the preset overrides the stored default
  EXPECT_EQ(f.cbFPS.Text(), "18.000");
  // The levels value is filled in although its box stays disabled until levels are ticked.
  EXPECT_EQ(f.speLevels.Value(), 3);
  EXPECT_FALSE(f.speLevels.Enabled());
  EXPECT_EQ(f.cbChannels.Index(), 0);  // as the command line's --config reads it
  EXPECT_EQ(f.edtDstDirectory.Text(), "D:\\");
  EXPECT_FALSE(f.edtVideoSizeW.Enabled());
  EXPECT_EQ(f.edtVideoSizeW.Text(), "320");
  EXPECT_EQ(f.cbVcfFile.Text(), "xvid.vcf");  // one file: the first, in place of a tenth
  EXPECT_EQ(f.lblLoadVcfOK.Text(), "√");
  EXPECT_TRUE(fs::is_directory(app / "jobs"));
  // The streamed part is evaluated when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes.front().Text;
  EXPECT_EQ(f.StatusBar1.PanelText(1), "Vcf设置读取成功！");  // until the first hint or tick
  SaveScreenshot(f.Form.Handle(), "first-start");
}

TEST_F(WindowStartup, MissingVirtualDubIsReportedAndStartUpGoesOn) {
  Start("no-virtualdub", "", /*withVirtualDub=*/false);
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  // Where VirtualDub must be put: Orvane does not contain it.
  EXPECT_EQ(dialogs.Boxes[0].Text, "Error: VirtualDub not found. Please put VirtualDub there: " +
                                       AppPath("VirtualDub\\VirtualDub.exe"));
  EXPECT_EQ(dialogs.Boxes[0].Caption, "Orvane");
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Information);
  // An empty path marks the missing program. Start-up still goes on to create the jobs folder.
  EXPECT_TRUE(form->VirtualDubExe.empty());
  EXPECT_TRUE(fs::is_directory(app / "jobs"));
}

TEST_F(WindowStartup, GivenConfigIniWithCustomSize) {
  // With a custom size no preset is applied, so the stored rotation and rate stand, unlike on a
  // first start. The codec file is matched without regard to case and shown under its name on
  // disk.
  Start("custom-size",
        "[Config]\r\nCustomVideoSize=1\r\nVideoWidth=400\r\nVideoHeight=300\r\nRotate=1\r\nFps=25.000\r\n"
        "Priority=highest\r\nVolume=2000\r\nVcfFile=XVID.VCF\r\n");
  TFormMain& f = *form;
  EXPECT_EQ(f.Target.TargetWidth, 400);
  EXPECT_EQ(f.Target.TargetHeight, 300);
  EXPECT_DOUBLE_EQ(f.Target.TargetAspect, 400.0 / 300.0);
  EXPECT_TRUE(f.cbRotate.Checked());
  EXPECT_EQ(f.cbFPS.Text(), "25.000");
  EXPECT_TRUE(f.edtVideoSizeW.Enabled());
  EXPECT_FALSE(f.cbVideoSize.Enabled());
  EXPECT_EQ(f.cbPriority.Index(), 8);
  EXPECT_EQ(f.speVolume.Value(), 980);  // brought into its range
  EXPECT_EQ(f.cbVcfFile.Text(), "xvid.vcf");
  EXPECT_FALSE(f.VcfLines.Empty());
  EXPECT_EQ(f.lblLoadVcfOK.Text(), "√");
  SaveScreenshot(f.Form.Handle(), "custom-size");
}

// Each number falls back by itself: the width abc becomes 320, while the height beside it keeps
// its 300.
TEST_F(WindowStartup, StoredSizeThatIsNoNumberReadsAsItsDefault) {
  Start("bad-width", "[Config]\r\nCustomVideoSize=1\r\nVideoWidth=abc\r\nVideoHeight=300\r\n");
  EXPECT_EQ(form->edtVideoSizeW.Text(), "320");
  EXPECT_EQ(form->Target.TargetWidth, 320);
  EXPECT_EQ(form->Target.TargetHeight, 300);
  EXPECT_TRUE(dialogs.Boxes.empty());
  EXPECT_TRUE(fs::is_directory(app / "jobs"));  // start-up ran to its end
}

// The window's controls hold what the engine reads from the same Config.ini, whose codec file is
// none of those listed: with fewer than ten the first, else the tenth.
TEST_F(WindowStartup, ControlsHoldWhatTheEngineReads) {
  // Most values differ from the defaults, so a control that was not filled from the file would
  // show in the comparison. Volume=5 lies below the volume box's minimum of 15, and window and
  // engine must still agree on it.
  const std::string ini =
      "[Config]\r\nVcfFile=gone.vcf\r\nPriority=lower\r\nVolume=5\r\nCustomVideoSize=1\r\nVideoWidth=400\r\n"
      "VideoHeight=300\r\nFps=23.976\r\nRotate=1\r\nUseLevels=1\r\nLevelsValue=12\r\nStayOnTop=1\r\n"
      "Resize=寬屏幕裁減\r\nAudioBitrate=32000 Hz,  96 kbps Mp3\r\n[ConfigX]\r\nUseAVISource=1\r\nUseLogo=0\r\n";
  // The prepared folder already holds xvid.vcf. Two more make three files, fewer than ten, so the
  // first, a.vcf, is taken. Eleven more, a to k, make twelve, and the tenth is j.vcf.
  for (int extra : {2, 11}) {
    SCOPED_TRACE(extra);
    app = PrepareAppFolder("engine-read", true);
    for (int i = 0; i < extra; ++i) std::ofstream(app / "vcf" / (std::string(1, char('a' + i)) + ".vcf")) << "";
    std::ofstream(app / "Config.ini", std::ios::binary) << platform::Utf8ToAnsi(ini);
    Open();
    ConversionSettings read;
    ReadConfigSettings(IniFile(AppPath("Config.ini")), read, BuiltInSettingLists(ListVcfFiles(AppPath("vcf\\"))));
    read.cbLanguage = "";  // no language files here
    EXPECT_EQ(form->Settings(), read);
    EXPECT_EQ(form->cbVcfFile.Text(), extra == 2 ? "a.vcf" : "j.vcf");
    // The window is closed and released before the next round prepares the folder and writes
    // Config.ini again, because closing saves a Config.ini of its own.
    form->Form.Close();
    form.reset();
  }
}

TEST_F(WindowStartup, CloseWritesTheKeysInOrderAndDeletesTheWorkingFolder) {
  Start("close-writes");
  // One setting is changed by hand, so UseLevels=1 below shows that the file is written from the
  // controls and not from the defaults.
  Click(form->cbLevels);
  form->Form.Close();
  EXPECT_TRUE(form->Form.Closed());
  // The whole file is compared, so a new, renamed or moved key has to be entered here too.
  EXPECT_EQ(ConfigText(), platform::Utf8ToAnsi(
            "[Config]\r\nLanguage=\r\nStayOnTop=0\r\nOutPath=D:\\\r\nAudioBitrate=44100 Hz, 128 kbps Lame\r\n"
            "Volume=100\r\nFps=18.000\r\nVcfFile=xvid.vcf\r\nResize=按比例適應\r\nPriority=Idle\r\nRotate=0\r\n"
            "UseLevels=1\r\nLevelsValue=3\r\nCustomVideoSize=0\r\nVideoWidth=320\r\nVideoHeight=240\r\n"
            "[ConfigX]\r\nUseLogo=1\r\nUseAVISource=0\r\nLogoText=\r\n"
            "[Window]\r\nWidth=427\r\nHeight=491\r\nMaximized=0\r\nColumns=145,30,36,38,44,104\r\n"));
  EXPECT_FALSE(fs::exists(app / "jobs"));
}

TEST_F(WindowStartup, UnwritableConfigIniIsReportedOnceAndTheProgramStillEnds) {
  Start("read-only-config", "[Config]\r\nVolume=120\r\n");
  SetFileAttributesW((app / "Config.ini").c_str(), FILE_ATTRIBUTE_READONLY);
  // Also refuse the replacement file beside it.
  SetFileAttributesW(app.c_str(), FILE_ATTRIBUTE_READONLY);
  // The save fails here, yet the window must close after a single message. The jobs folder then
  // stays, and the old file keeps its bytes.
  form->Form.Close();
  // The attributes are taken back before the checks, so that a failed ASSERT cannot leave a locked
  // folder behind for the next run.
  SetFileAttributesW(app.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesW((app / "Config.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(form->Form.Closed());
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_NE(dialogs.Boxes[0].Text.find("Config.ini"), std::string::npos) << dialogs.Boxes[0].Text;
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Stop);
  EXPECT_TRUE(fs::is_directory(app / "jobs"));
  EXPECT_EQ(ConfigText(), "[Config]\r\nVolume=120\r\n");
}

TEST_F(WindowStartup, TimerShowsDubInProgressWhileVirtualDubRunsAndCloseKeepsJobs) {
  Start("dub-in-progress", "", true, /*virtualDubStayMs=*/4000);
  // The timer's handler is called directly, so the test need not wait for a tick. No VirtualDub
  // window is expected yet.
  form->Timer1Timer();
  EXPECT_FALSE(form->DubInProgress);
  EXPECT_EQ(form->StatusBar1.PanelText(1), "Orvane 3.5.0");
  ASSERT_TRUE(platform::StartProgram(form->VirtualDubExe, "", platform::ShowMode::Hidden));
  // A started process needs time to show its window, which is looked for by its class name. The
  // wait ends after 15 seconds at the latest.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!FindWindowW(L"VirtualDub", nullptr) && std::chrono::steady_clock::now() < deadline)
    Pump(form->Form, std::chrono::milliseconds(50));
  // Hints and the timer's text share this panel, so the current hint is emptied before the tick.
  form->Form.SetCurrentHint("");
  form->Timer1Timer();
  EXPECT_TRUE(form->DubInProgress);
  EXPECT_EQ(form->StatusBar1.PanelText(1), "Orvane 3.5.0(dub in progress)");
  EXPECT_FALSE(form->StatusBar1.PanelText(0).empty());
  // While a dub is in progress, closing must leave the jobs folder, which it otherwise deletes.
  form->Form.Close();
  EXPECT_TRUE(fs::is_directory(app / "jobs"));
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Waits for the program to end, so that its window is not taken for a running dub by a later
  // test. The form is closed by now, so a plain sleep replaces the pump.
  while (FindWindowW(L"VirtualDub", nullptr) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

TEST_F(WindowStartup, ExitAsksAndNoKeepsTheWindowWithoutSaving) {
  Start("exit-question");
  // No answer is scripted, and the question then counts as answered with No. The window stays open
  // and no Config.ini appears, because saving belongs to the close.
  form->sbExit.Click();
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "Exit Orvane 3.5.0, Are you sure ?");
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Question);
  EXPECT_FALSE(form->Form.Closed());
  EXPECT_FALSE(fs::exists(app / "Config.ini"));
  // The scripted Yes goes to the second question, which closes the window and writes the file.
  dialogs.Answers.push_back(true);
  form->sbExit.Click();
  EXPECT_TRUE(form->Form.Closed());
  EXPECT_TRUE(fs::exists(app / "Config.ini"));
}

}  // namespace
}  // namespace orvane::testing
