// Interface languages and the preview in the real window, with the language files we ship.
#include <algorithm>
#include <cstdlib>

#include "engine/ini_file.h"
#include "engine/text.h"
#include "testing/stand_in_player.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

// Drives the real main window through language choices, restarts and previews, and compares what
// it shows with fixed texts, with the language files and with VirtualDub's priority byte. What
// passes from one window to the next is on disk: a test writes or leaves Config.ini in the app
// folder, and the next Open reads it. The form object does not outlive a restart, which is close,
// reset, then Open, so a reference taken from it is good only until then. Message boxes are
// collected in dialogs, where tests count and read them.
class WindowLanguage : public MainWindow {
 protected:
  // As the user picks the language from the list.
  void PickLanguage(const std::string& name) {
    const auto names = form->cbLanguage.Items();
    const int index = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    // A name that is not in the list makes find return the end, so index equals the size and fails
    // here. The assertion leaves only this helper; the calling test runs on in the old language.
    ASSERT_LT(index, static_cast<int>(names.size())) << name;
    PickItem(form->cbLanguage, index);
    Pump(form->Form);
  }
  // The old window is closed and destroyed before the new one opens, so the new one can know only
  // what was saved. Tests that call this go through form each time instead of keeping a reference
  // to *form.
  void Restart() {
    form->Form.Close();
    form.reset();
    Open();
  }
};

// The width of a label's text in its own font.
int TextWidth(ui::Label& label) {
  // A fresh device context holds the system's default font, so the label's own font is selected
  // before measuring. The font still belongs to the label: it is swapped out again before the
  // context is released, and not deleted.
  HDC dc = GetDC(label.Handle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label.Handle(), WM_GETFONT, 0, 0)));
  const std::wstring text = Utf8ToWide(label.Text());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(label.Handle(), dc);
  return size.cx;
}

TEST_F(WindowLanguage, SavedLanguageRetitlesTheWindowAndSelectsTheSavedEntries) {
  StartWithLanguages("language-english",
                     "[Config]\r\nLanguage=English\r\nAudioBitrate=48000 Hz, 192 kbps Lame\r\n"
                     "Priority=HIGHEST\r\nResize=Fit width\r\n");
  TFormMain& f = *form;
  std::vector<std::string> names = f.cbLanguage.Items();
  // Sorted by bytes, so the check does not depend on the order in which the list holds the
  // languages.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"English", "简体中文", "繁體中文"}));
  EXPECT_EQ(f.cbLanguage.Text(), "English");

  EXPECT_EQ(f.lblResize.Text(), "Resize:");
  EXPECT_EQ(f.ActionList1.Get("aAddCmd").Caption, "&Add files");
  EXPECT_EQ(f.ActionList1.Get("aAddCmd").Hint, "Add video files to the list");
  EXPECT_EQ(f.lvBATColumns.at(0), "Source file");
  EXPECT_EQ(f.lvBATColumns.at(5), "State");
  // The lists come from the file and select the saved texts; Channels is never saved: entry 0.
  EXPECT_EQ(f.cbAudioQuality.Index(), 1);
  // The file says HIGHEST and the entry reads "Highest": the saved spelling need not be the one
  // shown.
  EXPECT_EQ(f.cbPriority.Index(), 8);
  EXPECT_EQ(f.cbPriority.Text(), "Highest");
  EXPECT_EQ(f.cbResize.Index(), 4);
  EXPECT_EQ(f.cbChannels.Index(), 0);
  EXPECT_EQ(f.cbChannels.Text(), "Stereo");
  SaveScreenshot(f.Form.Handle(), "english");
}

// The window tests run in a Chinese (PRC) locale; the same test runs again in a Taiwanese and an
// American one (window.cmake), saying so in ORVANE_INTERFACE_LANGUAGE.
std::string InterfaceLanguage() {
  // Without the variable the run counts as simplified. Any value other than "traditional" or
  // "english" also ends up expecting 简体中文 in the test below.
  const char* given = std::getenv("ORVANE_INTERFACE_LANGUAGE");
  return given ? given : "simplified";
}

TEST_F(WindowLanguage, FirstStartSpeaksTheInterfaceLanguageAndASavedOneWins) {
  StartWithLanguages("first-language", "");
  const std::string expected = InterfaceLanguage() == "traditional" ? "繁體中文"
                               : InterfaceLanguage() == "english"   ? "English"
                                                                    : "简体中文";
  EXPECT_EQ(form->cbLanguage.Text(), expected);
  // The expected captions are read from the language file itself, so rewording a translation does
  // not break the test. A missing key yields "?", which no real caption equals.
  const IniFile file(AppPath("Languages\\" + expected));
  EXPECT_EQ(form->ActionList1.Get("aAddCmd").Caption, file.ReadString("Action", "aAddCmd", "?"));
  EXPECT_EQ(form->lvBATColumns.at(0), file.ReadString("ListView", "lvBAT_Col_0", "?"));
  // The one codec file is chosen, so the first batch can start.
  EXPECT_EQ(form->cbVcfFile.Text(), "xvid.vcf");
  EXPECT_EQ(form->lblLoadVcfOK.Text(), "√");
  SaveScreenshot(form->Form.Handle(), "first-start-" + InterfaceLanguage());
  // The second start has to come to the same language, now with a Language entry in the settings.
  Restart();
  EXPECT_EQ(form->cbLanguage.Text(), expected);
  EXPECT_NE(ConfigText().find("Language="), std::string::npos);

  // A saved language wins over the interface's, an empty one is English as before. (In UTF-8:
  // an English system's code page has no form for the Chinese names.)
  for (const char* saved : {"English", "繁體中文", "简体中文", ""}) {
    // The window is gone before the file is replaced, so nothing it might write while closing can
    // land on top of the test's text.
    form->Form.Close();
    form.reset();
    // The three leading bytes mark the file as UTF-8, and binary mode keeps \r\n from turning into
    // \r\r\n. The stream is a temporary: it is flushed and closed at the end of this statement,
    // before Open reads the file.
    std::ofstream(app / "Config.ini", std::ios::binary) << "\xEF\xBB\xBF[Config]\r\nLanguage=" << saved << "\r\n";
    Open();
    // An empty Language entry is not the same as none: with none the interface's language is
    // taken, as at the first start above, with an empty one English.
    EXPECT_EQ(form->cbLanguage.Text(), *saved ? saved : "English");
  }
}

TEST_F(WindowLanguage, PickingAnotherLanguageRetitlesAgainAndSelectsFromTheSettingsFile) {
  StartWithLanguages("language-switch", "[Config]\r\nLanguage=English\r\nResize=Fit width\r\n");
  TFormMain& f = *form;
  PickItem(f.cbResize, 2);  // not saved: the switch selects the saved entry again
  const auto names = f.cbLanguage.Items();
  const int chinese = static_cast<int>(std::find(names.begin(), names.end(), "简体中文") - names.begin());
  ASSERT_LT(chinese, static_cast<int>(names.size()));
  PickItem(f.cbLanguage, chinese);
  Pump(f.Form, std::chrono::milliseconds(300));
  EXPECT_EQ(f.lblResize.Text(), "视频缩放：");
  EXPECT_EQ(f.lvBATColumns.at(0), "源文件");
  EXPECT_EQ(f.lvBATColumns.at(5), "状态");
  EXPECT_EQ(f.ActionList1.Get("aAddCmd").Caption, "添加文件(&A)");
  // "Fit width" is no entry of the Chinese list: the fallback.
  EXPECT_EQ(f.cbResize.Index(), 0);
  SaveScreenshot(f.Form.Handle(), "simplified-chinese");
}

TEST_F(WindowLanguage, PriorityShownIsThePriorityInEffectAfterARestartAndAfterASwitch) {
  struct Case {
    const char* language;
    int picked;
    const char* switchTo;
  };
  const Case cases[] = {{"English", 8, "简体中文"}, {"简体中文", 6, "繁體中文"}, {"繁體中文", 3, "English"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // Each round starts from reset preferences, so a priority byte left by the round before cannot
    // satisfy the checks.
    ResetVirtualDubPrefs();
    StartWithLanguages("priority-restart", "");
    form->Form.Close();
    form.reset();
    // The language in the system's code page, as the program writes it.
    IniFile(AppPath("Config.ini")).WriteString("Config", "Language", c.language);
    Open();
    ASSERT_EQ(form->cbLanguage.Text(), c.language);
    PickItem(form->cbPriority, c.picked);
    // The pick alone must already write the byte, before any close. In the first round entry 8
    // gives byte 8, and both must still be 8 after the restart.
    ASSERT_EQ(VirtualDubPriorityByte(), c.picked);
    Restart();
    EXPECT_EQ(form->cbPriority.Index(), c.picked);
    EXPECT_EQ(VirtualDubPriorityByte(), c.picked);
    PickLanguage(c.switchTo);
    // After a switch only agreement is required, not the picked number: the new list may select
    // another entry, and the byte has to follow it.
    EXPECT_EQ(VirtualDubPriorityByte(), form->cbPriority.Index()) << form->cbPriority.Text();
    Restart();
    EXPECT_EQ(VirtualDubPriorityByte(), form->cbPriority.Index()) << form->cbPriority.Text();
    form->Form.Close();
    form.reset();
  }
}

TEST_F(WindowLanguage, SwitchUpdatesTooltipsAndKeepsOwnFontsAndTheCodecMark) {
  StartWithLanguages("language-tooltips", "[Config]\r\nLanguage=English\r\nVcfFile=xvid.vcf\r\n");
  TFormMain& f = *form;
  ASSERT_EQ(f.lblLoadVcfOK.Text(), "√");
  EXPECT_EQ(TooltipText(f.Form, f.sbAdd), "Add video files to the list");
  auto fontOf = [](ui::Control& c) { return reinterpret_cast<HFONT>(SendMessageW(c.Handle(), WM_GETFONT, 0, 0)); };
  auto faceOf = [](HFONT font) {
    // GetObjectW returns 0 for a handle that is no longer a font. That gives an empty name and
    // height 0, which cannot match a real face.
    LOGFONTW lf{};
    return GetObjectW(font, sizeof lf, &lf) ? std::make_pair(std::wstring(lf.lfFaceName), lf.lfHeight)
                                            : std::make_pair(std::wstring(), 0L);
  };
  // Handle and face are both kept for later: a label can go on returning the handle of a deleted
  // font, so an equal handle alone does not prove the font is alive.
  const HFONT x = fontOf(f.Form.Get<ui::Label>("lblVideoSizeW"));
  const auto xFace = faceOf(x);

  for (const char* language : {"简体中文", "繁體中文"}) {
    SCOPED_TRACE(language);
    PickLanguage(language);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.sbAdd, &f.sbExit, &f.cbPriority, &f.edtDstDirectory,
                                                              &f.speLevels, &f.lblLoadVcf})
      EXPECT_EQ(TooltipText(f.Form, *c), c->Hint) << c->Name();
    // The "X" keeps its own font, which is still a live font object.
    EXPECT_EQ(fontOf(f.Form.Get<ui::Label>("lblVideoSizeW")), x);
    EXPECT_EQ(GetObjectType(x), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(faceOf(x), xFace);
    EXPECT_EQ(f.lblLoadVcfOK.Text(), "√");
  }
  // In the loop a tooltip and its Hint would also agree if both had stayed in the old language.
  // This fixed text, for the last language picked, rules that out.
  EXPECT_EQ(TooltipText(f.Form, f.sbAdd), "加入來源視訊檔案到清單");
}

TEST_F(WindowLanguage, GroupTitlesAreAsWideAsTheirTextAndTheAboutBoxSpeaksTheLanguage) {
  StartWithLanguages("language-titles", "[Config]\r\nLanguage=English\r\n");
  TFormMain& f = *form;
  // English comes last because the window starts in it: picked first, it would be no change. It
  // also leaves English set for the first About box below.
  for (const char* language : {"简体中文", "繁體中文", "English"}) {
    SCOPED_TRACE(language);
    PickLanguage(language);
    for (ui::Label* title : {&f.Form.Get<ui::Label>("lblVideoConfig"), &f.Form.Get<ui::Label>("lblAudioConfig"),
                             &f.Form.Get<ui::Label>("lblFilter")}) {
      // Only too wide fails, with one pixel of allowance. A title that kept the width of a longer
      // text from another language is caught here.
      RECT r = title->Bounds();
      EXPECT_LE(r.right - r.left, TextWidth(*title) + 1) << title->Text();
    }
  }
  f.sbAbout.Click();
  PickLanguage("简体中文");
  f.sbAbout.Click();
  // Exactly two boxes also means that neither the start nor the language switches brought one up.
  ASSERT_EQ(dialogs.Boxes.size(), 2u);
  EXPECT_EQ(dialogs.Boxes[0].Text,
            "Orvane 3.5.0\rBatch video converter for portable media players\r"
            "Thanks to the authors of VirtualDub, AviSynth and MediaInfo");
  EXPECT_EQ(dialogs.Boxes[1].Text, "Orvane 3.5.0\r便携式媒体播放器的批量视频转换工具\r感谢 VirtualDub、AviSynth 和 MediaInfo 的作者");
}

TEST_F(WindowLanguage, PreviewWritesTheScriptAndStartsThePlayerOnItsQuotedPath) {
  StartWithLanguages("preview", "[Config]\r\nLanguage=English\r\n");
  InstallStandInPlayer(app / "Tamsin Viewer");
  TFormMain& f = *form;
  dialogs.Files.push_back({Utf8Path(Clip("a320.avi")), Utf8Path(Clip("b640.avi"))});
  f.ActionList1.Get("aAddCmd").Execute();
  WaitForAdding(f);
  ASSERT_EQ(f.lvBAT.Count(), 2);

  // Without exactly one row selected nothing happens.
  f.lvBAT.Select(0, true);
  f.lvBAT.Select(1, true);
  f.ActionList1.Get("aPreviewCmd").Execute();
  EXPECT_FALSE(fs::exists(app / "jobs" / "pv.avs"));

  // Leaves only row 1, b640.avi, selected. The width of 640 below then shows that the preview took
  // the selected row and not simply the first.
  f.lvBAT.Select(0, false);
  f.ActionList1.Get("aPreviewCmd").Execute();
  ASSERT_TRUE(fs::exists(app / "jobs" / "pv.avs"));
  EXPECT_EQ(f.CurFileInfo.Width, 640);
  // The player is a process of its own and writes its record some time after Execute returns,
  // hence the wait of up to 20 seconds.
  auto starts = WaitForStartRecords(app / "Tamsin Viewer", 1, std::chrono::seconds(20), kPlayerLog);
  ASSERT_EQ(starts.size(), 1u);
  // Exactly one argument is expected: a path passed without quotes would fall apart at a blank
  // into several.
  EXPECT_EQ(starts[0], (std::vector<std::string>{AppPath("jobs\\pv.avs")}));
}

TEST_F(WindowLanguage, PreviewWithoutThePlayerOpensTheScriptWithItsProgramOrSaysWhereThePlayerBelongs) {
  StartWithLanguages("preview-no-player", "[Config]\r\nLanguage=English\r\n");
  TFormMain& f = *form;
  dialogs.Files.push_back({Utf8Path(Clip("a320.avi"))});
  f.sbAdd.Click();
  WaitForAdding(f);
  f.lvBAT.Select(0, true);

  f.sbPreview.Click();
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_NE(dialogs.Boxes[0].Text.find(AppPath("Tamsin Viewer")), std::string::npos) << dialogs.Boxes[0].Text;

  // A player that Windows knows for ".avs" files plays the script.
  const fs::path elsewhere = app / "elsewhere";
  // Both the program and %1 are quoted, so blanks in either path do not split them. Windows puts
  // the script's path in place of %1.
  const std::wstring command = L"\"" + Utf8ToWide(Utf8Path(InstallStandInPlayer(elsewhere))) + L"\" \"%1\"";
  HKEY key;
  // The association takes two steps: the default value of .avs names the class OrvaneTest.avs, and
  // that class holds the open command.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"OrvaneTest.avs\\shell\\open\\command", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The registry counts bytes, not characters, and a REG_SZ value includes its closing null, hence
  // the + 1 and the factor. The sizeof of the literal below already includes both.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  RegSetKeyValueW(HKEY_CLASSES_ROOT, L".avs", nullptr, REG_SZ, L"OrvaneTest.avs", sizeof L"OrvaneTest.avs");
  f.sbPreview.Click();
  auto starts = WaitForStartRecords(elsewhere, 1, std::chrono::seconds(20), kPlayerLog);
  // The keys are removed before the assertion, which would leave the test on failure and keep the
  // association registered on the machine.
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L".avs");
  RegDeleteTreeW(HKEY_CLASSES_ROOT, L"OrvaneTest.avs");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{AppPath("jobs\\pv.avs")}));
  // Still the one box from the first preview: with a registered player the second brings up no
  // message.
  EXPECT_EQ(dialogs.Boxes.size(), 1u);
}

// Chosen from the keyboard, the list, the window's texts and the saved language are one and the same.
TEST_F(WindowLanguage, AKeyboardChoiceIsTheLanguageShownAppliedAndSaved) {
  StartWithLanguages("language-keyboard", "");
  form->Form.Close();
  form.reset();
  IniFile(AppPath("Config.ini")).WriteString("Config", "Language", "繁體中文");
  Open();
  ASSERT_EQ(form->cbLanguage.Text(), "繁體中文");
  // Home with the list closed, End with it open, the first letter typed.
  struct Way {
    bool open;
    WORD key;
    wchar_t typed;
  };
  // Each round goes on from the language the round before saved, because the loop ends with a
  // restart.
  for (Way way : {Way{false, VK_HOME, 0}, Way{true, VK_END, 0}, Way{true, VK_HOME, 0}, Way{false, 0, L'E'}}) {
    // SendInput types into whatever has the focus in the foreground window, not into a given
    // handle. Every round has a new window, so both are set again.
    SetForegroundWindow(form->Form.Handle());
    SetFocus(form->cbLanguage.Handle());
    if (way.open) SendMessageW(form->cbLanguage.Handle(), CB_SHOWDROPDOWN, TRUE, 0);
    // A capital letter's character code is also its virtual key code, so L'E' can be sent as a
    // key; a small letter's code would be a different key. Return follows to confirm the choice.
    for (WORD k : {way.typed ? static_cast<WORD>(way.typed) : way.key, static_cast<WORD>(VK_RETURN)}) {
      INPUT keys[2] = {};
      keys[0].type = keys[1].type = INPUT_KEYBOARD;
      keys[0].ki.wVk = keys[1].ki.wVk = k;
      keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
      // SendInput returns how many events it inserted; fewer than two means the key press did not
      // get through and the round would prove nothing.
      ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
      // The window handles each key before the next one is sent, so Return meets a list that has
      // already moved.
      Pump(form->Form, std::chrono::milliseconds(50));
    }
    Pump(form->Form, std::chrono::milliseconds(100));
    // The name is taken from the selected entry instead of being fixed, since the order of the
    // list is not given. What counts is that the text, the labels and the saved language all agree
    // with it.
    const std::string shown = form->cbLanguage.Item(form->cbLanguage.Index());
    SCOPED_TRACE(shown);
    EXPECT_EQ(form->cbLanguage.Text(), shown);
    const IniFile file(AppPath("Languages\\" + shown));
    EXPECT_EQ(form->lblResize.Text(), file.ReadString("Label", "lblResize", "?"));
    Restart();
    EXPECT_EQ(form->cbLanguage.Text(), shown);
    EXPECT_EQ(form->lblResize.Text(), file.ReadString("Label", "lblResize", "?"));
  }
  SaveScreenshot(form->Form.Handle(), "language-keyboard");
}

}  // namespace
}  // namespace orvane::testing
