// The main window from the keyboard: command keys, the list's own keys, access letters, Tab.
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowKeyboard : public MainWindow {
 protected:
  // The commands run from here on are recorded by name instead of running.
  void RecordCommands() {
    for (ui::Action& a : form->ActionList1.All()) a.OnExecute = [this, name = a.Name] { ran.push_back(name); };
  }
  // A key pressed where the focus is, with Ctrl held or not.
  void Press(WORD key, bool ctrl = false) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
    HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    Pump(form->Form);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }
  void AltLetter(wchar_t letter) {
    PostMessageW(GetFocus(), WM_SYSCHAR, letter, 1 << 29);
    Pump(form->Form);
  }
  std::vector<std::string> ran;
};

TEST_F(WindowKeyboard, CommandKeysRunTheirCommandsWhereverTheFocusIs) {
  Start("command-keys");
  TFormMain& f = *form;
  RecordCommands();
  struct Case {
    WORD key;
    bool ctrl;
    const char* command;
  };
  const Case cases[] = {{'O', true, "aAddCmd"}, {VK_F5, false, "aBeginCmd"}, {VK_F1, false, "aGetHelpCmd"},
                        {'C', true, "aSaveConfig"}};
  for (ui::Control* focus : std::initializer_list<ui::Control*>{&f.cbPriority, &f.edtDstDirectory, &f.lvBAT}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(focus->Name() + " " + c.command);
      focus->SetFocus();
      ran.clear();
      Press(c.key, c.ctrl);
      EXPECT_EQ(ran, std::vector<std::string>{c.command});
    }
  }
  ran.clear();
  Press('O');  // without Ctrl: nothing
  Press(VK_F2);
  EXPECT_TRUE(ran.empty()) << ::testing::PrintToString(ran);
  // The menu shows the keys beside the captions.
  f.pmList->Refresh();
  wchar_t text[64] = L"";
  GetMenuStringW(f.pmList->Handle(), 0, text, 64, MF_BYPOSITION);
  EXPECT_EQ(ui::Utf8(text), "添加文件(&A)\tCtrl+O");
}

TEST_F(WindowKeyboard, TheListsKeysDeleteSelectAllAndPreviewAndItShowsItsFocus) {
  Start("list-keys");
  TFormMain& f = *form;
  AddClips(6);
  f.lvBAT.SetFocus();
  Pump(f.Form);
  EXPECT_EQ(f.lvBAT.FocusedRow(), 0);  // a row shows the focus at once
  EXPECT_FALSE(SendMessageW(f.lvBAT.Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS);
  const std::string third = f.lvBAT.Cell(3, 4);

  // Delete: the row after the removed ones is selected, with the focus.
  f.lvBAT.Select(1, true);
  f.lvBAT.Select(2, true);
  Press(VK_DELETE);
  ASSERT_EQ(f.lvBAT.Count(), 4);
  EXPECT_EQ(f.lvBAT.Selected(), std::vector<int>{1});
  EXPECT_EQ(f.lvBAT.FocusedRow(), 1);
  EXPECT_EQ(f.lvBAT.Cell(1, 4), third);
  f.lvBAT.SelectOnly(3);
  Press(VK_DELETE);  // the last row: the one before it
  EXPECT_EQ(f.lvBAT.Selected(), std::vector<int>{2});
  Press(VK_DELETE);  // and again, from the keyboard alone
  EXPECT_EQ(f.lvBAT.Count(), 2);
  EXPECT_EQ(f.lvBAT.Selected(), std::vector<int>{1});
  SaveScreenshot(f.Form.Handle(), "keyboard-focus");

  Press('A', true);
  EXPECT_EQ(f.lvBAT.SelectedCount(), 2);
  Press('A');  // without Ctrl the selection stays
  EXPECT_EQ(f.lvBAT.SelectedCount(), 2);

  // Enter previews the row, as a double-click does: only with one row selected.
  RecordCommands();
  Press(VK_RETURN);
  EXPECT_EQ(ran, std::vector<std::string>{"aPreviewCmd"});
}

TEST_F(WindowKeyboard, AccessLettersRunTheirCommandsWhileTheyAreEnabled) {
  Start("access-letters");
  TFormMain& f = *form;
  AddClips(2);
  RecordCommands();
  f.cbPriority.SetFocus();
  for (wchar_t letter : {L'a', L'D', L'b', L'h', L'z', L'p'}) AltLetter(letter);
  // Nothing selected: delete and preview are not enabled; z is no command's letter.
  EXPECT_EQ(ran, (std::vector<std::string>{"aAddCmd", "aBeginCmd", "aGetHelpCmd"}));
  ran.clear();
  f.lvBAT.Select(0, true);
  f.lvBAT.SetFocus();
  for (wchar_t letter : {L'd', L'p', L's', L'i', L'v', L'c', L'l'}) AltLetter(letter);
  EXPECT_EQ(ran, (std::vector<std::string>{"aDelCmd", "aPreviewCmd", "aGetFileInfoCmd", "aCopyFileInfoCmd",
                                            "aRunVDCmd", "aClearCmd", "aLoadVcfCmd"}));
}

TEST_F(WindowKeyboard, TabFollowsTheWindowFromTopLeftToBottomRight) {
  Start("tab-order");
  TFormMain& f = *form;
  // Every box enabled, so none is passed over.
  for (const ui::ControlSpec& spec : FormMainControls()) EnableWindow(f.Form.Get<ui::Control>(spec.Name).Handle(), TRUE);
  std::vector<std::string> order;
  HWND first = f.edtDstDirectory.Handle();
  HWND at = first;
  do {
    ui::Control* c = ui::ControlFromWindow(at);
    order.push_back(c ? c->Name() : "?");
    at = GetNextDlgTabItem(f.Form.Handle(), at, FALSE);
  } while (at && at != first && order.size() < 40);
  EXPECT_EQ(order, (std::vector<std::string>{
                       "edtDstDirectory", "btnSetDstDirectory", "cbStayOnTop", "cbLanguage", "cbPriority", "cbResize",
                       "cbFPS", "cbVideoSize", "cbCustomVideoSize", "edtVideoSizeW", "edtVideoSizeH", "cbVcfFile",
                       "cb2pass", "dtpStartOffset", "dtpEndOffset", "cbAudioQuality", "speVolume", "cbRotate",
                       "cbLevels", "speLevels", "cbChannels", "lvBAT"}));
}

}  // namespace
}  // namespace orvane::testing
