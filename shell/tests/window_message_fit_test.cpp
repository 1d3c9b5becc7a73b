// Boxes with texts longer than a screen holds: every box stays inside the work area.
#include <gtest/gtest.h>

#include <string>

#include "shell/ui/dialogs.h"
#include "shell/ui/win.h"

namespace orvane::testing {
namespace {

struct SeenBox {
  std::wstring Class;
  RECT Rect{};
  std::wstring Text;  // the static text of a message box
};
SeenBox g_seen;

BOOL CALLBACK FindBox(HWND hwnd, LPARAM) {
  wchar_t name[64] = L"";
  GetClassNameW(hwnd, name, 64);
  if (!IsWindowVisible(hwnd) || (std::wstring(name) != L"#32770" && std::wstring(name) != L"OrvaneReportBox")) return TRUE;
  g_seen.Class = name;
  GetWindowRect(hwnd, &g_seen.Rect);
  if (HWND label = GetDlgItem(hwnd, 0xFFFF)) {
    g_seen.Text.resize(GetWindowTextLengthW(label) + 1);
    g_seen.Text.resize(GetWindowTextW(label, g_seen.Text.data(), static_cast<int>(g_seen.Text.size())));
  }
  // No for a question, the box closed otherwise.
  if (GetDlgItem(hwnd, IDNO)) PostMessageW(hwnd, WM_COMMAND, IDNO, 0);
  else PostMessageW(hwnd, WM_CLOSE, 0, 0);
  return FALSE;
}

void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) {
  if (g_seen.Class.empty()) EnumThreadWindows(GetCurrentThreadId(), &FindBox, 0);
}

// Shows a box through the system's dialogs and notes what was on the screen.
template <typename Show>
SeenBox Shown(Show show) {
  g_seen = {};
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, &LookForBox);
  show(ui::SystemDialogs());
  KillTimer(nullptr, timer);
  return g_seen;
}

RECT WorkArea() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

bool Inside(const RECT& r, const RECT& work) {
  return r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom;
}

TEST(MessageFit, LongTextsKeepEveryBoxInsideTheWorkArea) {
  const std::string longPath = "C:\\" + std::string(100000, 'x') + ".avi";
  std::string manyNames = "These files of the last batch list are gone:";
  for (int i = 0; i < 500; ++i) manyNames += "\nE:\\Videos\\clip " + std::to_string(i) + ".avi";

  // A short one stays a message box; long ones go whole into the report box.
  EXPECT_EQ(Shown([](ui::Dialogs& d) { d.Message("Short.", "Orvane", ui::BoxIcon::Information); }).Class, L"#32770");
  for (const std::string& text : {longPath, manyNames}) {
    SeenBox box = Shown([&](ui::Dialogs& d) { d.Message(text, "Orvane", ui::BoxIcon::Information); });
    EXPECT_EQ(box.Class, L"OrvaneReportBox");
    EXPECT_TRUE(Inside(box.Rect, WorkArea()));
  }
  // A question is cut, with the count of what was left out, and its buttons stay in view.
  bool answer = true;
  SeenBox question = Shown([&](ui::Dialogs& d) { answer = d.AskYesNo(manyNames + "\n\nKeep them?", "Orvane"); });
  EXPECT_FALSE(answer);
  EXPECT_EQ(question.Class, L"#32770");
  EXPECT_TRUE(Inside(question.Rect, WorkArea()));
  EXPECT_NE(question.Text.find(L"more lines)"), std::wstring::npos);
  EXPECT_EQ(question.Text.rfind(L"These files of the last batch list are gone:\nE:\\Videos\\clip 0.avi", 0), 0u);
  SeenBox path = Shown([&](ui::Dialogs& d) { d.AskYesNo(longPath, "Orvane"); });
  EXPECT_TRUE(Inside(path.Rect, WorkArea()));
  EXPECT_NE(path.Text.find(L"more characters)"), std::wstring::npos);
}

}  // namespace
}  // namespace orvane::testing
