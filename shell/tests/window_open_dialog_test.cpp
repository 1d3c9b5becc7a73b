// The system's open dialog behind the add command, with file names typed into its name box.
#include "engine/text.h"
#include "window_fixture.h"

#include <commdlg.h>
#include <dlgs.h>

namespace orvane::testing {
namespace {

// Boxes answered as scripted, the open dialog the system's own.
class SystemOpenDialog : public ScriptedDialogs {
 public:
  std::vector<std::string> OpenFiles(const ui::OpenRequest& request) override {
    return ui::SystemDialogs().OpenFiles(request);
  }
};

std::wstring typed;
std::wstring firstFilter;  // the dialog's first file type, as it showed

BOOL CALLBACK FindOpenDialog(HWND hwnd, LPARAM found) {
  wchar_t cls[16] = L"";
  GetClassNameW(hwnd, cls, 16);
  if (wcscmp(cls, L"#32770") != 0 || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

// Types the names into the dialog's name box and confirms, once the dialog is up.
void CALLBACK TypeNamesAndOpen(HWND, UINT, UINT_PTR id, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindOpenDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  KillTimer(nullptr, id);
  wchar_t filter[256] = L"";
  SendDlgItemMessageW(dialog, cmb1, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
  firstFilter = filter;
  SetDlgItemTextW(dialog, cmb13, typed.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

class WindowOpenDialog : public MainWindow {
 protected:
  SystemOpenDialog system;
};

TEST_F(WindowOpenDialog, QuotedFullPathsTypedIntoTheNameBoxAreAddedAsTyped) {
  Start("quoted-paths");
  const fs::path one = app / PathFromUtf8("我的视频") / "one.avi", two = app / "other" / PathFromUtf8("two 二.avi");
  for (const fs::path& p : {one, two}) {
    fs::create_directories(p.parent_path());
    fs::copy_file(Clip("a320.avi"), p);
  }
  typed = L"\"" + one.wstring() + L"\" \"" + two.wstring() + L"\"";
  for (wchar_t& ch : typed) ch = ch == L'/' ? L'\\' : ch;
  SetTimer(nullptr, 0, 200, TypeNamesAndOpen);
  form->sbAdd.Click();
  WaitForAdding(*form);
  EXPECT_TRUE(system.Boxes.empty()) << system.Boxes.front().Text;
  ASSERT_EQ(form->lvBAT.Count(), 2);
  EXPECT_EQ(form->lvBAT.Cell(0, 0), Utf8Path(one));
  EXPECT_EQ(form->lvBAT.Cell(1, 0), Utf8Path(two));
}

// In the user's language: the file types begin with all videos, and a typed name of no file is
// said not to exist, by its name.
TEST_F(WindowOpenDialog, SpeaksTheLanguageAndATypedNameOfNoFileIsSaidNotToExist) {
  StartWithLanguages("open-dialog-chs", "\xEF\xBB\xBF[Config]\r\nLanguage=简体中文\r\n");  // UTF-8, by its mark
  const fs::path gone = app / PathFromUtf8("没有这个.mp4");
  typed = L"\"" + gone.wstring() + L"\"";
  for (wchar_t& ch : typed) ch = ch == L'/' ? L'\\' : ch;
  firstFilter.clear();
  system.Boxes.clear();
  SetTimer(nullptr, 0, 200, TypeNamesAndOpen);
  form->sbAdd.Click();
  WaitForAdding(*form);
  EXPECT_EQ(ui::Utf8(firstFilter), "所有视频文件");
  EXPECT_EQ(form->lvBAT.Count(), 0);
  ASSERT_FALSE(system.Boxes.empty());
  EXPECT_EQ(system.Boxes.back().Text, "错误：源文件不存在。\n" + Utf8Path(gone));
}

}  // namespace
}  // namespace orvane::testing
