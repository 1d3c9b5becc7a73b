// Following a batch through VirtualDub in the list's state column, and the list over a restart.
#include <algorithm>
#include <cstdlib>

#include "engine/text.h"
#include "engine/texts.h"
#include "platform/power.h"
#include "platform/process.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/job_state_text.h"
#include "testing/stand_in_jobs.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowFollow : public MainWindow {
 protected:
  void TearDown() override {
    for (int job = 1; job <= 3; ++job) Release(job);  // none stays held when a test stops early
    MainWindow::TearDown();
  }
  void Control(const std::string& instructions) { std::ofstream(app / "VirtualDub" / kConvertControl) << instructions; }
  void Release(int job) {
    if (!app.empty()) std::ofstream(app / "VirtualDub" / ReleaseFileName(job));
  }
  // The batch list with copies of the clips under these names, added by the dialog.
  void AddCopies(const std::vector<std::string>& names) {
    std::vector<std::string> files;
    for (size_t i = 0; i < names.size(); ++i) {
      const fs::path copy = app / PathFromUtf8(names[i]);
      fs::copy_file(Clip(i % 2 ? "b640.avi" : "a320.avi"), copy);
      files.push_back(Utf8Path(copy));
    }
    dialogs.Files.push_back(files);
    form->sbAdd.Click();
    AddingDone();
    ASSERT_EQ(form->lvBAT.Count(), static_cast<int>(names.size()));
  }
  // Files are added while the window goes on: runs its messages until that is over (a minute at most).
  void AddingDone() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (form->Adding() && std::chrono::steady_clock::now() < deadline) Pump(form->Form, std::chrono::milliseconds(20));
    Pump(form->Form);
  }
  std::vector<int> Pictures() const {
    std::vector<int> pictures;
    for (int i = 0; i < form->lvBAT.Count(); ++i) pictures.push_back(form->lvBAT.RowPicture(i));
    return pictures;
  }
  std::vector<std::string> StateColumn() const {
    std::vector<std::string> cells;
    for (int i = 0; i < form->lvBAT.Count(); ++i) cells.push_back(form->lvBAT.Cell(i, 5));
    return cells;
  }
  // The state column with each done row's size left out: "完成" for "完成（44 KB）".
  std::vector<std::string> States() const {
    std::vector<std::string> cells = StateColumn();
    for (std::string& c : cells)
      c = c.starts_with("完成（") ? "完成" : WithoutFigures(c);
    return cells;
  }
  // What a done row shows for this output once it is written (after the size preset's tag).
  std::string DoneText(const std::string& output) const {
    for (const auto& entry : fs::directory_iterator(app / "out")) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("]" + output) || name == output)
        return "完成（" + std::to_string((entry.file_size() + 1023) / 1024) + " KB）";
    }
    return "no output " + output;
  }
  // Runs the clock's tick and the messages until the states read so (a minute at most).
  bool StatesBecome(const std::vector<std::string>& expected) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    do {
      form->Timer1Timer();
      if (States() == expected) return true;
      Pump(form->Form, std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  bool MessageShown(size_t count = 1) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (dialogs.Boxes.size() < count && std::chrono::steady_clock::now() < deadline)
      Pump(form->Form, std::chrono::milliseconds(20));
    return dialogs.Boxes.size() >= count;
  }
  bool Enabled(const char* action) {
    form->ActionList1Update();
    return form->ActionList1.Get(action).Enabled;
  }
  // The job lists VirtualDub was started on, each as the outputs its jobs save (lower-cased, as
  // the scripts name them), in order.
  // Waits (20 seconds at most) for `count` of them: a start is recorded once the program runs.
  std::vector<std::vector<std::string>> StartedBatches(size_t count) const {
    std::vector<std::vector<std::string>> batches;
    for (const auto& record : WaitForStartRecords(app / "VirtualDub", count, std::chrono::seconds(20))) {
      std::ifstream in(PathFromUtf8(record.at(2)), std::ios::binary);
      std::vector<std::string> outputs;
      for (std::string line; std::getline(in, line);)
        if (auto at = line.find("SaveAVI(\""); at != std::string::npos) {
          const std::string name = fs::path(line.substr(at + 9, line.find('"', at + 9) - at - 9)).filename().string();
          outputs.push_back(name.substr(name.find(']') + 1));  // after the size preset's tag, if any
        }
      batches.push_back(outputs);
    }
    return batches;
  }
};

TEST_F(WindowFollow, ThreeJobsAreFollowedInTheStateColumnAndSummedUpAtTheEnd) {
  Start("follow", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  Control("hold 1\nfail 2\nhold 3\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi", "three.avi"});
  form->Form.SetCurrentHint("");
  form->sbBegin.Click();
  ASSERT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes.front().Text;

  ASSERT_TRUE(StatesBecome({"转换中", "等待", "等待"})) << ::testing::PrintToString(StateColumn());
  // The row, the status bar and the title (so the taskbar) give the share written so far.
  const std::string converting = StateColumn()[0];
  EXPECT_TRUE(converting.starts_with("转换中 ") && converting.ends_with("%")) << converting;
  EXPECT_EQ(form->StatusBar1.PanelText(1).rfind("VirtualDub: 1 / 3 ... ", 0), 0u) << form->StatusBar1.PanelText(1);
  EXPECT_TRUE(form->StatusBar1.PanelText(1).ends_with("%")) << form->StatusBar1.PanelText(1);
  EXPECT_TRUE(form->Form.Text().ends_with("% - Orvane 3.5.0")) << form->Form.Text();
  Release(1);
  ASSERT_TRUE(StatesBecome({"完成", "失败", "转换中"})) << ::testing::PrintToString(StateColumn());
  EXPECT_EQ(form->StatusBar1.PanelText(1).rfind("VirtualDub: 3 / 3 ... ", 0), 0u) << form->StatusBar1.PanelText(1);
  // Each state also as a picture before the name.
  EXPECT_EQ(Pictures(), (std::vector<int>{shell::StatePicture(JobState::Done), shell::StatePicture(JobState::Failed),
                                          shell::StatePicture(JobState::Converting)}));
  // The state column lies beyond the list's width: scrolled into view for the picture.
  Pump(form->Form);
  SendMessageW(form->lvBAT.Handle(), LVM_SCROLL, 90, 0);
  RedrawWindow(form->lvBAT.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Pump(form->Form);
  SaveScreenshot(form->Form.Handle(), "batch-states");

  Release(3);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"Conversion finished: 2 of 3 files converted.\r\nFailed:\r\ntwo.avi"});
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{DoneText("one.avi"), "失败", DoneText("three.avi")}));
  EXPECT_NE(form->StatusBar1.PanelText(1).find("Orvane 3.5.0"), std::string::npos);
  EXPECT_EQ(form->Form.Text(), "Orvane 3.5.0");

  // What changes nothing in the output keeps the states; so does a change of the list, for the
  // rows that stay.
  Click(form->cbStayOnTop);
  form->Timer1Timer();
  EXPECT_EQ(StateColumn()[1], "失败");
  const std::string three = DoneText("three.avi");
  form->lvBAT.Select(0, true);
  form->aDelCmdExecute();
  Pump(form->Form);
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"失败", three}));
}

TEST_F(WindowFollow, AChangeOfTheSettingsClearsTheStates) {
  Start("follow-settings", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi"});
  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: 1 file converted."});
  EXPECT_EQ(StateColumn(), std::vector<std::string>{DoneText("one.avi")});
  Click(form->cb2pass);
  form->Timer1Timer();
  EXPECT_EQ(StateColumn(), std::vector<std::string>{""});
}

// Rows removed and added while VirtualDub runs: each state stays with the file it is for.
TEST_F(WindowFollow, StatesBelongToTheirFilesWhateverRowsAreRemovedOrAdded) {
  Start("follow-rows", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  Control("hold 1\nfail 2\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi", "three.avi"});
  form->sbBegin.Click();
  ASSERT_TRUE(StatesBecome({"转换中", "等待", "等待"})) << ::testing::PrintToString(StateColumn());
  form->lvBAT.Select(0, true);
  form->aDelCmdExecute();
  fs::copy_file(Clip("a320.avi"), app / "four.avi");
  dialogs.Files.push_back({AppPath("four.avi")});
  form->sbAdd.Click();
  AddingDone();
  ASSERT_EQ(form->lvBAT.Count(), 3);
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"等待", "等待", ""}));

  Release(1);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"Conversion finished: 2 of 3 files converted.\r\nFailed:\r\ntwo.avi"});
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"失败", DoneText("three.avi"), ""}));
}

// What a batch did not convert is converted again on its own, with the settings of now.
TEST_F(WindowFollow, TheRetryCommandConvertsExactlyTheRowsThatFailedOrCameOutIncomplete) {
  Start("follow-retry", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  Control("fail 2\ncut 3\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi", "three.avi", "four.avi"});
  EXPECT_FALSE(Enabled("aRetryCmd"));
  // In the pop-up menu right after the begin command.
  const auto& entries = form->pmList->Entries();
  auto begin = std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.Name == "pmiBegin"; });
  ASSERT_NE(begin + 1, entries.end());
  EXPECT_EQ((begin + 1)->ActionName, "aRetryCmd");
  EXPECT_EQ(form->ActionList1.Get("aRetryCmd").Caption, "重新转换失败的文件(&R)");

  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts().back(), "Conversion finished: 2 of 4 files converted.\r\nIncomplete:\r\n"
                                    "three.avi (cut off)\r\nFailed:\r\ntwo.avi");
  const std::vector<std::string> ended = StateColumn();
  EXPECT_EQ(ended[1], "失败");
  EXPECT_EQ(ended[2], "不完整（cut off）");
  SendMessageW(form->lvBAT.Handle(), LVM_SCROLL, 90, 0);  // the state column into view
  Pump(form->Form);
  SaveScreenshot(form->Form.Handle(), "batch-incomplete");
  ASSERT_TRUE(Enabled("aRetryCmd"));

  Control("");
  form->ActionList1.Get("aRetryCmd").Execute();
  ASSERT_TRUE(MessageShown(2));
  EXPECT_EQ(dialogs.Texts().back(), "Conversion finished: all 2 files converted.");
  const auto batches = StartedBatches(2);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[1], (std::vector<std::string>{"two.avi", "three.avi"}));
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{ended[0], DoneText("two.avi"), DoneText("three.avi"), ended[3]}));
  EXPECT_FALSE(Enabled("aRetryCmd"));
}

// A file gone or no longer a video since it was added: its row fails with the reason, the others are converted.
TEST_F(WindowFollow, SourcesThatCannotBeConvertedFailOnTheirRowsAndTheOthersAreConverted) {
  Start("follow-left-out", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi", "three.avi", "four.avi"});
  fs::remove(app / "two.avi");
  fs::remove(app / "four.avi");
  std::ofstream(app / "four.avi") << "no video now";

  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: 2 of 4 files converted.\r\nFailed:\r\n"
                                                      "two.avi (source file does not exist)\r\n"
                                                      "four.avi (not a video file)"});
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{DoneText("one.avi"), "失败（source file does not exist）",
                                                     DoneText("three.avi"), "失败（not a video file）"}));
  EXPECT_EQ(StartedBatches(1), (std::vector<std::vector<std::string>>{{"one.avi", "three.avi"}}));
  SendMessageW(form->lvBAT.Handle(), LVM_SCROLL, 90, 0);  // the state column into view
  Pump(form->Form);
  SaveScreenshot(form->Form.Handle(), "batch-left-out");
  EXPECT_TRUE(Enabled("aRetryCmd"));

  // With none of them left, nothing starts and the message says why.
  form->lvBAT.Select(0, true);
  form->lvBAT.Select(2, true);
  form->aDelCmdExecute();
  Pump(form->Form);
  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown(2));
  EXPECT_EQ(dialogs.Texts().back(), "Error: None of the files can be converted:\r\n" + AppPath("two.avi") +
                                        " (source file does not exist)\r\n" + AppPath("four.avi") +
                                        " (not a video file)");
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"失败（source file does not exist）", "失败（not a video file）"}));
  EXPECT_EQ(ReadStartRecords(app / "VirtualDub").size(), 1u);
}

// No codec settings file yet, as in the shipped folder: the begin command says what to do, and the
// file imported then is the one used.
TEST_F(WindowFollow, WithoutCodecSettingsTheBeginCommandSaysWhatToDoAndAnImportedFileIsUsed) {
  app = PrepareAppFolder("follow-no-vcf", true, 300);
  fs::rename(app / "vcf" / "xvid.vcf", app / "xvid.vcf");  // made in VirtualDub, not yet imported
  Open();
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi"});
  EXPECT_EQ(form->cbVcfFile.Count(), 0);
  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts().back(), Text(TextId::NoCodecFile, {AppPath("vcf\\")}));
  EXPECT_NE(dialogs.Texts().back().find("Save processing settings"), std::string::npos);

  dialogs.Files.push_back({AppPath("xvid.vcf")});
  form->lblLoadVcf.OnClick();
  EXPECT_EQ(form->cbVcfFile.Text(), "xvid.vcf");
  EXPECT_EQ(form->lblLoadVcfOK.Text(), "√");
  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown(4));  // after the import's two
  EXPECT_EQ(dialogs.Texts().back(), "Conversion finished: 1 file converted.");
}

// Names the system's code page cannot hold (Hangul, a heart, an emoji in GBK; Simplified characters
// in Big5) are added and converted under their own names: the AviSynth scripts, ANSI files, name
// each source by its short form. Run in zh_CN, and in zh_TW by a test of its own.
TEST_F(WindowFollow, NamesBeyondTheCodePageAreConvertedUnderTheirOwnNames) {
  Start("follow-beyond", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  const char* locale = std::getenv("ORVANE_WINDOW_LOCALE");
  const bool traditional = locale && std::string(locale) == "zh_TW";
  const std::vector<std::string> stems =
      traditional ? std::vector<std::string>{"简体中文视频"}
                  : std::vector<std::string>{"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "\xE2\x99\xA5 love",
                                             "\xF0\x9F\x98\x80 smile"};
  std::vector<std::string> names;
  for (const std::string& stem : stems) names.push_back(stem + ".avi");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies(names);
  ASSERT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes.front().Text;
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(form->lvBAT.Cell(static_cast<int>(i), 0), AppPath(names[i]));

  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts().back(), names.size() == 1 ? std::string("Conversion finished: 1 file converted.")
                                                      : "Conversion finished: all 3 files converted.");
  // Each output under its source's own name, after the size preset's tag (lower-cased, as the
  // scripts name them).
  std::vector<std::string> outputs;
  for (const auto& entry : fs::directory_iterator(app / "out")) outputs.push_back(PathToUtf8(entry.path().filename()));
  std::sort(outputs.begin(), outputs.end());
  std::vector<std::string> expected;
  for (const std::string& name : names) expected.push_back("[q8]" + name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(outputs, expected);
  // The scripts hold the code page's characters only, and name the very files.
  for (const auto& batch : fs::directory_iterator(app / "jobs"))
    for (size_t i = 0; i < names.size(); ++i) {
      std::ifstream in(batch.path() / ("me" + std::to_string(i) + ".avs"), std::ios::binary);
      const std::string avs{std::istreambuf_iterator<char>(in), {}};
      const size_t at = avs.find("VideoFile = \"") + 13;
      const std::string named = avs.substr(at, avs.find('"', at) - at);
      EXPECT_TRUE(std::all_of(named.begin(), named.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
          << named;  // the short forms are ASCII
      EXPECT_TRUE(fs::equivalent(PathFromUtf8(named), app / PathFromUtf8(names[i]))) << named;
    }
}

// A second begin while VirtualDub runs asks first; both batches are then followed to their own ends.
TEST_F(WindowFollow, ASecondBatchWhileOneRunsIsAskedForAndWritesNoneOfTheFirstsFiles) {
  Start("follow-second", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  Control("hold 1\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi"});
  form->sbBegin.Click();
  ASSERT_TRUE(StatesBecome({"转换中", "等待"})) << ::testing::PrintToString(StateColumn());

  form->sbBegin.Click();  // answered No
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Question);
  EXPECT_EQ(dialogs.Boxes[0].Text, Text(TextId::SecondBatch));
  EXPECT_EQ(StartedBatches(1).size(), 1u);

  dialogs.Answers.push_back(true);
  form->sbBegin.Click();
  const auto batches = StartedBatches(2);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[1], (std::vector<std::string>{"one (2).avi", "two (2).avi"}));
  Release(1);
  ASSERT_TRUE(MessageShown(5));  // the question twice, the renames, and one message for each batch
  const std::vector<std::string> texts = dialogs.Texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Conversion finished: all 2 files converted."), 2);
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{DoneText("one (2).avi"), DoneText("two (2).avi")}));
}

// A batch of orvane-cli, with an application folder of its own, into the folder the window's batch
// writes: it takes no output the window's batch claims, though its VirtualDub has not reached it.
TEST_F(WindowFollow, ABatchOfTheCommandLineMeanwhileTakesOutputsOfItsOwn) {
  Start("follow-cli", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  Control("hold 1\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi"});
  form->sbBegin.Click();
  ASSERT_TRUE(StatesBecome({"转换中", "等待"})) << ::testing::PrintToString(StateColumn());

  const fs::path other = PrepareAppFolder("follow-cli-other", true, 0);
  const fs::path source = other / "two.avi";
  fs::copy_file(Clip("a320.avi"), source);
  const platform::Process cli = platform::StartProgram(
      Utf8Path(BinaryDir() / "bin" / "orvane-cli.exe"),
      "batch \"" + Utf8Path(source) + "\" --app-dir \"" + Utf8Path(other) + "\" --vcf xvid.vcf --out \"" +
          Utf8Path(app / "out") + "\" --size 0 --wait",
      platform::ShowMode::Hidden);
  ASSERT_TRUE(cli.Started());
  cli.Wait();
  EXPECT_EQ(cli.ExitCode(), 0);
  EXPECT_TRUE(fs::exists(app / "out" / "[Q8]two (2).avi"));

  Release(1);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts().back(), "Conversion finished: all 2 files converted.");
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{DoneText("one.avi"), DoneText("two.avi")}));
}

TEST_F(WindowFollow, TheListComesBackAfterARestartWithoutTheFileDeletedMeanwhile) {
  Start("saved-list");
  AddCopies({"one.avi", "two 二.avi", "three.avi"});
  Pump(form->Form);  // saved after the change, before any close
  const std::string one = AppPath("one.avi"), two = AppPath("two 二.avi"), three = AppPath("three.avi");
  std::ifstream saved(app / "Batch.lst", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
            "\xEF\xBB\xBF" + one + "\r\n" + two + "\r\n" + three + "\r\n");
  saved.close();

  form->Form.Close();
  form.reset();
  fs::remove(app / PathFromUtf8("two 二.avi"));
  Open();
  AddingDone();
  ASSERT_EQ(form->lvBAT.Count(), 2);
  EXPECT_EQ(form->lvBAT.Cell(0, 0), one);
  EXPECT_EQ(form->lvBAT.Cell(1, 0), three);
  EXPECT_EQ(form->lvBAT.Cell(1, 4), "320 x 240");
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"These files of the last batch list are gone:\n" + two +
                                     "\n\nKeep them in the list for a later start? (No forgets them.)"});
  EXPECT_EQ(ConfigText().find("one.avi"), std::string::npos);

  form->aClearCmdExecute();
  Pump(form->Form);
  EXPECT_FALSE(fs::exists(app / "Batch.lst"));
}

TEST_F(WindowFollow, ASavedListThatCannotBeWrittenIsReportedOnce) {
  Start("saved-list-refused");
  AddCopies({"one.avi"});
  Pump(form->Form);
  form->Form.Close();
  form.reset();
  fs::permissions(app / "Batch.lst", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  Open();
  AddingDone();
  ASSERT_EQ(form->lvBAT.Count(), 1);
  const std::vector<std::string> once{"Cannot write file: " + AppPath("Batch.lst") + " (it is read-only)"};
  EXPECT_EQ(dialogs.Texts(), once);

  fs::copy_file(Clip("b640.avi"), app / "two.avi");
  dialogs.Files.push_back({AppPath("two.avi")});
  form->sbAdd.Click();
  AddingDone();
  ASSERT_EQ(form->lvBAT.Count(), 2);
  form->lvBAT.Select(0, true);
  form->aDelCmdExecute();
  Pump(form->Form);
  form->Form.Close();
  EXPECT_EQ(dialogs.Texts(), once);
}

}  // namespace
}  // namespace orvane::testing

namespace orvane::testing {
namespace {

// Records what the window asks of the system's power instead of asking it.
class PowerRecorder : public platform::Power {
 public:
  PowerRecorder() { platform::SetPower(this); }
  ~PowerRecorder() override { platform::SetPower(nullptr); }
  void KeepAwake(bool on) override { Awake.push_back(on); }
  std::vector<bool> Awake;
};

// Pause, continue and stop from the list's commands, the system kept awake only meanwhile, and
// the states with the retry set back after a restart.
TEST_F(WindowFollow, PauseContinueAndStopAndTheStatesAfterARestart) {
  PowerRecorder power;
  Start("follow-stop", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  Control("hold 2\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi", "two.avi", "three.avi"});
  EXPECT_FALSE(Enabled("aStopCmd"));
  EXPECT_FALSE(Enabled("aPauseCmd"));
  form->sbBegin.Click();
  ASSERT_TRUE(StatesBecome({"完成", "转换中", "等待"})) << ::testing::PrintToString(StateColumn());
  EXPECT_EQ(power.Awake, std::vector<bool>{true});
  EXPECT_TRUE(Enabled("aStopCmd"));
  EXPECT_TRUE(Enabled("aStopAfterCmd"));
  ASSERT_TRUE(Enabled("aPauseCmd"));

  form->ActionList1.Get("aPauseCmd").Execute();
  EXPECT_EQ(StateColumn()[1], "已暂停");
  form->pmList->Refresh();
  form->ActionList1Update();
  EXPECT_EQ(form->pmList->Caption(*std::find_if(form->pmList->Entries().begin(), form->pmList->Entries().end(),
                                                [](const auto& e) { return e.Name == "pmiPause"; })),
            "继续(&U)");
  form->ActionList1.Get("aPauseCmd").Execute();
  ASSERT_TRUE(StatesBecome({"完成", "转换中", "等待"})) << ::testing::PrintToString(StateColumn());

  form->ActionList1.Get("aStopCmd").Execute();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts().back(),
            "Conversion finished: 1 of 3 files converted.\r\nNot converted (stopped):\r\ntwo.avi\r\nthree.avi");
  const std::vector<std::string> stopped = {DoneText("one.avi"), "已停止", "未转换"};
  EXPECT_EQ(StateColumn(), stopped);
  EXPECT_EQ(power.Awake, (std::vector<bool>{true, false}));
  EXPECT_FALSE(Enabled("aStopCmd"));
  EXPECT_TRUE(Enabled("aRetryCmd"));

  // After a restart the rows show what the batch came to, and the retry converts the two.
  form->Form.Close();
  form.reset();
  dialogs.Boxes.clear();
  Open();
  AddingDone();
  EXPECT_EQ(StateColumn(), stopped);
  ASSERT_TRUE(Enabled("aRetryCmd"));
  Control("");
  form->ActionList1.Get("aRetryCmd").Execute();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts().back(), "Conversion finished: all 2 files converted.");
  EXPECT_EQ(StartedBatches(2).at(1), (std::vector<std::string>{"two.avi", "three.avi"}));

  // Then only what is not done: every row is kept, no VirtualDub starts.
  dialogs.Boxes.clear();
  form->ActionList1.Get("aSkipDoneCmd").Execute();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(StateColumn(), std::vector<std::string>(3, "完成（已有）"));
  EXPECT_EQ(ReadStartRecords(app / "VirtualDub").size(), 2u);
}

}  // namespace
}  // namespace orvane::testing
