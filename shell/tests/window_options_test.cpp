// The option rules, hints, shortcuts and priority, driven through the controls.
#include "shell/ui/clipboard.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

using WindowOptions = MainWindow;

// Every case starts from preset 1 with a rate of 23.976, so a changed rotation or rate can be put
// down to the preset picked last.
TEST_F(WindowOptions, SizePresetsSetTheTargetAndTheTaggedOnesResetRotation) {
  Start("presets");
  TFormMain& f = *form;
  struct Case {
    int preset;
    bool rotateBefore;
    const char *w, *h;
    double aspect;
    bool rotateAfter;
    const char* fps;
  };
  // The aspect is width over height, 176 / 128 = 1.375 in the first case. Presets 3 and 0 untick
  // rotation and bring a rate of their own, while preset 2 must leave both as they were set.
  const Case cases[] = {
      {3, true, "176", "128", 1.375, false, "25.000"},
      {2, true, "320", "180", 320.0 / 180.0, true, "23.976"},  // leaves rotation and rate alone
      {0, true, "320", "240", 320.0 / 240.0, false, "18.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    f.cbFPS.SetText("23.976");
    PickItem(f.cbVideoSize, 1);
    f.cbRotate.SetChecked(c.rotateBefore);
    // Set once more after the pick and the tick, so 23.976 is surely in the box when the tested
    // preset is picked.
    f.cbFPS.SetText("23.976");
    PickItem(f.cbVideoSize, c.preset);
    EXPECT_EQ(f.edtVideoSizeW.Text(), c.w);
    EXPECT_EQ(f.edtVideoSizeH.Text(), c.h);
    EXPECT_DOUBLE_EQ(f.Target.TargetAspect, c.aspect);
    EXPECT_EQ(f.cbRotate.Checked(), c.rotateAfter);
    EXPECT_EQ(f.cbFPS.Text(), c.fps);
  }
  // Selecting from code runs no change rule.
  f.cbVideoSize.SetIndex(3);
  // The loop ended on preset 0, so 320x240 still stands here, although picking item 3 by hand
  // would have given 176x128.
  EXPECT_EQ(f.edtVideoSizeW.Text(), "320");
  EXPECT_EQ(f.Target.TargetWidth, 320);
}

// At preset 0 ticking rotation sets 20.000 and unticking it sets 18.000, over whatever rate was
// there. At another preset a typed rate stays.
TEST_F(WindowOptions, RotationSetsTheRateOnlyAtTheFirstPreset) {
  Start("rotation");
  TFormMain& f = *form;
  Click(f.cbRotate);
  EXPECT_EQ(f.cbFPS.Text(), "20.000");
  Click(f.cbRotate);
  EXPECT_EQ(f.cbFPS.Text(), "18.000");
  // Away from preset 0, the third click ticks the box again and the typed 25.000 must survive it.
  PickItem(f.cbVideoSize, 1);
  f.cbFPS.SetText("25.000");
  Click(f.cbRotate);
  EXPECT_EQ(f.cbFPS.Text(), "25.000");
  // From code the rule runs only when the state changes.
  PickItem(f.cbVideoSize, 0);
  f.cbFPS.SetText("30.000");
  // Picking preset 0 has already unticked the box, so this call changes nothing and 30.000 stays.
  // The next call does change the state, and the rule puts 20.000 in.
  f.cbRotate.SetChecked(false);
  EXPECT_EQ(f.cbFPS.Text(), "30.000");
  f.cbRotate.SetChecked(true);
  EXPECT_EQ(f.cbFPS.Text(), "20.000");
}

TEST_F(WindowOptions, CustomSizeBoxesFilterKeysAndCheckTheSizeOnLeaving) {
  Start("custom-entry");
  TFormMain& f = *form;
  Click(f.cbCustomVideoSize);
  EXPECT_FALSE(f.cbVideoSize.Enabled());
  EXPECT_TRUE(f.edtVideoSizeW.Enabled());
  f.edtVideoSizeW.SetText("");
  // Letters, sign and point are dropped as they are typed, so "4a-.00" arrives as "400".
  for (wchar_t ch : {L'4', L'a', L'-', L'.', L'0', L'0'}) TypeChar(f.edtVideoSizeW, ch);
  EXPECT_EQ(f.edtVideoSizeW.Text(), "400");
  f.edtVideoSizeH.SetText("300");
  f.edtVideoSizeW.SetFocus();
  TypeChar(f.edtVideoSizeW, 13);  // Enter moves on, and leaving sets the target
  EXPECT_TRUE(f.edtVideoSizeH.Focused());
  EXPECT_EQ(f.Target.TargetWidth, 400);
  EXPECT_EQ(f.Target.TargetHeight, 300);

  // Enter left the focus in the height box, so focusing the width box leaves it and starts the
  // check. 301 is odd: the target keeps the 300 it had.
  f.edtVideoSizeH.SetText("301");
  f.edtVideoSizeW.SetFocus();
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "Error: Video width and height must be even numbers.");
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Information);
  EXPECT_EQ(f.Target.TargetHeight, 300);

  // The check looks at both boxes whichever one is left: here the height is emptied while the
  // focus is in the width box. After the message the height shows 300 again, taken from the size
  // in effect.
  f.edtVideoSizeH.SetText("");
  f.edtVideoSizeH.SetFocus();  // leaves the width box
  ASSERT_EQ(dialogs.Boxes.size(), 2u) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(dialogs.Boxes[1].Text, "Error: Please type the video width and height.");
  EXPECT_EQ(dialogs.Boxes[1].Icon, ui::BoxIcon::Information);
  EXPECT_EQ(dialogs.Boxes[1].Caption, "Orvane");
  EXPECT_EQ(f.edtVideoSizeH.Text(), "300");

  // Unticking keeps the custom numbers and the custom target.
  Click(f.cbCustomVideoSize);
  EXPECT_TRUE(f.cbVideoSize.Enabled());
  EXPECT_FALSE(f.edtVideoSizeW.Enabled());
  EXPECT_EQ(f.edtVideoSizeW.Text(), "400");
  EXPECT_EQ(f.Target.TargetWidth, 400);

  // The rate box takes a decimal point, unlike the size boxes. The x is dropped, which leaves
  // "29.97".
  f.cbFPS.SetText("");
  for (wchar_t ch : {L'2', L'9', L'.', L'x', L'9', L'7'}) TypeChar(f.cbFPS, ch);
  EXPECT_EQ(f.cbFPS.Text(), "29.97");
}

// A refused entry must touch neither the target nor the saved size. The size in effect is the
// 400x300 from Config.ini, and both boxes return to it after each refusal, so the cases do not
// build on one another.
TEST_F(WindowOptions, RefusedSizeGoesBackToTheSizeInEffect) {
  Start("custom-refused", "[Config]\r\nCustomVideoSize=1\r\nVideoWidth=400\r\nVideoHeight=300\r\n");
  TFormMain& f = *form;
  struct Case {
    ui::Edit* box;
    const char* typed;
    const char* message;
  };
  // 0 is an even number, so it has to be caught by a check of its own with its own message.
  const Case cases[] = {{&f.edtVideoSizeW, "321", "Error: Video width and height must be even numbers."},
                        {&f.edtVideoSizeH, "0", "Error: Video width and height cannot be 0."},
                        {&f.edtVideoSizeW, "0", "Error: Video width and height cannot be 0."},
                        {&f.edtVideoSizeW, "", "Error: Please type the video width and height."}};
  for (const Case& c : cases) {
    c.box->SetFocus();
    c.box->SetText(c.typed);
    f.speVolume.SetFocus();  // leaves the box
    EXPECT_EQ(dialogs.Boxes.back().Text, c.message) << c.typed;
    EXPECT_EQ(f.edtVideoSizeW.Text(), "400") << c.typed;
    EXPECT_EQ(f.edtVideoSizeH.Text(), "300") << c.typed;
    EXPECT_EQ(f.Target.TargetWidth, 400);
    EXPECT_EQ(f.Target.TargetHeight, 300);
  }
  // One message for each of the four refusals: writing the old size back into the boxes must not
  // start another check.
  EXPECT_EQ(dialogs.Boxes.size(), 4u);
  // Closing saves the size, and the last refused entry must not reach the file.
  f.Form.Close();
  EXPECT_NE(ConfigText().find("VideoWidth=400\r\nVideoHeight=300\r\n"), std::string::npos) << ConfigText();
}

TEST_F(WindowOptions, TabLeavesTheSizeBoxesInTabOrder) {
  Start("custom-tab", "[Config]\r\nCustomVideoSize=1\r\n");
  TFormMain& f = *form;
  f.edtVideoSizeW.SetText("");
  f.edtVideoSizeW.SetFocus();
  // As the keyboard sends them, to whichever window has the focus at that moment.
  auto key = [&](UINT msg, WPARAM code) {
    PostMessageW(GetFocus(), msg, code, 1);
    Pump(f.Form);
  };
  key(WM_CHAR, L'4');
  key(WM_CHAR, L'0');
  key(WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(f.edtVideoSizeH.Focused());
  key(WM_CHAR, L'0');
  // The 0 typed after Tab went to the height box, so the width still holds the "40" typed before
  // it.
  EXPECT_EQ(f.edtVideoSizeW.Text(), "40");
  key(WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(f.cbVcfFile.Focused());  // the next row's first box
  // Enter still moves between the two boxes.
  f.edtVideoSizeH.SetFocus();
  key(WM_CHAR, VK_RETURN);
  EXPECT_TRUE(f.edtVideoSizeW.Focused());
}

TEST_F(WindowOptions, SpinEditsReadTheirMinimumForNoNumberAndClampOnLeaving) {
  Start("spin");
  TFormMain& f = *form;
  struct Case {
    const char* typed;
    int value;
    const char* afterLeaving;
  };
  // A number not yet confirmed by leaving reads as typed.
  const Case cases[] = {{"abc", 15, "15"}, {"", 15, "15"}, {"5", 5, "15"}, {"2000", 2000, "980"}, {"250", 250, "250"}};
  for (const Case& c : cases) {
    f.speVolume.SetFocus();
    f.speVolume.SetText(c.typed);
    EXPECT_EQ(f.speVolume.Value(), c.value) << c.typed;
    // The levels box is disabled while levels are unticked, and a disabled window cannot take the
    // focus. Without this the volume box would not be left and nothing would be clamped.
    f.speLevels.SetEnabled(true);
    f.speLevels.SetFocus();
    EXPECT_EQ(f.speVolume.Text(), c.afterLeaving) << c.typed;
  }
  // A value set from code is clamped at once, without waiting for the focus to leave: 0 becomes 1.
  f.speLevels.SetValue(0);
  EXPECT_EQ(f.speLevels.Text(), "1");
}

TEST_F(WindowOptions, HintsFallBackToTheGroupAndFollowTheMouse) {
  Start("hints");
  TFormMain& f = *form;
  // Moves the real cursor and also posts the mouse message to whatever window lies under the
  // control's centre. Bounds are in the form's coordinates, while WM_MOUSEMOVE carries those of
  // the window that receives it, hence the way through screen coordinates and back.
  auto moveOver = [&](ui::Control& c) {
    RECT r = c.Bounds();
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(f.Form.Handle(), &centre);
    SetCursorPos(centre.x, centre.y);
    HWND under = WindowFromPoint(centre);
    POINT local = centre;
    ScreenToClient(under, &local);
    PostMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
    Pump(f.Form);
  };
  // The rate box shows the hint of its group, while the priority box, further down, shows one of
  // its own.
  moveOver(f.cbFPS);
  EXPECT_EQ(f.StatusBar1.PanelText(1), "批量转换设置");
  moveOver(f.cbPriority);
  EXPECT_EQ(f.StatusBar1.PanelText(1), "设置程序优先级，注意：高优先级会使系统反应缓慢");
  moveOver(f.lvBAT);
  EXPECT_EQ(f.StatusBar1.PanelText(1), "欢迎使用 Orvane");
  moveOver(f.sbBegin);
  EXPECT_EQ(f.StatusBar1.PanelText(1), "开始批量转换作业");
  moveOver(f.lblLoadVcf);
  EXPECT_EQ(f.lblLoadVcf.Colour(), RGB(0, 0, 255));
  EXPECT_TRUE(f.lblLoadVcf.Underlined());
  moveOver(f.cbChannels);  // the group's surface lies around it
  RECT g = f.gbConfig.Bounds();
  // Posted to the form itself, at a point three pixels inside the group's lower left corner, where
  // no other control should be hit. The label must have lost its underline by then.
  PostMessageW(f.Form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(g.left + 3, g.bottom - 3));
  Pump(f.Form);
  EXPECT_FALSE(f.lblLoadVcf.Underlined());
}

TEST_F(WindowOptions, CtrlCPutsTheSummaryOnTheClipboardWhateverHasTheFocus) {
  Start("summary");
  TFormMain& f = *form;
  for (ui::Control* focus : std::initializer_list<ui::Control*>{&f.edtVideoSizeW, &f.lvBAT, &f.cbPriority}) {
    // Emptied each round, so that the summary of the round before cannot pass for a new one.
    ui::SetClipboardText("");
    // The width box is disabled while a preset is in use and could not take the focus otherwise.
    EnableWindow(focus->Handle(), TRUE);
    focus->SetFocus();
    BYTE keys[256];
    GetKeyboardState(keys);
    // A posted WM_KEYDOWN does not change the key state, so Ctrl is marked as down in this
    // thread's keyboard table, where the high bit 0x80 means pressed. It is cleared after the
    // pump, or later keys would count as Ctrl combinations.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    HWND target = GetFocus();
    PostMessageW(target, WM_KEYDOWN, 'C', 1);
    Pump(f.Form);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(ui::ClipboardText(),
              "Orvane 3.5.0 Config:\r\n\r\n视频缩放：按比例適應\r\n视频帧速：18.000\r\n视频大小：320x240[Q8]\r\n"
              "视频编码：xvid.vcf\r\n音频品质：44100 Hz, 128 kbps Lame\r\n音频音量：100%\r\n声道设置：立體聲\r\n右旋90°NO\r\n"
              "提升亮度：NO\r\n")
        << focus->Name();
  }
}

TEST_F(WindowOptions, PriorityGoesIntoByteTwoOfVirtualDubsPrefs) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Freeware\\VirtualDub", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Written before the window opens, because start-up already stores a priority. Equal bytes of 9
  // make a write to a wrong place show up.
  const BYTE prefs[6] = {9, 9, 9, 9, 9, 9};
  RegSetValueExW(key, L"Main prefs", 0, REG_BINARY, prefs, sizeof prefs);
  Start("priority");
  // The size comes back as the stored length, so the comparisons also prove that the value still
  // has six bytes.
  auto read = [&] {
    BYTE data[16] = {};
    DWORD size = sizeof data, type = 0;
    RegQueryValueExW(key, L"Main prefs", nullptr, &type, data, &size);
    return std::vector<int>(data, data + size);
  };
  EXPECT_EQ(read(), (std::vector<int>{9, 9, 1, 9, 9, 9}));  // "Idle" from start-up
  // The byte is the item's index: item 8 is stored as 8 and item 0 as 0.
  PickItem(form->cbPriority, 8);
  EXPECT_EQ(read(), (std::vector<int>{9, 9, 8, 9, 9, 9}));
  PickItem(form->cbPriority, 0);
  EXPECT_EQ(read(), (std::vector<int>{9, 9, 0, 9, 9, 9}));
  RegDeleteValueW(key, L"Main prefs");
  RegCloseKey(key);
}

TEST_F(WindowOptions, MissingPrefsAreImportedFromPriorityRegAndWrittenAtTheNextChange) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Freeware\\VirtualDub", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // An old value would end the wait below at once and would keep the import from being tested.
  RegDeleteValueW(key, L"Main prefs");
  // The folder is prepared and the window opened in separate steps, since Priority.reg must be
  // there before start-up looks for it.
  app = PrepareAppFolder("priority-reg");
  std::ofstream(app / "Priority.reg", std::ios::binary)
      << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Freeware\\VirtualDub]\r\n"
         "\"Main prefs\"=hex:00,00,01,00,01,00\r\n";
  Open();
  DWORD size = 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The import runs in another process, so the registry is polled while the window's messages are
  // handled, for 20 seconds at most. The query without a buffer also yields the size used below.
  while (RegQueryValueExW(key, L"Main prefs", nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS &&
         std::chrono::steady_clock::now() < deadline)
    Pump(form->Form, std::chrono::milliseconds(100));
  // The priority is the third byte, so a shorter value would have no place for it.
  ASSERT_GE(size, 3u) << "Regedit did not import Priority.reg";
  PickItem(form->cbPriority, 6);
  std::vector<BYTE> data(size);
  RegQueryValueExW(key, L"Main prefs", nullptr, nullptr, data.data(), &size);
  // The imported bytes were 0, 0, 1, 0, 1, 0. Picking item 6 changes the third and keeps the
  // others.
  EXPECT_EQ(data, (std::vector<BYTE>{0, 0, 6, 0, 1, 0}));
  RegDeleteValueW(key, L"Main prefs");
  RegCloseKey(key);
}

TEST_F(WindowOptions, HelpAndAboutBoxes) {
  Start("help");
  form->sbGetHelp.Click();
  form->sbAbout.Click();
  ASSERT_EQ(dialogs.Boxes.size(), 2u);
  EXPECT_EQ(dialogs.Boxes[0].Text, "Error: Help file was not found.");
  EXPECT_EQ(dialogs.Boxes[1].Text.rfind("Orvane 3.5.0\r", 0), 0u);
  // The lines of the about text are parted by a lone carriage return. Two of them make three
  // lines.
  EXPECT_EQ(std::count(dialogs.Boxes[1].Text.begin(), dialogs.Boxes[1].Text.end(), '\r'), 2);
  EXPECT_EQ(dialogs.Boxes[1].Text.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace orvane::testing
