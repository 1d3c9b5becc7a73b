/*
 * Checks how a language file changes the window's texts and fills its four selection lists. A test
 * writes a file into a scratch application folder, and LoadLanguage applies it to a copy of the
 * window texts, using the saved configuration to choose the selected list entries. The result
 * holds the window's new texts apart from the lists, because texts carry over from one language to
 * the next while list entries start again from their defaults. The fixture owns the folder and the
 * configuration, so each test begins with an empty language folder and nothing saved.
 */
#include "shell/logic/languages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

namespace orvane::shell {
namespace {

namespace fs = std::filesystem;

// The path library's separator is a wide character on Windows, hence the cast to build a narrow
// string.
const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));

// Leaves the columns empty, since only a list view has them; the last argument names the command
// that a menu entry follows.
ComponentTexts Text(TextKind kind, const char* name, const char* caption, const char* hint, const char* command = "") {
  return {kind, name, caption, hint, {}, command};
}

// A few components of each kind, as the window lists them: commands before the menu entries.
WindowTexts BuiltIn() {
  return {"MS Sans Serif", 8,
          {
              Text(TextKind::Other, "StatusBar1", "", ""),
              Text(TextKind::GroupBox, "gbConfig", "常规设置", "批量转换设置"),
              Text(TextKind::Label, "lblResize", "视频缩放：", ""),
              Text(TextKind::Edit, "edtDstDirectory", "D:\\", "批量转换输出目录"),
              Text(TextKind::Button, "btnSetDstDirectory", "...", ""),
              Text(TextKind::CheckBox, "cbRotate", "右旋90°", "视频右旋90度"),
              Text(TextKind::SpinEdit, "speVolume", "100", "音频音量设置"),
              Text(TextKind::TimePicker, "dtpStartOffset", "", "设置从起点开始偏移的时间"),
              Text(TextKind::ComboBox, "cbResize", "按比例適應", "视频尺寸调整"),
              {TextKind::ListView, "lvBAT", "", "", {"源文件", "格式", "大小", "码率", "分辨率"}, ""},
              Text(TextKind::PictureButton, "sbAdd", "", "添加源视频文件到列表"),
              Text(TextKind::Command, "aPreviewCmd", "转换预览(&P)", "预览播放所选视频文件"),
              Text(TextKind::Command, "aRunVDCmd", "启动ＶＤ(&V)", "启动VirtualDub"),
              Text(TextKind::MenuItem, "N4", "-", ""),
              Text(TextKind::MenuItem, "pmiPreview", "转换预览(&P)", "预览播放所选视频文件", "aPreviewCmd"),
              Text(TextKind::MenuItem, "pmiRunVD", "启动ＶＤ(&V)", "启动VirtualDub", "aRunVDCmd"),
          }};
}

// Returns a reference into `w`, which must outlive it. An unknown name throws, so a mistyped
// component fails the test with its name instead of being read as an empty text.
const ComponentTexts& Find(const WindowTexts& w, std::string_view name) {
  for (const ComponentTexts& c : w.Components)
    if (c.Name == name) return c;
  throw std::logic_error("no component " + std::string(name));
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Supplies the scratch application folder, with Apply and SaveConfig to put a language file and a
// configuration into it. Apply reuses the file name Test, so each call replaces the file of the
// one before.
class Languages : public ::testing::Test {
 protected:
  Languages() { fs::create_directories(folder_); }

  // Writes the language file and applies it to `current`.
  AppliedLanguage Apply(const std::string& text, WindowTexts current = BuiltIn()) {
    Write(folder_ / "Test", text);
    // The window texts are passed by value and moved on, so a caller's own copy, such as
    // first.Window, stays as it was.
    auto applied = LoadLanguage(AppDir(), "Test", std::move(current), config_);
    // Throws because a gtest ASSERT cannot be used in a function that returns a value.
    if (!applied) throw std::logic_error("language file not found");
    return *applied;
  }
  void SaveConfig(const std::string& text) {
    Write(app_ / "Config.ini", text);
    // The IniFile is built anew after the write, so the next Apply works with the text just saved.
    config_ = IniFile(PathToUtf8(app_ / "Config.ini"));
  }
  std::string AppDir() const { return PathToUtf8(app_) + kSep; }

  // Declaration order matters: app_ is built from scratch_, and folder_ and config_ from app_. The
  // constructor body runs after all of them, so folder_ is ready when it is created on disk.
  testing::ScratchFolder scratch_{"orvane-languages"};
  fs::path app_ = scratch_.path() / "Orvane App";
  fs::path folder_ = app_ / "Languages";
  IniFile config_{PathToUtf8(app_ / "Config.ini")};
};

// Folders, names with an extension and names starting with a dot are left out. By plain byte order
// "English" would come before "deutsch", so the expected order shows that case is ignored.
TEST_F(Languages, ListHoldsPlainFilesWithoutExtensionSortedWithoutRegardToCase) {
  EXPECT_TRUE(LanguageNames(AppDir()).empty());
  fs::remove_all(folder_);
  EXPECT_TRUE(LanguageNames(AppDir()).empty());  // no folder at all

  fs::create_directories(folder_ / "Fonts");
  for (const char* name : {"简体中文", "English", "Readme.txt", "deutsch", ".hidden"})
    Write(folder_ / PathFromUtf8(name), "[Font]\r\n");
  EXPECT_EQ(LanguageNames(AppDir()), (std::vector<std::string>{"deutsch", "English", "简体中文"}));
}

TEST_F(Languages, FontOnlyFileKeepsEveryTextAndGivesTheListsTheirDefaults) {
  AppliedLanguage a = Apply("[Font]\r\nName=Tahoma\r\nSize=9\r\n");
  EXPECT_EQ(a.Window.FontName, "Tahoma");
  EXPECT_EQ(a.Window.FontSize, 9);
  EXPECT_EQ(a.Window.Components, BuiltIn().Components);

  // The lists come in a fixed order that the other tests index by number: priority, audio quality,
  // resize, channels. Without a [ComboBox] section the first and last have built-in entries, while
  // the 15 qualities and 6 resize modes are empty strings.
  ASSERT_EQ(a.Lists.size(), 4u);
  EXPECT_EQ(a.Lists[0].Name, "cbPriority");
  EXPECT_EQ(a.Lists[0].Items, (std::vector<std::string>{"Default", "Idle", "Lowest", "Even lower", "Lower", "Normal",
                                                        "Higher", "Ever higher", "Highest"}));
  EXPECT_EQ(a.Lists[1].Name, "cbAudioQuality");
  EXPECT_EQ(a.Lists[1].Items, std::vector<std::string>(15));
  EXPECT_EQ(a.Lists[2].Name, "cbResize");
  EXPECT_EQ(a.Lists[2].Items, std::vector<std::string>(6));
  EXPECT_EQ(a.Lists[3].Name, "cbChannels");
  EXPECT_EQ(a.Lists[3].Items, (std::vector<std::string>{"立体声", "左声道", "右声道", "混音"}));
}

TEST_F(Languages, FontSizeIsDecimalOrHexadecimalAndStaysWhenNoNumber) {
  struct Case {
    const char* font;
    const char* name;
    int size;
  };
  // 0x10 reads as 16 and $a as 10. A size that is no number keeps the 8 from BuiltIn, but an empty
  // Name does replace the font name, and quotes around a name are dropped.
  const Case cases[] = {
      {"Size=12", "MS Sans Serif", 12}, {"Size=0x10", "MS Sans Serif", 16}, {"Size=$a", "MS Sans Serif", 10},
      {"Size=big", "MS Sans Serif", 8}, {"Size=", "MS Sans Serif", 8},      {"Name=", "", 8},
      {"Name=\"Arial\"", "Arial", 8},
  };
  for (const Case& c : cases) {
    AppliedLanguage a = Apply("[Font]\r\n" + std::string(c.font) + "\r\n");
    EXPECT_EQ(a.Window.FontName, c.name) << c.font;
    EXPECT_EQ(a.Window.FontSize, c.size) << c.font;
  }
}

TEST_F(Languages, EachKindTakesItsOwnSections) {
  // Keys in sections that do not apply to a kind are there to be passed over.
  AppliedLanguage a = Apply(
      "[Label]\r\nlblResize=Resize:\r\nsbAdd=wrong\r\n"
      "[GroupBox]\r\ngbConfig=Settings\r\n"
      "[Button]\r\nbtnSetDstDirectory=Browse\r\n"
      "[CheckBox]\r\ncbRotate=Turn\r\nlblResize=wrong\r\n"
      "[Action]\r\naPreviewCmd=&Preview\r\naRunVDCmd=&VirtualDub\r\n"
      "[MenuItem]\r\npmiRunVD=Open in VirtualDub\r\naPreviewCmd=wrong\r\n"
      "[Hint]\r\nlblResize=How to fit\r\ngbConfig=Batch settings\r\nedtDstDirectory=Output\r\n"
      "btnSetDstDirectory=Pick\r\ncbRotate=Turn right\r\nspeVolume=Volume\r\ndtpStartOffset=Start\r\n"
      "cbResize=Fit\r\nsbAdd=Add files\r\naPreviewCmd=Play it\r\nStatusBar1=wrong\r\n"
      "[ListView]\r\nlvBAT_Col_2=Size\r\n"
      "[ComboBox]\r\ncbResize_Items_0=Fit\r\ncbAudioQuality_Items_10=High\r\n");
  struct Case {
    const char* name;
    const char* caption;
    const char* hint;
  };
  const Case cases[] = {
      {"StatusBar1", "", ""},
      {"gbConfig", "Settings", "Batch settings"},
      {"lblResize", "Resize:", "How to fit"},
      {"edtDstDirectory", "D:\\", "Output"},
      {"btnSetDstDirectory", "Browse", "Pick"},
      {"cbRotate", "Turn", "Turn right"},
      {"speVolume", "100", "Volume"},
      {"dtpStartOffset", "", "Start"},
      {"cbResize", "按比例適應", "Fit"},
      {"sbAdd", "", "Add files"},
      {"aPreviewCmd", "&Preview", "Play it"},
      {"aRunVDCmd", "&VirtualDub", "启动VirtualDub"},
      {"N4", "-", ""},
      {"pmiPreview", "&Preview", "Play it"},              // from its command
      {"pmiRunVD", "Open in VirtualDub", "启动VirtualDub"},  // its own key wins over the command's
  };
  for (const Case& c : cases) {
    const ComponentTexts& got = Find(a.Window, c.name);
    EXPECT_EQ(got.Caption, c.caption) << c.name;
    EXPECT_EQ(got.Hint, c.hint) << c.name;
  }
  // Column numbers in the keys count from 0, so lvBAT_Col_2 renames the third column and leaves
  // the other four alone.
  EXPECT_EQ(Find(a.Window, "lvBAT").Columns, (std::vector<std::string>{"源文件", "格式", "Size", "码率", "分辨率"}));
  // One name can serve two places: cbResize gets its hint in the window's components, but its
  // entries in the separate lists.
  EXPECT_EQ(a.Lists[2].Items[0], "Fit");
  EXPECT_EQ(a.Lists[2].Items[1], "");
  EXPECT_EQ(a.Lists[1].Items[10], "High");
}

// The second file is applied to the window texts left by the first, so a hint it does not mention
// survives. Its lists are filled from the defaults again, which turns "Standard" back into
// "Default".
TEST_F(Languages, SecondFileKeepsTheTextsOfTheFirstButNotItsListEntries) {
  AppliedLanguage first = Apply("[Hint]\r\nsbAdd=Add files\r\n[ComboBox]\r\ncbPriority_Items_0=Standard\r\n");
  AppliedLanguage second = Apply("[Font]\r\nSize=9\r\n", first.Window);
  EXPECT_EQ(Find(second.Window, "sbAdd").Hint, "Add files");
  EXPECT_EQ(second.Lists[0].Items[0], "Default");
}

TEST_F(Languages, ListsSelectTheSavedEntriesOrTheirFallbacks) {
  // Every entry named, so that no empty entry matches a text that was never saved.
  std::string language = "[ComboBox]\r\ncbChannels_Items_2=Right\r\n";
  for (int i = 0; i < 15; ++i)
    language += "cbAudioQuality_Items_" + std::to_string(i) + "=Q" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 6; ++i) language += "cbResize_Items_" + std::to_string(i) + "=R" + std::to_string(i) + "\r\n";
  struct Case {
    const char* config;
    int priority, audio, resize, channels;
  };
  // Saved texts are compared without regard to case: "q7" selects entry 7 and "RIGHT" entry 2. A
  // text not in its list, such as "Realtime" or "Fit" here, gives the same fallback as no text at
  // all: 1, 5, 0 and 0. Values under [ConfigX] do not count.
  const Case cases[] = {
      {"", 1, 5, 0, 0},
      {"[Config]\r\nPriority=normal\r\nAudioBitrate=q7\r\nResize=r1\r\nChannels=RIGHT\r\n", 5, 7, 1, 2},
      {"[Config]\r\nPriority=Realtime\r\nAudioBitrate=128 kbps\r\nResize=Fit\r\nChannels=Mono\r\n", 1, 5, 0, 0},
      {"[ConfigX]\r\nPriority=Idle\r\n", 1, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SaveConfig(c.config);
    AppliedLanguage a = Apply(language);
    EXPECT_EQ(a.Lists[0].Index, c.priority) << c.config;
    EXPECT_EQ(a.Lists[1].Index, c.audio) << c.config;
    EXPECT_EQ(a.Lists[2].Index, c.resize) << c.config;
    EXPECT_EQ(a.Lists[3].Index, c.channels) << c.config;
  }
}

TEST_F(Languages, TranslatedPriorityListFindsATextOfTheBuiltInListAtItsPosition) {
  std::string language = "[ComboBox]\r\n";
  // All nine entries are renamed, so a saved "Highest" can only be found through the built-in
  // list.
  for (int i = 0; i < 9; ++i) language += "cbPriority_Items_" + std::to_string(i) + "=P" + std::to_string(i) + "\r\n";
  struct Case {
    const char* saved;
    int priority;
  };
  // "P8" is found in the translated list. "Highest" is entry 8 of the built-in list and selects
  // position 8 of the translated one, so a choice saved under another language is kept. The last
  // text is in neither list and falls back to 1.
  const Case cases[] = {{"P8", 8}, {"Highest", 8}, {"default", 0}, {"最高", 1}};
  for (const Case& c : cases) {
    SaveConfig("[Config]\r\nPriority=" + std::string(c.saved) + "\r\n");
    EXPECT_EQ(Apply(language).Lists[0].Index, c.priority) << c.saved;
  }
}

// A missing file and an empty name both give no result rather than unchanged texts, so a caller
// can tell that nothing was applied. English is loaded first to show that the folder itself is
// usable.
TEST_F(Languages, NameWithoutFileAppliesNothing) {
  Write(folder_ / "English", "[Font]\r\nSize=9\r\n");
  EXPECT_TRUE(LoadLanguage(AppDir(), "English", BuiltIn(), config_).has_value());
  EXPECT_FALSE(LoadLanguage(AppDir(), "Deutsch", BuiltIn(), config_).has_value());
  EXPECT_FALSE(LoadLanguage(AppDir(), "", BuiltIn(), config_).has_value());
}

}  // namespace
}  // namespace orvane::shell
