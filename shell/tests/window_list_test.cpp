// The batch list: adding by dialog and by dropping, deleting, information, enable rules, begin.
#include <windowsx.h>

#include "engine/probe.h"
#include "engine/text.h"
#include "shell/ui/clipboard.h"
#include "shell/ui/report_box.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

// What the status bar showed while a menu entry was highlighted.
TFormMain* menuForm = nullptr;
std::string hintWhileHighlighted;

// Runs while the popup menu is still open, called from the menu's own message loop. The hint has
// to be read before EndMenu, since it belongs to the highlighted entry. Ending the menu is what
// lets the WM_CONTEXTMENU call in the test return.
void CALLBACK ReadHintAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
  // The timer has no window, so it is known only by the id the system gave it. Left alive, it
  // would fire again every 300 ms.
  KillTimer(nullptr, id);
  hintWhileHighlighted = menuForm->StatusBar1.PanelText(1);
  EndMenu();
}

class WindowList : public MainWindow {
 protected:
  // Each call writes the same file anew and gives the same path, so a test can call it again to
  // build the message it expects.
  std::string TextFile() {
    fs::path text = app / "notes.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is used.
    std::ofstream(text) << "not a video\n";
    return Utf8Path(text);
  }
};

TEST_F(WindowList, AddingThreeFilesOfWhichOneIsText) {
  Start("add-three");
  // The text file stands between the clips, so the second clip is added only if a refusal does not
  // end the run.
  dialogs.Files.push_back({Utf8Path(Clip("a320.avi")), TextFile(), Utf8Path(Clip("b640.avi"))});
  form->sbAdd.Click();
  WaitForAdding(*form);
  ASSERT_EQ(dialogs.OpenRequests.size(), 1u);
  EXPECT_TRUE(dialogs.OpenRequests[0].MultiSelect);
  // Only the first 33 characters are compared, so the filter may go on with further patterns.
  EXPECT_EQ(dialogs.OpenRequests[0].Filter.substr(0, 33), "All video files|*.mp4;*.m4v;*.mkv");
  // Comparing the whole list also proves that neither clip raised a box.
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error: Source file is not valid video file.\n" + TextFile()});
  ui::ListView& list = form->lvBAT;
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Cell(0, 0), Utf8Path(Clip("a320.avi")));
  EXPECT_EQ(list.Cell(0, 1), "AVI");
  EXPECT_EQ(list.Cell(0, 4), "320 x 240");
  // The third file chosen sits in row 1: a refused file leaves no gap.
  EXPECT_EQ(list.Cell(1, 4), "640 x 360");
  EXPECT_EQ(list.Cell(1, 2), std::to_string(fs::file_size(Clip("b640.avi"))));
  // The refused file counts too: 3 of 3 read, though the list has two rows.
  EXPECT_EQ(form->StatusBar1.PanelText(1), "正在读取文件: 3 / 3 ... ");  // as for a drop
  SaveScreenshot(form->Form.Handle(), "three-files");
}

TEST_F(WindowList, SoundWithoutPictureIsRefusedAndAddingGoesOn) {
  Start("add-sound");
  dialogs.Files.push_back({Utf8Path(Clip("sound.mp3")), Utf8Path(Clip("a320.avi"))});
  form->sbAdd.Click();
  WaitForAdding(*form);
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"Error: Source file is not valid video file.\n" + Utf8Path(Clip("sound.mp3"))});
  EXPECT_EQ(form->lvBAT.Count(), 1);
}

TEST_F(WindowList, AnEmptyDroppedFolderAddsNothingAndFilesAreAdded) {
  Start("drop");
  fs::create_directories(app / "a folder");
  DropFiles(form->Form, {Utf8Path(app / "a folder"), Utf8Path(Clip("a320.avi")), Utf8Path(Clip("b640.avi"))});
  WaitForAdding(*form);
  EXPECT_EQ(form->lvBAT.Count(), 2);
  // A folder without files is passed over silently, not reported as an invalid source.
  EXPECT_TRUE(dialogs.Boxes.empty());
  EXPECT_EQ(form->StatusBar1.PanelText(1), "正在读取文件: 2 / 2 ... ");  // the files the folders gave
}

TEST_F(WindowList, EnableRulesWithThreeRowsAndNoneSelected) {
  Start("enable-rules");
  AddClips(3);
  // The menu is not open yet, so its states are brought up to date by hand before they are read
  // from its handle.
  form->pmList->Refresh();
  form->ActionList1.Update();
  form->pmList->Refresh();
  HMENU menu = form->pmList->Handle();
  // The table below goes by position, so an entry put in or taken out must stop the test here.
  // GetMenuState gives all bits set for a position that does not exist, which would pass as a
  // greyed entry.
  ASSERT_EQ(GetMenuItemCount(menu), 18);
  struct Entry {
    int position;
    bool enabled;
  };
  // add, add folder, delete, clear, -, show, copy, -, preview, begin, retry (no batch has ended),
  // only what is not done, pause, stop after this file, stop (no batch runs), run VD, -, help
  const Entry entries[] = {{0, true},   {1, true},   {2, false},  {3, true},   {5, false},  {6, false},
                           {8, false},  {9, true},   {10, false}, {11, true},  {12, false}, {13, false},
                           {14, false}, {15, false}, {17, true}};
  for (const Entry& e : entries) {
    // Positions 4, 7 and 16 are separators and are left out of the table.
    UINT state = GetMenuState(menu, e.position, MF_BYPOSITION);
    EXPECT_EQ((state & MF_GRAYED) == 0, e.enabled) << "entry " << e.position;
  }
  form->sbDel.Click();  // the button runs the command whatever its state: nothing to remove
  EXPECT_EQ(form->lvBAT.Count(), 3);

  // The real menu, opened over the list, recomputes the states as it opens.
  form->lvBAT.Select(1, true);
  bool sawDeleteEnabled = false;
  // The timer callback is a plain function and can capture nothing, so it finds the form through
  // this pointer. It must be set before the menu opens.
  menuForm = form.get();
  form->pmList->OnOpened = [&] {
    sawDeleteEnabled = !(GetMenuState(menu, 2, MF_BYPOSITION) & MF_GRAYED);
    SaveScreenshot(form->Form.Handle(), "popup-menu", 120);
    // Highlight the first entry from the keyboard, then look at the status bar.
    keybd_event(VK_DOWN, 0, 0, 0);
    keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
    // The delay gives the menu time to take the key press and show the hint.
    SetTimer(nullptr, 0, 300, ReadHintAndCloseMenu);
  };
  RECT r;
  GetWindowRect(form->lvBAT.Handle(), &r);
  // WM_CONTEXTMENU carries screen coordinates, hence the offsets from the window's rectangle. The
  // checks below rely on this call coming back only after the menu has closed.
  SendMessageW(form->lvBAT.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form->lvBAT.Handle()),
               MAKELPARAM(r.left + 60, r.top + 30));
  EXPECT_TRUE(sawDeleteEnabled);
  EXPECT_EQ(hintWhileHighlighted, "添加源视频文件到列表");
  // The menu was closed with its first entry highlighted but not chosen, so no row was added.
  EXPECT_EQ(form->lvBAT.Count(), 3);
}

TEST_F(WindowList, DeleteKeyRemovesEverySelectedRow) {
  Start("delete-four");
  AddClips(5);
  // Only row 1 is left out. Removing by these numbers from the top down would go wrong as the rows
  // move up: after row 0 goes, number 2 is the old row 3, numbers 3 and 4 soon no longer exist,
  // and three rows would remain.
  for (int row : {0, 2, 3, 4}) form->lvBAT.Select(row, true);
  form->lvBAT.SetFocus();
  SendMessageW(form->lvBAT.Handle(), WM_KEYDOWN, VK_DELETE, 0);
  ASSERT_EQ(form->lvBAT.Count(), 1);
  EXPECT_EQ(form->lvBAT.Cell(0, 4), "640 x 360");
  form->pmList->Refresh();
  form->ActionList1.Get("aClearCmd").Execute();
  EXPECT_EQ(form->lvBAT.Count(), 0);
}

TEST_F(WindowList, InformationNeedsOneSelectedRowWhoseFileExists) {
  Start("information");
  // A copy of its own, so that deleting it later leaves the shared clip alone.
  fs::copy_file(Clip("a320.avi"), app / "gone.avi");
  dialogs.Files.push_back({Utf8Path(Clip("a320.avi")), Utf8Path(app / "gone.avi")});
  form->sbAdd.Click();
  WaitForAdding(*form);
  ASSERT_EQ(form->lvBAT.Count(), 2);
  form->lvBAT.Select(0, true);
  form->lvBAT.Select(1, true);
  form->sbGetFileInfo.Click();
  EXPECT_TRUE(dialogs.Reports.empty());  // two rows selected: nothing

  form->lvBAT.Select(1, false);
  // Emptied first, so that the text found afterwards can only come from this click.
  ui::SetClipboardText("");
  form->sbGetFileInfo.Click();
  ASSERT_EQ(dialogs.Reports.size(), 1u);
  EXPECT_EQ(dialogs.Reports[0].Caption, "File information");
  EXPECT_NE(dialogs.Reports[0].Text.find("320"), std::string::npos);
  EXPECT_EQ(ui::ClipboardText(), dialogs.Reports[0].Text);
  EXPECT_TRUE(dialogs.Boxes.empty());

  form->lvBAT.Select(0, false);
  form->lvBAT.Select(1, true);
  // Deleted only now, since adding needed the file; its row stays in the list and points at
  // nothing.
  fs::remove(app / "gone.avi");
  form->ActionList1.Get("aCopyFileInfoCmd").Execute();
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "Error: Source file is invalid.");
  // Still the one report from before: the failure shows a message box and no second report.
  EXPECT_EQ(dialogs.Reports.size(), 1u);
}

TEST_F(WindowList, InformationBoxFitsTheWorkAreaAndClosesWithEnterOrEscape) {
  Start("information-box");
  // Longer than any screen is high: the report of a clip, three times over.
  const std::string report = FullInformationText(Utf8Path(Clip("b640.avi")));
  ASSERT_NE(report.find("640"), std::string::npos);
  const std::string text = report + report + report;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  bool first = true;
  for (WPARAM closing : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(closing);
    // A new box for each key, as each pass ends with the box closed.
    ui::ReportBox box(text, "File information", {"Copy", "OK", true}, form->Form.Handle());
    RECT r;
    GetWindowRect(box.Handle(), &r);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_TRUE(GetWindowLongW(box.Handle(), GWL_STYLE) & WS_THICKFRAME);
    const LONG edit = GetWindowLongW(box.TextBox(), GWL_STYLE);
    for (LONG style : {ES_MULTILINE, ES_READONLY, WS_VSCROLL, WS_HSCROLL}) EXPECT_TRUE(edit & style) << style;

    HDC dc = GetDC(box.TextBox());
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box.TextBox(), WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(box.TextBox(), dc);
    // TMPF_FIXED_PITCH means the opposite of its name, so a clear bit is what proves a fixed
    // pitch.
    EXPECT_FALSE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH) << "the set bit means a variable pitch";

    // The whole text, line by line, and the copy button copies it.
    const int length = GetWindowTextLengthW(box.TextBox());
    EXPECT_GE(length, static_cast<int>(Utf8ToWide(text).size()));
    // With n line breaks in the report, the text has 3n of them and so at least 3n + 1 lines: 40
    // breaks would give 121, more than 120. Joined or missing lines would fail this.
    EXPECT_GT(SendMessageW(box.TextBox(), EM_GETLINECOUNT, 0, 0), 3 * std::count(report.begin(), report.end(), '\n'));
    ui::SetClipboardText("");
    SendMessageW(box.CopyButton(), BM_CLICK, 0, 0);
    EXPECT_NE(ui::ClipboardText().find("640"), std::string::npos);

    // Resizing lays the text out anew.
    SetWindowPos(box.Handle(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT textBox;
    GetWindowRect(box.TextBox(), &textBox);
    RECT ok;
    GetWindowRect(box.OkButton(), &ok);
    GetWindowRect(box.Handle(), &r);
    EXPECT_LT(textBox.right, r.right);
    // Of the window's 500 pixels, more than 400 must go to the text.
    EXPECT_GT(textBox.right - textBox.left, 400);
    EXPECT_LT(textBox.bottom, ok.top);
    EXPECT_LT(ok.bottom, r.bottom);
    SetWindowPos(box.Handle(), nullptr, 0, 0, 640, 560, SWP_NOMOVE | SWP_NOZORDER);
    if (first) SaveScreenshot(box.Handle(), "information");
    first = false;

    // Posted rather than sent: the key waits in the queue until Run starts its loop and takes it
    // from there.
    PostMessageW(box.TextBox(), WM_KEYDOWN, closing, 1);
    box.Run();
    EXPECT_TRUE(box.Closed());
    // The owner must take input again once the box is gone, or the main window would stay dead.
    EXPECT_TRUE(IsWindowEnabled(form->Form.Handle()));
  }
}

// A long message reads in the message font, or one that has Chinese punctuation where it lacks it.
TEST_F(WindowList, ALongMessageShowsChinesePunctuation) {
  Start("long-message");
  std::string text;
  for (int i = 0; i < 200; ++i) text += "第" + std::to_string(i) + "个文件：转换完成，大小正常（无误）。\r\n";
  ui::ReportBox box(text, "Orvane", {"复制", "确定"}, form->Form.Handle());
  LOGFONTW lf{};
  // Reads back the font the text box really uses, whichever face was chosen for it.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(box.TextBox(), WM_GETFONT, 0, 0)), sizeof lf, &lf);
  EXPECT_TRUE(ui::ExamineFace(lf).ShowsChinese) << ui::Utf8(lf.lfFaceName);
  SaveScreenshot(box.Handle(), "long-message");
  PostMessageW(box.TextBox(), WM_KEYDOWN, VK_ESCAPE, 1);
  box.Run();
}

TEST_F(WindowList, BeginWritesTheBatchFolderAndStartsVirtualDub) {
  Start("begin", "[Config]\r\nVcfFile=xvid.vcf\r\n");
  form->edtDstDirectory.SetText(Utf8Path(app / "out"));
  AddClips(2);
  form->sbBegin.Click();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes.front().Text;
  std::vector<fs::path> batches;
  for (const auto& entry : fs::directory_iterator(app / "jobs")) batches.push_back(entry.path());
  ASSERT_EQ(batches.size(), 1u);
  // Only the start of the folder's name is fixed; the files inside are named "me" whatever follows
  // it.
  EXPECT_EQ(batches[0].filename().string().substr(0, 2), "me");
  EXPECT_TRUE(fs::exists(batches[0] / "me0.avs"));
  EXPECT_TRUE(fs::exists(batches[0] / "me1.avs"));
  ASSERT_TRUE(fs::exists(batches[0] / "me.jobs"));
  // VirtualDub starts as a process of its own, so its record may come some time after the click.
  auto records = WaitForStartRecords(app / "VirtualDub", 1, std::chrono::seconds(20));
  ASSERT_EQ(records.size(), 1u);
  const std::vector<std::string> expected = {"/r", "/s", Utf8Path(batches[0] / "me.jobs"), "/x"};
  EXPECT_EQ(records[0], expected);
}

TEST_F(WindowList, BeginWithAnEmptyListOnlySaysSo) {
  Start("begin-empty");
  form->sbBegin.Click();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Please add video files first!"});
}

TEST_F(WindowList, OutputFolderFromTheBrowser) {
  Start("browse");
  dialogs.Folder = "C:\\videos";
  SendMessageW(form->btnSetDstDirectory.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form->edtDstDirectory.Text(), "C:\\videos");
  // No folder stands for a cancelled browse, which must leave the path already entered.
  dialogs.Folder.reset();
  SendMessageW(form->btnSetDstDirectory.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form->edtDstDirectory.Text(), "C:\\videos");
}

TEST_F(WindowList, ImportingAVcfOfAListedNameReplacesItWithoutASecondEntry) {
  Start("import-vcf");
  fs::create_directories(app / "elsewhere");
  // A text stream on Windows writes "\n" as "\r\n", so the file holds "new\r\r\n". Reading it back
  // as text turns the last pair into "\n", and getline leaves "new\r", the value expected below.
  std::ofstream(app / "elsewhere" / "xvid.vcf") << "new\r\n";
  std::ofstream(app / "elsewhere" / "divx.vcf") << "other\r\n";
  for (const char* name : {"xvid.vcf", "divx.vcf"}) {
    dialogs.Files.push_back({Utf8Path(app / "elsewhere" / name)});
    form->lblLoadVcf.OnClick();
  }
  EXPECT_EQ(form->cbVcfFile.Items(), (std::vector<std::string>{"divx.vcf", "xvid.vcf"}));
  std::ifstream in(app / "vcf" / "xvid.vcf");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "new\r");
  // The first two boxes belong to the first import, that of xvid.vcf: a warning, then the success,
  // with no question about replacing in between.
  EXPECT_EQ(dialogs.Texts()[0], "Attention: This function is only for advanced user.  ");
  EXPECT_EQ(dialogs.Texts()[1], "Load VirtualDub configuration file successfully!");
}

}  // namespace
}  // namespace orvane::testing
