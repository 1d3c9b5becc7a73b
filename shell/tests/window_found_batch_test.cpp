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

  // The close asks first; no keeps the window.
  const std::string question =
      "VirtualDub goes on converting after Orvane closes; the files will be found in the output folder. When "
      "Orvane starts while VirtualDub still converts, it follows the batch again. Close now?";
  form->Form.Close();
  EXPECT_FALSE(form->Form.Closed());
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, question);
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Question);
  dialogs.Answers.push_back(true);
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

  // Once VirtualDub has ended, a close asks nothing and the start after it finds nothing to follow.
  form->Form.Close();
  ASSERT_TRUE(form->Form.Closed());
  form.reset();
  Open();
  WaitForAdding(*form);
  form->Timer1Timer();
  EXPECT_EQ(StateColumn(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Conversion finished: all 2 files converted."});
}

}  // namespace
}  // namespace orvane::testing
