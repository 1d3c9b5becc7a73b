// A close while VirtualDub converts, and the batch followed again by the next start of the window.
#include "testing/stand_in_jobs.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowFoundBatch : public MainWindow {
 protected:
  void TearDown() override {
    Release(1);  // none stays held when a test stops early
    MainWindow::TearDown();
  }
  void Release(int job) {
    if (!app.empty()) std::ofstream(app / "VirtualDub" / ReleaseFileName(job));
  }
  std::vector<std::string> StateColumn() const {
    std::vector<std::string> cells;
    for (int i = 0; i < form->lvBAT.Count(); ++i) cells.push_back(WithoutFigures(form->lvBAT.Cell(i, 5)));
    return cells;
  }
  // Runs the clock's tick and the messages until the state column reads so (a minute at most).
  bool StatesBecome(const std::vector<std::string>& expected) {
    return PumpUntil(form->Form, [&] {
      form->Timer1Timer();
      return StateColumn() == expected;
    });
  }
};

TEST_F(WindowFoundBatch, AClosedWindowLeavesVirtualDubConvertingAndTheNextStartFollowsItToItsEnd) {
  Start("found-batch", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  std::ofstream(app / "VirtualDub" / kConvertControl) << "hold 1\n";
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  std::vector<std::string> files;
  for (const char* name : {"one.avi", "two.avi"}) {
    fs::copy_file(Clip("a320.avi"), app / name);
    files.push_back(AppPath(name));
  }
  dialogs.Files.push_back(files);
  form->sbAdd.Click();
  WaitForAdding(*form);
  form->sbBegin.Click();
  ASSERT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes.front().Text;
  ASSERT_TRUE(StatesBecome({"转换中", "等待"})) << ::testing::PrintToString(StateColumn());

  // The close asks first; cancel keeps the window.
  const std::string question =
      "VirtualDub is converting. Stop the batch and close Orvane? Yes: VirtualDub is stopped now. No: VirtualDub goes "
      "on converting; the files will be found in the output folder, and when Orvane starts while VirtualDub still "
      "converts, it follows the batch again. Cancel: Orvane stays open.";
  form->Form.Close();
  EXPECT_FALSE(form->Form.Closed());
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, question);
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Question);
  dialogs.ThreeWayAnswers.push_back(ui::Dialogs::Answer::No);
  form->DubInProgress = false;  // as in the second after the begin, before the clock saw VirtualDub
  form->Form.Close();
  ASSERT_TRUE(form->Form.Closed());
  form.reset();
  dialogs.Boxes.clear();
  EXPECT_TRUE(fs::is_directory(app / "jobs"));

  // The next start finds the batch through its folder while VirtualDub still holds job 1.
  Open();
  WaitForAdding(*form);
  ASSERT_TRUE(StatesBecome({"转换中", "等待"})) << ::testing::PrintToString(StateColumn());
  form->Form.SetCurrentHint("");
  form->Timer1Timer();
  EXPECT_EQ(form->StatusBar1.PanelText(1).rfind("VirtualDub: 1 / 2 ...", 0), 0u) << form->StatusBar1.PanelText(1);
  EXPECT_TRUE(dialogs.Boxes.empty());
  Release(1);
  ASSERT_TRUE(PumpUntil(form->Form, [&] { return !dialogs.Boxes.empty(); }));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: all 2 files converted."});
  for (const std::string& state : StateColumn()) EXPECT_TRUE(state.starts_with("完成（")) << state;

  // Once VirtualDub has ended, a close asks nothing and the start after it finds nothing to
  // follow, but shows again what the batch came to.
  const std::vector<std::string> done = StateColumn();
  form->Form.Close();
  ASSERT_TRUE(form->Form.Closed());
  form.reset();
  Open();
  WaitForAdding(*form);
  form->Timer1Timer();
  EXPECT_EQ(StateColumn(), done);
  EXPECT_FALSE(form->Follow.Converting());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: all 2 files converted."});
}

// Yes at the close stops the batch: VirtualDub ends, its new partial output goes, nothing is
// followed at the next start.
TEST_F(WindowFoundBatch, TheCloseCanStopTheBatch) {
  Start("close-stops", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  std::ofstream(app / "VirtualDub" / kConvertControl) << "hold 1\n";
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  fs::copy_file(Clip("a320.avi"), app / "one.avi");
  dialogs.Files.push_back({AppPath("one.avi")});
  form->sbAdd.Click();
  WaitForAdding(*form);
  form->sbBegin.Click();
  ASSERT_TRUE(StatesBecome({"转换中"})) << ::testing::PrintToString(StateColumn());
  auto outputs = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(app / "out")) n += entry.path().extension() == ".avi";
    return n;
  };
  EXPECT_EQ(outputs(), 1);
  dialogs.ThreeWayAnswers.push_back(ui::Dialogs::Answer::Yes);
  form->Form.Close();
  ASSERT_TRUE(form->Form.Closed());
  EXPECT_EQ(outputs(), 0);  // the partial output was new: removed
  form.reset();
  dialogs.Boxes.clear();
  Open();
  WaitForAdding(*form);
  form->Timer1Timer();
  EXPECT_FALSE(form->Follow.Converting());
}

}  // namespace
}  // namespace orvane::testing
