// Messages, progress texts and the titles of our own dialogs in the language in effect; boxes that
// refuse a value when it is left; boxes owned by the window.
#include <atomic>
#include <thread>

#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowTexts : public MainWindow {
 protected:
  // Types into the box and moves the focus on, as the Tab key does.
  void TypeAndLeave(ui::Control& box, const std::string& text) {
    box.SetFocus();
    box.SetText(text);
    form->speVolume.SetFocus();
  }
};

TEST_F(WindowTexts, MessagesProgressAndDialogsSpeakTheLanguageInEffect) {
  struct Language {
    const char* name;
    const char* welcome;
    const char* vcfRead;
    const char* virtualDubMissing;
    const char* sizeZero;
    const char* reading;
    const char* fileInformation;
    ui::ReportOptions buttons;
    const char* browse;
  };
  struct Shipped {
    const char* folder;
    Language texts;
  };
  const Shipped shipped[] = {
      {"texts-en",
       {"English", "Welcome to Orvane", "VCF settings read successfully!",
        "Error: VirtualDub not found. Please put VirtualDub there: ", "Error: Video width and height cannot be 0.",
        "Reading file: 1 / 1 ... ", "File information", {"Copy", "OK"}, "Select Directory :"}},
      {"texts-chs",
       {"简体中文", "欢迎使用 Orvane", "Vcf设置读取成功！", "错误：找不到 VirtualDub。请把 VirtualDub 放到这里：",
        "错误：视频宽度和高度不能为 0。", "正在读取文件: 1 / 1 ... ", "文件信息", {"复制", "确定"}, "选择输出目录："}},
      {"texts-cht",
       {"繁體中文", "歡迎使用 Orvane", "Vcf設定讀取成功！", "錯誤：找不到 VirtualDub。請把 VirtualDub 放到這裡：",
        "錯誤：視訊寬度和高度不能為 0。", "正在讀取檔案: 1 / 1 ... ", "檔案資訊", {"複製", "確定"}, "選擇輸出目錄："}},
  };
  for (const auto& [folder, l] : shipped) {
    SCOPED_TRACE(l.name);
    TearDown();
    dialogs.Boxes.clear();
    dialogs.Reports.clear();
    StartWithLanguages(folder, "\xEF\xBB\xBF[Config]\r\nCustomVideoSize=1\r\nLanguage=" + std::string(l.name) + "\r\n",
                       false);  // Config.ini in UTF-8, by its mark
    TFormMain& f = *form;
    // Told at start-up, yet in the language that start-up applies.
    ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{l.virtualDubMissing + AppPath("VirtualDub\\VirtualDub.exe")});
    EXPECT_EQ(f.StatusIdleText, l.welcome);
    PickItem(f.cbVcfFile, 0);
    EXPECT_EQ(f.StatusBar1.PanelText(1), l.vcfRead);

    // One progress text for the dialog and for a drop.
    dialogs.Files.push_back({Utf8Path(Clip("a320.avi"))});
    f.sbAdd.Click();
    WaitForAdding(f);
    EXPECT_EQ(f.StatusBar1.PanelText(1), l.reading);
    DropFiles(f.Form, {Utf8Path(Clip("b640.avi"))});
    WaitForAdding(f);
    EXPECT_EQ(f.StatusBar1.PanelText(1), l.reading);
    ASSERT_EQ(f.lvBAT.Count(), 2);

    TypeAndLeave(f.edtVideoSizeH, "0");
    EXPECT_EQ(dialogs.Boxes.back().Text, l.sizeZero);

    f.lvBAT.Select(0, true);
    f.sbGetFileInfo.Click();
    ASSERT_EQ(dialogs.Reports.size(), 1u);
    EXPECT_EQ(dialogs.Reports[0].Caption, l.fileInformation);
    EXPECT_EQ(dialogs.ReportButtons.Copy, l.buttons.Copy);
    EXPECT_EQ(dialogs.ReportButtons.Ok, l.buttons.Ok);
    dialogs.Reports.clear();
    f.btnSetDstDirectoryClick();
    ASSERT_FALSE(dialogs.BrowseTitles.empty());
    EXPECT_EQ(dialogs.BrowseTitles.back(), l.browse);
  }
}

TEST_F(WindowTexts, TheFrameRateBoxRefusesABadRateWhenLeftAndPutsTheLastGoodOneBack) {
  StartWithLanguages("fps-refused", "\xEF\xBB\xBF[Config]\r\nLanguage=简体中文\r\nFps=25.000\r\n");
  TFormMain& f = *form;
  TypeAndLeave(f.cbFPS, "29.97");
  ASSERT_TRUE(dialogs.Boxes.empty()) << dialogs.Boxes[0].Text;

  for (const char* typed : {"25.5.0", "", "0", "0.5", "241", "."}) {
    SCOPED_TRACE(typed);
    TypeAndLeave(f.cbFPS, typed);
    ASSERT_FALSE(dialogs.Boxes.empty());
    EXPECT_EQ(dialogs.Boxes.back().Text,
              "错误：“" + std::string(typed) + "”不是有效的帧速。请输入 1 到 240 之间的数字，例如 25.000。");
    EXPECT_EQ(f.cbFPS.Text(), "29.97");
    dialogs.Boxes.clear();
  }
  TypeAndLeave(f.cbFPS, "240");
  EXPECT_TRUE(dialogs.Boxes.empty());

  // Picked from the list, then a bad one typed: the picked one comes back.
  PickItem(f.cbFPS, 2);
  TypeAndLeave(f.cbFPS, "1e3");
  EXPECT_EQ(f.cbFPS.Text(), "25.000");

  // A toolbar button takes no focus: the command checks the box that still has it, and stops.
  f.cbFPS.SetFocus();
  f.cbFPS.SetText("25.5.0");
  dialogs.Boxes.clear();
  f.sbBegin.Click();
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_NE(dialogs.Boxes[0].Text.find("25.5.0"), std::string::npos);
  EXPECT_EQ(f.cbFPS.Text(), "25.000");

  f.Form.Close();
  EXPECT_NE(ConfigText().find("Fps=25.000\r\n"), std::string::npos) << ConfigText();
}

// The system's own box: the window is its owner and takes no input while it is open.
TEST_F(WindowTexts, AMessageBoxIsOwnedByTheWindowWhichCannotBeUsedMeanwhile) {
  Start("owned-box");
  ui::SetDialogs(nullptr);
  const HWND window = form->Form.Handle();
  std::atomic<bool> ownedAndDisabled{false};
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    for (int i = 0; i < 500 && !closed; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      HWND box = FindWindowW(L"#32770", L"Orvane");
      if (!box) continue;
      ownedAndDisabled = GetWindow(box, GW_OWNER) == window && !IsWindowEnabled(window);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      closed = true;
    }
  });
  form->sbGetHelp.Click();  // no help file here: a box
  closed = true;
  closer.join();
  ui::SetDialogs(&dialogs);
  EXPECT_TRUE(ownedAndDisabled);
  EXPECT_TRUE(IsWindowEnabled(window));
}

struct BrowserControls {
  int Buttons = 0;
  bool Titled = false;
};

BOOL CALLBACK CountBrowserControl(HWND child, LPARAM controls) {
  auto& found = *reinterpret_cast<BrowserControls*>(controls);
  wchar_t kind[32] = L"", text[256] = L"";
  GetClassNameW(child, kind, 32);
  GetWindowTextW(child, text, 256);
  if (_wcsicmp(kind, L"Button") == 0 && IsWindowVisible(child)) ++found.Buttons;
  if (ui::Utf8(text) == "選擇輸出目錄：") found.Titled = true;
  return TRUE;
}

// The system's folder browser: owned by the window, titled in the language in effect, with a
// button for a new folder.
TEST_F(WindowTexts, TheFolderBrowserHasItsTitleAndANewFolderButton) {
  StartWithLanguages("browse", "\xEF\xBB\xBF[Config]\r\nLanguage=繁體中文\r\n");
  ui::SetDialogs(nullptr);
  const HWND window = form->Form.Handle();
  std::atomic<bool> owned{false}, titled{false}, done{false};
  std::atomic<int> buttons{0};
  std::thread closer([&] {
    for (int i = 0; i < 500 && !done; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      HWND box = nullptr;
      while ((box = FindWindowExW(nullptr, box, L"#32770", nullptr)) && GetWindow(box, GW_OWNER) != window) {
      }
      if (!box) continue;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its controls are all there
      owned = true;
      BrowserControls found;
      EnumChildWindows(box, &CountBrowserControl, reinterpret_cast<LPARAM>(&found));
      buttons = found.Buttons;
      titled = found.Titled;
      PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      done = true;
    }
  });
  const std::string before = form->edtDstDirectory.Text();
  form->btnSetDstDirectoryClick();
  done = true;
  closer.join();
  ui::SetDialogs(&dialogs);
  EXPECT_TRUE(owned);
  EXPECT_TRUE(titled);
  EXPECT_GE(buttons, 3) << "OK, Cancel and a new folder";
  EXPECT_EQ(form->edtDstDirectory.Text(), before);  // cancelled
}

}  // namespace
}  // namespace orvane::testing
