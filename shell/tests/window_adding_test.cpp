// Adding many files: the window answers while they are probed, rows come in the order given,
// refused files get one box afterwards, begin waits for the adding, Escape cancels the rest.
#include <atomic>
#include <thread>

#include "window_fixture.h"

namespace orvane::testing {
namespace {

constexpr int kFiles = 200;
constexpr int kTextEvery = 50;  // every 50th file is a text file, refused

class WindowAdding : public MainWindow {
 protected:
  // Copies of the two clips under names of their own, with text files among them.
  std::vector<std::string> MakeFiles(const std::string& prefix, int count = kFiles) {
    fs::create_directories(app / "many");
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
      fs::path file = app / "many" / (prefix + std::to_string(i) + (i % kTextEvery == 7 ? ".txt" : ".avi"));
      if (i % kTextEvery == 7)
        std::ofstream(file) << "not a video\n";
      else
        fs::copy_file(Clip(i % 2 ? "b640.avi" : "a320.avi"), file);
      files.push_back(Utf8Path(file));
    }
    return files;
  }
  static bool IsText(const std::string& path) { return path.substr(path.size() - 4) == ".txt"; }

  // The list's rows are the given files without the text files, in their order, from row `first` on.
  void ExpectRowsInOrder(const std::vector<std::string>& files, int first) {
    int row = first;
    for (const std::string& file : files) {
      if (IsText(file)) continue;
      if (row == form->lvBAT.Count()) return;
      ASSERT_EQ(form->lvBAT.Cell(row, 0), file) << "row " << row;
      ++row;
    }
  }
};

TEST_F(WindowAdding, WindowAnswersWhileAddingBeginWaitsAndEscapeCancelsTheRest) {
  Start("adding", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  const std::vector<std::string> files = MakeFiles("first");
  const int added = kFiles - kFiles / kTextEvery;
  dialogs.Files.push_back(files);
  form->sbAdd.Click();
  ASSERT_TRUE(form->Adding());  // the command came back before the files were read

  // Another thread asks the list for its rows and gets its answer while the adding goes on.
  HWND list = form->lvBAT.Handle();
  std::atomic<bool> done{false};
  bool answered = false;
  DWORD_PTR rows = 0;
  std::thread asker([&] {
    answered = SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 30000, &rows) != 0;
    done = true;
  });
  // The question waits for this thread to look at its messages (nothing else is handled before).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  // Only sent messages are handled meanwhile: the rows wait for the adding's timer, which, once the
  // probes are ahead, could otherwise take them all before the answer is seen.
  const auto answerBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done && std::chrono::steady_clock::now() < answerBy) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_SENDMESSAGE);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  asker.join();
  EXPECT_TRUE(answered);
  EXPECT_LT(rows, static_cast<DWORD_PTR>(added));
  EXPECT_TRUE(form->Adding());

  // Begin waits for the rest of the list.
  form->sbBegin.Click();
  EXPECT_TRUE(fs::is_empty(app / "jobs"));
  WaitForAdding(*form);
  ASSERT_EQ(form->lvBAT.Count(), added);
  ExpectRowsInOrder(files, 0);
  EXPECT_EQ(form->StatusBar1.PanelText(1).substr(0, 27), "processing file: 196 / 196 ");

  // One box for the refused files, in their order, before the batch's own.
  ASSERT_FALSE(dialogs.Boxes.empty());
  std::string refused = "Error: Source file is not valid video file.";
  for (const std::string& file : files)
    if (IsText(file)) refused += "\n" + file;
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{refused});
  std::vector<fs::path> batches;
  for (const auto& entry : fs::directory_iterator(app / "jobs")) batches.push_back(entry.path());
  ASSERT_EQ(batches.size(), 1u);
  std::ifstream jobs(batches[0] / "me.jobs", std::ios::binary);
  const std::string jobList{std::istreambuf_iterator<char>(jobs), {}};
  EXPECT_NE(jobList.find("// numjobs " + std::to_string(added) + "\r\n"), std::string::npos);
  WaitForStartRecords(app / "VirtualDub", 1, std::chrono::seconds(20));

  // A second adding, cancelled on its way: the rows added so far stay, the rest never comes. Five
  // times as long, so that the rows cannot all come before the count is seen.
  dialogs.Boxes.clear();
  const std::vector<std::string> more = MakeFiles("second", 5 * kFiles);
  DropFiles(form->Form, more);
  ASSERT_TRUE(form->Adding());
  // One message at a time, so that the count is seen as it grows.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (form->lvBAT.Count() < added + added / 2 && form->Adding() && std::chrono::steady_clock::now() < limit) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    else
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  ASSERT_TRUE(form->Adding()) << "the second adding ended before it could be cancelled";
  PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(list, WM_KEYUP, VK_ESCAPE, 0);
  WaitForAdding(*form);
  const int rowsNow = form->lvBAT.Count();
  EXPECT_GE(rowsNow, added + added / 2);
  EXPECT_LT(rowsNow, added + 5 * added);
  ExpectRowsInOrder(more, added);
  Pump(form->Form, std::chrono::milliseconds(200));
  EXPECT_EQ(form->lvBAT.Count(), rowsNow);
  // The refused files before that point are still reported, in one box.
  EXPECT_EQ(dialogs.Boxes.size(), 1u);
  SaveScreenshot(form->Form.Handle(), "adding-cancelled");
}

// Handles the window's messages one at a time, as its message loop does, until the condition holds.
bool HandleMessagesUntil(ui::Form& form, const std::function<bool(const MSG&)>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  MSG msg{};
  while (std::chrono::steady_clock::now() < limit) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      continue;
    }
    if (!IsDialogMessageW(form.Handle(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (condition(msg)) return true;
  }
  return false;
}

TEST_F(WindowAdding, ADropOf500FilesLeavesTheWindowPaintingAndAnEscapeKeyCancelsIt) {
  Start("adding-drop");
  const std::vector<std::string> files = MakeFiles("drop", 500);
  const int valid = 500 - 500 / kTextEvery;
  SetForegroundWindow(form->Form.Handle());
  form->lvBAT.SetFocus();
  DropFiles(form->Form, files);
  ASSERT_TRUE(form->Adding());

  // Rows come in as they are probed, and the list shows them while the rest is probed.
  ASSERT_TRUE(HandleMessagesUntil(form->Form, [&](const MSG& msg) {
    return msg.message == WM_PAINT && msg.hwnd == form->lvBAT.Handle() && form->lvBAT.Count() > 0;
  }));
  ASSERT_TRUE(form->Adding());
  EXPECT_NE(form->StatusBar1.PanelText(1).find(" / 500 "), std::string::npos);

  // While the window does nothing, probes finish and their rows wait. A key pressed then comes
  // before the rest of them, however many.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
  ASSERT_TRUE(HandleMessagesUntil(form->Form, [&](const MSG&) { return !form->Adding(); }));
  const int rows = form->lvBAT.Count();
  EXPECT_LT(rows, valid);
  ExpectRowsInOrder(files, 0);
  Pump(form->Form, std::chrono::milliseconds(200));
  EXPECT_EQ(form->lvBAT.Count(), rows);
}

TEST_F(WindowAdding, ClosingWaitsUntilTheAddingIsCancelled) {
  Start("adding-close");
  dialogs.Files.push_back(MakeFiles("close"));
  form->sbAdd.Click();
  ASSERT_TRUE(form->Adding());
  form->Form.Close();
  EXPECT_FALSE(form->Form.Closed());
  EXPECT_TRUE(fs::exists(app / "jobs"));
  PostMessageW(form->lvBAT.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(PumpUntil(form->Form, [&] { return form->Form.Closed(); }));
  EXPECT_FALSE(form->Adding());
  EXPECT_LT(form->lvBAT.Count(), kFiles);
  EXPECT_FALSE(fs::exists(app / "jobs"));  // the close ran as ever
}

}  // namespace
}  // namespace orvane::testing
