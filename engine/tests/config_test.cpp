/*
 * Tests how stored configuration text becomes conversion settings and how settings become
 * configuration entries again. Most reading tests pass ini text through Read, which writes it to a
 * temporary file and parses that with the built-in lists, so the file layer is exercised too. The
 * writing tests flatten the result of ConfigEntries with Keys and compare plain text. One test
 * joins both directions, and the small helpers for list matching, accepted text, presets and codec
 * files are also checked directly.
 */
#include "engine/config.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "io_temp_folder.h"

namespace orvane {
namespace {

// The third argument, 7, is what comes back when nothing matches. It lies outside the indexes 0 to
// 3, so a miss can't pass for a hit. "Low" is only the start of "Lowest" and "Idle " has a
// trailing blank, so both give 7.
TEST(MatchListItem, WholeTextWithoutRegardToCase) {
  const std::vector<std::string> items = {"Default", "Idle", "Lowest", "按比例適應"};
  struct Case {
    const char* stored;
    int expected;
  };
  const Case cases[] = {{"Idle", 1}, {"IDLE", 1}, {"lowest", 2}, {"Low", 7}, {"", 7},
                        {"按比例適應", 3}, {"Idle ", 7}};
  for (const Case& c : cases) EXPECT_EQ(MatchListItem(items, c.stored, 7), c.expected) << c.stored;
}

// The folder is declared before the file object and so is destroyed after it; the settings are
// returned by value and outlive both. Without vcfFiles the codec file list is empty.
ConversionSettings Read(const std::string& ini, const std::vector<std::string>& vcfFiles = {}) {
  io_test::TempFolder folder;
  IniFile file(folder.Write("Config.ini", "\xEF\xBB\xBF" + ini));  // UTF-8, whatever the code page
  ConversionSettings s;
  ReadConfigSettings(file, s, BuiltInSettingLists(vcfFiles));
  return s;
}

// Accepted text is digits only, for an even number from 2 to 9998. A leading zero passes ("0320"),
// but a sign, a blank or a fraction doesn't, and 401 fails for being odd.
TEST(IsAcceptedSizeText, OnlyWhatTheSizeBoxesTake) {
  for (const char* good : {"400", "2", "9998", "0320"}) EXPECT_TRUE(IsAcceptedSizeText(good)) << good;
  for (const char* bad : {"abc", "", "40x", " 40", "4.5", "-320", "0", "401", "10000", "+400"})
    EXPECT_FALSE(IsAcceptedSizeText(bad)) << bad;
}

// Both ends count, without rounding: 0.99999 is not taken as 1, nor 240.001 as 240. "nan" needs
// its own case because every ordered comparison with it is false, so a test for "below 1 or above
// 240" alone would let it through.
TEST(IsAcceptedFpsText, OnlyRatesFromOneTo240) {
  for (const char* good : {"25.000", "1", "1.000", "23.976", "240", "240.000"}) EXPECT_TRUE(IsAcceptedFpsText(good)) << good;
  for (const char* bad : {"-5", "0", "0.000", "0.5", "0.99999", "0.00001", "240.001", "241", "1e20",
                          "100000000000000000000", "abc", "", "inf", "nan", "1e999", "25,000"})
    EXPECT_FALSE(IsAcceptedFpsText(bad)) << bad;
}

TEST(ReadConfigSettings, OnlySizesTheSizeBoxesTakeAreKept) {
  auto width = [](const char* stored) {
    // CustomVideoSize=1 keeps a preset from replacing the width. The text field is returned, not
    // the number, so "0320" must come back with its zero, while refused text gives the default
    // "320".
    return Read(std::string("[Config]\r\nCustomVideoSize=1\r\nVideoWidth=") + stored + "\r\n").edtVideoSizeW;
  };
  for (const char* good : {"400", "2", "9998", "0320"}) EXPECT_EQ(width(good), good) << good;
  for (const char* bad : {"abc", "", "40x", "4.5", "-320", "0", "401", "10000", "+400"})
    EXPECT_EQ(width(bad), "320") << bad;
}

TEST(ReadConfigSettings, OnlyRatesFromOneTo240AreKept) {
  // With a custom size: the first preset would set its own rate.
  auto fps = [](const char* stored) {
    return Read(std::string("[Config]\r\nCustomVideoSize=1\r\nFps=") + stored + "\r\n").cbFPS;
  };
  for (const char* good : {"25.000", "1", "1.000", "23.976", "240", "240.000"}) EXPECT_EQ(fps(good), good) << good;
  for (const char* bad : {"-5", "0", "0.5", "240.001", "abc", "", "nan", "25,000"}) EXPECT_EQ(fps(bad), "18.000") << bad;
}

TEST(ReadConfigSettings, FirstStartWithoutAFile) {
  ConversionSettings s = Read("");
  EXPECT_EQ(s.cbAudioQuality, 5);
  EXPECT_EQ(s.speVolume, 100);
  EXPECT_EQ(s.cbResize, 0);
  EXPECT_EQ(s.cbPriority, 1);
  EXPECT_EQ(s.cbVideoSize, 0);
  EXPECT_EQ(s.TargetWidth, 320);
  EXPECT_EQ(s.TargetHeight, 240);
  EXPECT_FALSE(s.cbRotate);  // the preset overrides the stored default
  EXPECT_EQ(s.cbFPS, "18.000");
  EXPECT_EQ(s.speLevels, 3);
  EXPECT_EQ(s.edtDstDirectory, "D:\\");
  EXPECT_TRUE(s.UseLogo);
  EXPECT_EQ(s.cbLanguage, "English");
}

// Numbers beyond their range are pulled to the limit: volume 2000 becomes 980. LevelsValue=0x20 is
// read as hexadecimal 32 and then limited to 10, where a failed parse would not reach the upper
// limit. List texts become indexes, so "highest" gives 8 whatever its case.
TEST(ReadConfigSettings, StoredValuesWithTheirRanges) {
  ConversionSettings s = Read(
      "[Config]\r\nCustomVideoSize=1\r\nVideoWidth=400\r\nVideoHeight=300\r\nRotate=1\r\nFps=25.000\r\n"
      "Priority=highest\r\nVolume=2000\r\nLevelsValue=0x20\r\nAudioBitrate=16000 Hz,  40 kbps MP3\r\n"
      "Channels=nothing of the list\r\n[ConfigX]\r\nUseLogo=0\r\nUseAVISource=1\r\n");
  EXPECT_EQ(s.TargetWidth, 400);
  EXPECT_EQ(s.TargetHeight, 300);
  EXPECT_TRUE(s.cbRotate);
  EXPECT_EQ(s.cbFPS, "25.000");
  EXPECT_EQ(s.cbPriority, 8);
  EXPECT_EQ(s.speVolume, 980);
  EXPECT_EQ(s.speLevels, 10);
  EXPECT_EQ(s.cbAudioQuality, 14);
  EXPECT_EQ(s.cbResize, 0);
  EXPECT_EQ(s.cbChannels, 0);  // as applying a language selects it again
  EXPECT_FALSE(s.UseLogo);
  EXPECT_TRUE(s.cbUseAVISource);
}

// Without CustomVideoSize the preset decides: entry 3 gives 176 by 128, an aspect of 176 / 128 =
// 1.375, and its own rotation and rate replace the stored Rotate=1 and 30.000.
TEST(ReadConfigSettings, PresetAndCodecFileFallbacks) {
  std::vector<std::string> twelve;
  for (char c = 'a'; c < 'a' + 12; ++c) twelve.push_back(std::string(1, c) + ".vcf");
  ConversionSettings s = Read("[Config]\r\nVideoSize=176X128[q2]\r\nRotate=1\r\nFps=30.000\r\nVcfFile=gone.vcf\r\n",
                              twelve);
  EXPECT_EQ(s.cbVideoSize, 3);
  EXPECT_EQ(s.TargetWidth, 176);
  EXPECT_DOUBLE_EQ(s.TargetAspect, 1.375);
  EXPECT_FALSE(s.cbRotate);
  EXPECT_EQ(s.cbFPS, "25.000");
  EXPECT_EQ(s.cbVcfFile, "j.vcf");  // the tenth entry
  // Fewer than ten: the first, so that a first batch can start; none listed: none.
  EXPECT_EQ(Read("[Config]\r\nVcfFile=gone.vcf\r\n", {"a.vcf", "b.vcf"}).cbVcfFile, "a.vcf");
  // The result has the spelling of the list, not that of the stored text.
  EXPECT_EQ(Read("[Config]\r\nVcfFile=B.VCF\r\n", {"a.vcf", "b.vcf"}).cbVcfFile, "b.vcf");
  EXPECT_EQ(Read("[Config]\r\nVcfFile=gone.vcf\r\n").cbVcfFile, "");
}

// Rotation and rate start at true and "23.976", which presets 0 and 3 must replace and presets 1
// and 2 must leave alone. Starting from the defaults would hide the difference.
TEST(ChooseSizePreset, SplitsTheTextAndResetsRotationForTaggedPresets) {
  struct Case {
    int index;
    const char *w, *h;
    bool rotate;
    const char* fps;
  };
  const Case cases[] = {{0, "320", "240", false, "18.000"},
                        {1, "320", "200", true, "23.976"},
                        {2, "320", "180", true, "23.976"},
                        {3, "176", "128", false, "25.000"}};
  for (const Case& c : cases) {
    ConversionSettings s;
    s.cbRotate = true;
    s.cbFPS = "23.976";
    ChooseSizePreset(s, c.index);
    EXPECT_EQ(s.cbVideoSize, c.index);
    EXPECT_EQ(s.edtVideoSizeW, c.w);
    EXPECT_EQ(s.edtVideoSizeH, c.h);
    EXPECT_EQ(s.TargetWidth, std::stoi(c.w));
    EXPECT_EQ(s.TargetHeight, std::stoi(c.h));
    EXPECT_EQ(s.cbRotate, c.rotate) << c.index;
    EXPECT_EQ(s.cbFPS, c.fps) << c.index;
  }
}

// The argument is a count and the result a zero-based index: 10 or 12 files give 9, while 9 files
// give 0. With no files it is -1, which must not be used as an index.
TEST(CodecFileFallback, TheTenthOrElseTheFirst) {
  const std::pair<int, int> cases[] = {{0, -1}, {1, 0}, {5, 0}, {6, 0}, {9, 0}, {10, 9}, {12, 9}};
  for (auto [count, index] : cases) EXPECT_EQ(CodecFileFallback(count), index) << count << " files";
}

TEST(ReadConfigSettings, AnEmptyLanguageIsEnglish) {
  EXPECT_EQ(Read("[Config]\r\nLanguage=\r\n").cbLanguage, "English");
  EXPECT_EQ(Read("[Config]\r\nLanguage=简体中文\r\n").cbLanguage, "简体中文");
}

// Each dimension falls back alone: the bad width becomes 320 in both its text and its number,
// while the height of 300 stays.
TEST(ReadConfigSettings, AStoredSizeThatIsNoNumberReadsAsItsDefault) {
  ConversionSettings s = Read("[Config]\r\nCustomVideoSize=1\r\nVideoWidth=abc\r\nVideoHeight=300\r\n");
  EXPECT_EQ(s.edtVideoSizeW, "320");
  EXPECT_EQ(s.TargetWidth, 320);
  EXPECT_EQ(s.TargetHeight, 300);
}

// Every entry ends in a semicolon, so a search for "Key=Value;" matches the value to its end and
// not just its beginning.
std::string Keys(const std::vector<IniEntry>& entries) {
  std::string keys;
  for (const IniEntry& e : entries) keys += std::string(e.Section) + "." + std::string(e.Key) + "=" + e.Value + ";";
  return keys;
}

TEST(ConfigEntries, KeepTheFileOrderAndWriteUseLogoOnlyWhenTrue) {
  ConversionSettings s;
  s.cbLanguage = "English";
  s.edtDstDirectory = "D:\\";
  s.speVolume = 100;
  s.cbFPS = "18.000";
  s.cbRotate = true;
  s.speLevels = 3;
  s.edtVideoSizeW = "320";
  s.edtVideoSizeH = "240";
  s.UseLogo = true;
  // Comparing one string makes a moved, added or missing entry fail, not just a wrong value. List
  // settings not assigned above are written with an empty value.
  EXPECT_EQ(Keys(ConfigEntries(s, BuiltInSettingLists({}))),
            "Config.Language=English;Config.StayOnTop=0;Config.OutPath=D:\\;Config.AudioBitrate=;"
            "Config.Volume=100;Config.Fps=18.000;Config.VcfFile=;Config.Resize=;Config.Priority=;"
            "Config.Rotate=1;Config.UseLevels=0;Config.LevelsValue=3;Config.CustomVideoSize=0;"
            "Config.VideoWidth=320;Config.VideoHeight=240;ConfigX.UseLogo=1;ConfigX.UseAVISource=0;"
            "ConfigX.LogoText=;");

  // When false, the key is left out altogether instead of being written as 0, though reading does
  // accept UseLogo=0.
  s.UseLogo = false;
  for (const IniEntry& e : ConfigEntries(s, BuiltInSettingLists({}))) EXPECT_NE(e.Key, "UseLogo");
}

TEST(ConfigEntries, ListEntriesAreWrittenByTheTextsShown) {
  ConversionSettings s;
  s.cbPriority = 8;
  s.cbResize = 4;
  s.cbAudioQuality = 1;
  SettingLists shown = BuiltInSettingLists({});
  // Replacing one text shows that an index is written through the list passed in, not through the
  // built-in wording.
  shown[SettingList::Resize][4] = "Fit width";
  const std::string keys = Keys(ConfigEntries(s, shown));
  EXPECT_NE(keys.find("Config.Priority=Highest;"), std::string::npos) << keys;
  EXPECT_NE(keys.find("Config.Resize=Fit width;"), std::string::npos) << keys;
  EXPECT_NE(keys.find("Config.AudioBitrate=48000 Hz, 192 kbps Lame;"), std::string::npos) << keys;
}

// What close writes, start-up reads back the same.
TEST(ConfigEntries, ReadBackGiveTheSameSettings) {
  const std::vector<std::string> vcfs = {"a.vcf", "b.vcf", "c.vcf"};
  // The values differ from the defaults, so an entry lost on the way shows up. With three files
  // the fallback would be a.vcf, hence the choice of c.vcf.
  const ConversionSettings first = Read(
      "[Config]\r\nCustomVideoSize=1\r\nVideoWidth=400\r\nVideoHeight=300\r\nRotate=1\r\nFps=25.000\r\n"
      "Priority=Lower\r\nVolume=250\r\nUseLevels=1\r\nLevelsValue=7\r\nVcfFile=c.vcf\r\nStayOnTop=1\r\n"
      "OutPath=E:\\视频\\\r\nLanguage=繁體中文\r\n[ConfigX]\r\nUseAVISource=1\r\n",
      vcfs);
  io_test::TempFolder folder;
  // Unlike the files made by Read, this one starts without a byte order mark, and the Chinese path
  // and language must still survive.
  IniFile file(folder.Write("Config.ini", ""));
  for (const IniEntry& e : ConfigEntries(first, BuiltInSettingLists(vcfs))) file.WriteString(e.Section, e.Key, e.Value);
  ConversionSettings again;
  ReadConfigSettings(file, again, BuiltInSettingLists(vcfs));
  EXPECT_EQ(again, first);
  // Equality alone would also hold if both reads had lost a value in the same way, so these two
  // are checked against the original text.
  EXPECT_EQ(again.cbVcfFile, "c.vcf");
  EXPECT_EQ(again.edtDstDirectory, "E:\\视频\\");
}

}  // namespace
}  // namespace orvane
