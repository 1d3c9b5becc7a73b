// Where the focus and the hints stand after boxes, mouse moves and removed rows.
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowFocus : public MainWindow {
 protected:
  // The mouse put over the control's middle and moved there, as the user moves it.
  void MouseOver(ui::Control& c) {
    RECT r;
    GetWindowRect(c.Handle(), &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessageW(c.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2));
    Pump(form->Form);
  }
};

// The system's box answered by the first look at it: No for a question, closed otherwise.
BOOL CALLBACK AnswerBox(HWND hwnd, LPARAM) {
  wchar_t name[16] = L"";
  GetClassNameW(hwnd, name, 16);
  if (!IsWindowVisible(hwnd) || std::wstring(name) != L"#32770") return TRUE;
  PostMessageW(hwnd, WM_COMMAND, GetDlgItem(hwnd, IDNO) ? IDNO : IDOK, 0);
  return FALSE;
}
void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), &AnswerBox, 0); }

TEST_F(WindowFocus, AfterABoxTheFocusIsWhereItWas) {
  Start("focus-after-box");
  AddClips(2);
  ui::SetDialogs(nullptr);  // the system's boxes
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, &LookForBox);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&form->lvBAT, &form->cbResize, &form->speVolume}) {
    SCOPED_TRACE(c->Name());
    SetForegroundWindow(form->Form.Handle());
    c->SetFocus();
    ASSERT_TRUE(c->Focused());
    form->sbAbout.Click();  // an information box
    EXPECT_TRUE(c->Focused());
    form->sbExit.Click();  // a question, answered No
    EXPECT_FALSE(form->Form.Closed());
    EXPECT_TRUE(c->Focused());
  }
  KillTimer(nullptr, timer);
  ui::SetDialogs(&dialogs);
  // The list's keys work at once: Delete removes the focused row.
  form->lvBAT.SetFocus();
  form->lvBAT.SelectOnly(0);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_DELETE, 1);
  Pump(form->Form);
  EXPECT_EQ(form->lvBAT.Count(), 1);
}

TEST_F(WindowFocus, TheHintGoesWhenTheMouseLeavesTheWindow) {
  Start("hint-leaves");
  MouseOver(form->sbAdd);
  ASSERT_EQ(form->StatusBar1.PanelText(1), form->sbAdd.Hint);
  SetCursorPos(1, 1);  // beyond the window
  EXPECT_TRUE(PumpUntil(form->Form, [&] { return form->Form.CurrentHint().empty(); }, std::chrono::seconds(5)));
  EXPECT_EQ(form->StatusBar1.PanelText(1), form->StatusIdleText);
  // The clock's tick puts its text there (a batch's progress while one runs), not the hint.
  form->Timer1Timer();
  EXPECT_EQ(form->StatusBar1.PanelText(1), form->StatusIdleText);
}

TEST_F(WindowFocus, ARemovedRowTakesItsTipAlong) {
  Start("tip-of-removed-row");
  AddClips(2);
  RECT r{};
  r.left = LVIR_LABEL;
  SendMessageW(form->lvBAT.Handle(), LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  SendMessageW(form->lvBAT.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, (r.top + r.bottom) / 2));
  ASSERT_TRUE(form->lvBAT.RowTip().starts_with(form->lvBAT.Cell(1, 0))) << form->lvBAT.RowTip();
  form->lvBAT.Delete({1});
  EXPECT_EQ(form->lvBAT.RowTip(), "");
  // Over the row that is there, its own.
  SendMessageW(form->lvBAT.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 4, r.top - 4));
  EXPECT_TRUE(form->lvBAT.RowTip().starts_with(form->lvBAT.Cell(0, 0))) << form->lvBAT.RowTip();
}

}  // namespace
}  // namespace orvane::testing
