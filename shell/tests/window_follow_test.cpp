// Following a batch through VirtualDub in the list's state column, and the list over a restart.
#include "engine/text.h"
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
  std::vector<std::string> StateColumn() const {
    std::vector<std::string> cells;
    for (int i = 0; i < form->lvBAT.Count(); ++i) cells.push_back(form->lvBAT.Cell(i, 5));
    return cells;
  }
  // Runs the clock's tick and the messages until the state column reads so (a minute at most).
  bool StatesBecome(const std::vector<std::string>& expected) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    do {
      form->Timer1Timer();
      if (StateColumn() == expected) return true;
      Pump(form->Form, std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
  bool MessageShown() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (dialogs.Boxes.empty() && std::chrono::steady_clock::now() < deadline) Pump(form->Form, std::chrono::milliseconds(20));
    return !dialogs.Boxes.empty();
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
  EXPECT_EQ(form->StatusBar1.PanelText(1), "VirtualDub: 1 / 3 ...");
  Release(1);
  ASSERT_TRUE(StatesBecome({"完成 (16 KB)", "失败", "转换中"})) << ::testing::PrintToString(StateColumn());
  EXPECT_EQ(form->StatusBar1.PanelText(1), "VirtualDub: 3 / 3 ...");
  // The state column lies beyond the list's width: scrolled into view for the picture.
  Pump(form->Form);
  SendMessageW(form->lvBAT.Handle(), LVM_SCROLL, 90, 0);
  RedrawWindow(form->lvBAT.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  Pump(form->Form);
  SaveScreenshot(form->Form.Handle(), "batch-states");

  Release(3);
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: 1 of 3 files failed:\r\ntwo.avi"});
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"完成 (16 KB)", "失败", "完成 (16 KB)"}));
  EXPECT_NE(form->StatusBar1.PanelText(1).find("Orvane 3.5.0"), std::string::npos);

  // What changes nothing in the output keeps the states; a change of the list clears them.
  Click(form->cbStayOnTop);
  form->Timer1Timer();
  EXPECT_EQ(StateColumn()[1], "失败");
  form->lvBAT.Select(0, true);
  form->aDelCmdExecute();
  Pump(form->Form);
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"", ""}));
}

TEST_F(WindowFollow, AChangeOfTheSettingsClearsTheStates) {
  Start("follow-settings", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddCopies({"one.avi"});
  form->sbBegin.Click();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: 1 file converted."});
  EXPECT_EQ(StateColumn(), std::vector<std::string>{"完成 (16 KB)"});
  Click(form->cb2pass);
  form->Timer1Timer();
  EXPECT_EQ(StateColumn(), std::vector<std::string>{""});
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
