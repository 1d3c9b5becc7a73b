// The shipped language files: complete for every text the window takes from them, readable by the
// profile reader under any code page, and fitting the window's fixed-size controls.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/ini_file.h"
#include "engine/presets.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/codepage.h"
#include "shell/appdir/tests/appdir_files.h"

namespace orvane::appdir {
namespace {

struct Key {
  std::string section, name;
};

const std::vector<std::string> kMenuItems = {"pmiAdd", "pmiAddFolder", "pmiDel", "pmiClear", "N2", "pmiGetFileInfo",
    "pmoCopyFileInfo", "N4", "pmiPreview", "pmiBegin", "pmiRetry", "pmiRunVD", "N3", "pmiGetHelp"};
const std::vector<std::string> kActions = {"aRunVDCmd", "aAddCmd", "aAddFolderCmd", "aDelCmd", "aClearCmd", "aBeginCmd",
    "aRetryCmd", "aGetFileInfoCmd", "aCopyFileInfoCmd", "aGetHelpCmd", "aLoadVcfCmd", "aPreviewCmd", "aSaveConfig"};
const std::vector<std::string> kLabels = {"lblDstDirectory", "lblLanguage", "lblPriority", "lblVideoConfig",
    "lblResize", "lblFps", "lblVideoSize", "lblVideoSizeW", "lblVcf", "lblLoadVcfOK", "lblLoadVcf", "lblOffset",
    "lblOffset2", "lblAudioConfig", "lblAudioQuality", "lblVolume", "lblVolume2", "lblFilter", "lblChannels"};
const std::vector<std::string> kCheckBoxes = {"cbRotate", "cbLevels", "cbStayOnTop", "cbCustomVideoSize",
    "cb2pass", "cbUseAVISource"};
// Everything with a hint of its own besides the commands and check boxes.
const std::vector<std::string> kOtherHints = {"btnSetDstDirectory", "sbAdd", "sbDel", "sbGetFileInfo",
    "sbPreview", "sbBegin", "sbGetHelp", "sbAbout", "sbExit", "lblLoadVcf", "gbConfig", "edtDstDirectory",
    "edtVideoSizeW", "edtVideoSizeH", "speVolume", "speLevels", "dtpStartOffset", "dtpEndOffset", "cbVcfFile",
    "cbResize", "cbAudioQuality", "cbPriority", "cbLanguage", "cbVideoSize", "cbFPS", "cbChannels"};
// Popup-menu entries and their commands: the entry's own caption replaces the command's.
const std::vector<std::pair<std::string, std::string>> kMenuCommands = {{"pmiAdd", "aAddCmd"}, {"pmiAddFolder", "aAddFolderCmd"},
    {"pmiDel", "aDelCmd"}, {"pmiClear", "aClearCmd"}, {"pmiGetFileInfo", "aGetFileInfoCmd"},
    {"pmoCopyFileInfo", "aCopyFileInfoCmd"}, {"pmiPreview", "aPreviewCmd"}, {"pmiBegin", "aBeginCmd"}, {"pmiRetry", "aRetryCmd"},
    {"pmiRunVD", "aRunVDCmd"}, {"pmiGetHelp", "aGetHelpCmd"}};

struct ListKeys {
  std::string name;
  int count;
};
const std::vector<ListKeys> kLists = {{"cbPriority", 9}, {"cbAudioQuality", 15}, {"cbResize", 6}, {"cbChannels", 4}};

std::string Item(const std::string& list, int i) { return list + "_Items_" + std::to_string(i); }

std::vector<Key> RequiredKeys() {
  std::vector<Key> keys = {{"Font", "Name"}, {"Font", "Size"}, {"Button", "btnSetDstDirectory"},
                           {"GroupBox", "gbConfig"}};
  for (const auto& n : kMenuItems) keys.push_back({"MenuItem", n});
  for (const auto& n : kActions) keys.push_back({"Action", n}), keys.push_back({"Hint", n});
  for (const auto& n : kLabels) keys.push_back({"Label", n});
  for (const auto& n : kCheckBoxes) keys.push_back({"CheckBox", n}), keys.push_back({"Hint", n});
  for (const auto& n : kOtherHints) keys.push_back({"Hint", n});
  for (int i = 0; i < 6; ++i) keys.push_back({"ListView", "lvBAT_Col_" + std::to_string(i)});
  for (const auto& list : kLists)
    for (int i = 0; i < list.count; ++i) keys.push_back({"ComboBox", Item(list.name, i)});
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i)
    keys.push_back({"Texts", std::string(TextKey(static_cast<TextId>(i)))});
  return keys;
}

const std::string kMissing = "\x01missing";

struct Shipped {
  const char* fileName;
  const char* testName;
  bool utf16;
};

void PrintTo(const Shipped& shipped, std::ostream* out) { *out << shipped.testName; }

class LanguageFile : public ::testing::TestWithParam<Shipped> {
 protected:
  std::string Path() const { return AppDirFile(std::string("Languages/") + GetParam().fileName); }
  std::string Read(const std::string& section, const std::string& key) const {
    return file_.ReadString(section, key, kMissing);
  }
  IniFile file_{Path()};
};

TEST_P(LanguageFile, GivesEveryTextTheWindowTakesFromIt) {
  std::string missing;
  for (const Key& key : RequiredKeys()) {
    std::string value = Read(key.section, key.name);
    if (value == kMissing || value.empty()) missing += " [" + key.section + "]" + key.name;
  }
  EXPECT_EQ(missing, "");
  EXPECT_FALSE(Read("Font", "Name").empty());
  int size = file_.ReadInteger("Font", "Size", 0);
  EXPECT_TRUE(size == 8 || size == 9) << size;
}

TEST_P(LanguageFile, IsStoredAsTheProfileReaderTakesItUnderAnyCodePage) {
  std::string bytes = ReadBytes(Path());
  ASSERT_FALSE(bytes.empty());
  if (GetParam().utf16) {
    ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
    ASSERT_EQ(bytes.size() % 2, 0u);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      if (bytes[i] == '\n' && bytes[i + 1] == 0) {
        ASSERT_GE(i, 4u);
        EXPECT_TRUE(bytes[i - 2] == '\r' && bytes[i - 1] == 0) << "bare line feed at byte " << i;
      }
    }
  } else {
    for (size_t i = 0; i < bytes.size(); ++i) {
      ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80u) << "byte " << i;
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
      }
    }
  }
}

// A saved AudioBitrate is found again whatever the language; entries of one list must differ, or a
// saved choice would select the first of two equal texts.
TEST_P(LanguageFile, ListEntriesKeepTheirMeaning) {
  for (size_t i = 0; i < kAudioQualities.size(); ++i)
    EXPECT_EQ(Read("ComboBox", Item("cbAudioQuality", static_cast<int>(i))), kAudioQualities[i].Text);
  for (const auto& list : kLists) {
    std::set<std::string> seen;
    for (int i = 0; i < list.count; ++i)
      EXPECT_TRUE(seen.insert(AsciiLower(Read("ComboBox", Item(list.name, i)))).second) << Item(list.name, i);
  }
}

TEST_P(LanguageFile, PopupMenuShowsItsCommandsCaptionsWithDistinctAccessKeys) {
  for (const char* separator : {"N2", "N4", "N3"}) EXPECT_EQ(Read("MenuItem", separator), "-");
  std::set<char> keys;
  for (const auto& [entry, command] : kMenuCommands) {
    std::string caption = Read("MenuItem", entry);
    EXPECT_EQ(caption, Read("Action", command)) << entry;
    size_t amp = caption.find('&');
    ASSERT_TRUE(amp != std::string::npos && amp + 1 < caption.size()) << entry << " has no access key";
    EXPECT_TRUE(keys.insert(static_cast<char>(std::toupper(caption[amp + 1]))).second) << entry;
  }
}

// A rough width at the file's font: CJK and full-width forms a full em (the font's pixel height),
// ASCII after a small table of MS Sans Serif widths (at 9 points the Chinese faces' half-width 6).
int EstimatedWidth(const std::string& textUtf8, int points) {
  int em = points >= 9 ? 12 : 11;
  int width = 0;
  for (char32_t c : Utf8ToUtf16(textUtf8)) {
    if (c == '&') continue;
    if (c >= 0x2E80) {
      width += em;
    } else if (points >= 9) {
      width += 6;
    } else if (std::string_view(" .,:;'!|()[]/iljtfrI").find(static_cast<char>(c)) != std::string_view::npos) {
      width += 3;
    } else if (std::string_view("mwMW%").find(static_cast<char>(c)) != std::string_view::npos) {
      width += 8;
    } else {
      width += (c >= 'A' && c <= 'Z') ? 7 : 5;
    }
  }
  return width;
}

TEST_P(LanguageFile, TextsFitTheirFixedSizeControls) {
  struct Room {
    std::string section, key;
    int pixels;  // what the control leaves for its text
  };
  // Labels up to the control beside them; check boxes less their box; drop-down entries less the
  // list's frame; columns less their padding.
  std::vector<Room> rooms = {
      {"Label", "lblDstDirectory", 72}, {"Label", "lblLanguage", 72}, {"Label", "lblResize", 72},
      {"Label", "lblVideoSize", 72}, {"Label", "lblVcf", 72}, {"Label", "lblOffset", 72},
      {"Label", "lblAudioQuality", 72}, {"Label", "lblPriority", 76}, {"Label", "lblFps", 76},
      {"Label", "lblVolume", 76}, {"Label", "lblChannels", 76}, {"Label", "lblLoadVcf", 44},
      {"Label", "lblOffset2", 138}, {"Label", "lblVideoSizeW", 12}, {"Button", "btnSetDstDirectory", 23 - 4},
      {"CheckBox", "cbStayOnTop", 95 - 17}, {"CheckBox", "cbCustomVideoSize", 69 - 17},
      {"CheckBox", "cbRotate", 68 - 17}, {"CheckBox", "cbLevels", 90 - 17}, {"CheckBox", "cb2pass", 50 - 17},
      {"ListView", "lvBAT_Col_0", 80 - 12}, {"ListView", "lvBAT_Col_1", 50 - 12},
      {"ListView", "lvBAT_Col_2", 80 - 12}, {"ListView", "lvBAT_Col_3", 80 - 12},
      {"ListView", "lvBAT_Col_4", 100 - 12}, {"ListView", "lvBAT_Col_5", 90 - 12}};
  for (const auto& [list, pixels] : std::vector<std::pair<ListKeys, int>>{
           {kLists[0], 68 - 8}, {kLists[1], 180 - 8}, {kLists[2], 180 - 8}, {kLists[3], 68 - 8}}) {
    for (int i = 0; i < list.count; ++i) rooms.push_back({"ComboBox", Item(list.name, i), pixels});
  }
  int points = file_.ReadInteger("Font", "Size", 8);
  for (const Room& room : rooms) {
    std::string text = Read(room.section, room.key);
    EXPECT_LE(EstimatedWidth(text, points), room.pixels) << "[" << room.section << "]" << room.key << "=" << text;
  }
}

// "%d" and "%s" in the built-in text's order, so that each value lands where it belongs.
std::string Placeholders(std::string_view text) {
  std::string found;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (text[i + 1] == 'd' || text[i + 1] == 's') found += text.substr(i, 2);
    ++i;
  }
  return found;
}

TEST_P(LanguageFile, TextsKeepTheBuiltInPlaceholders) {
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const auto id = static_cast<TextId>(i);
    EXPECT_EQ(Placeholders(Read("Texts", std::string(TextKey(id)))), Placeholders(BuiltInText(id))) << TextKey(id);
  }
}

// Captions and list entries end up in Config.ini and the settings summary, written in the ANSI code
// page: on the Chinese systems every text must have a form in GBK.
TEST_P(LanguageFile, TextsHaveAFormInTheChineseCodePage) {
  if (platform::AnsiCodePage() != 936) GTEST_SKIP() << "the system code page is not 936";
  for (const Key& key : RequiredKeys())
    EXPECT_TRUE(platform::IsAnsiRepresentable(Read(key.section, key.name))) << key.section << "/" << key.name;
}

// Every text of a Chinese file in the words its readers use: crop is 裁剪 in Simplified, and the
// Traditional file keeps to Traditional terms (螢幕, 全螢幕, 影格) rather than mainland ones.
TEST(LanguageWording, EachChineseFileUsesTheTermsOfItsScript) {
  struct Case {
    const char* file;
    std::vector<std::string> wanted, unwanted;
  };
  const Case cases[] = {
      {"简体中文", {"裁剪", "感谢"}, {"裁减", "Thanks"}},
      {"繁體中文", {"裁切", "螢幕", "全螢幕", "影格", "感謝"}, {"裁減", "裁减", "屏幕", "满屏", "滿屏", "帧", "幀", "Thanks"}},
  };
  for (const Case& c : cases) {
    IniFile file(AppDirFile(std::string("Languages/") + c.file));
    std::string all;
    for (const Key& key : RequiredKeys()) all += file.ReadString(key.section, key.name, "") + "\n";
    for (const std::string& word : c.wanted) EXPECT_NE(all.find(word), std::string::npos) << c.file << ": " << word;
    for (const std::string& word : c.unwanted) EXPECT_EQ(all.find(word), std::string::npos) << c.file << ": " << word;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFile,
                         ::testing::Values(Shipped{"English", "English", false},
                                           Shipped{"简体中文", "Simplified", true},
                                           Shipped{"繁體中文", "Traditional", true}),
                         [](const auto& info) { return std::string(info.param.testName); });

}  // namespace
}  // namespace orvane::appdir
