/*
 * Checks how stored settings become usable ones, from helpers that judge a single text up to a
 * whole ini file. The helper tests pass the text and a fallback directly; the ReadConfigSettings
 * tests go through Read, which writes the ini text to a temporary file and returns the filled
 * settings. The expected values show when a stored entry gives way to a limit, a default or a
 * preset.
 */
#include "engine/config.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "io_temp_folder.h"

namespace orvane {
namespace {

TEST(MatchListItem, WholeTextWithoutRegardToCase) {
  const std::vector<std::string> items = {"Default", "Idle", "Lowest", "按比例適應"};
  struct Case {
    const char* stored;
    int expected;
  };
  // The fallback 7 lies outside the indexes 0 to 3, so it can't pass for a match; neither a prefix
  // ("Low") nor a trailing blank counts as one.
  const Case cases[] = {{"Idle", 1}, {"IDLE", 1}, {"lowest", 2}, {"Low", 7}, {"", 7},
                        {"按比例適應", 3}, {"Idle ", 7}};
  for (const Case& c : cases) EXPECT_EQ(MatchListItem(items, c.stored, 7), c.expected) << c.stored;
}

TEST(StoredSizeOrDefault, OnlyWhatTheSizeBoxesTakeIsKept) {
  for (const char* good : {"400", "2", "9998", "0320"}) EXPECT_EQ(StoredSizeOrDefault(good, "320"), good) << good;
  // 401 is odd and 10000 lies beyond 9998; "0320" above keeps its leading zero because the text
  // itself comes back.
  for (const char* bad : {"abc", "", "40x", " 40", "4.5", "-320", "0", "401", "10000", "+400"})
    EXPECT_EQ(StoredSizeOrDefault(bad, "320"), "320") << bad;
}

TEST(StoredFpsOrDefault, OnlyRatesFromOneTo240AreKept) {
  for (const char* good : {"25.000", "1", "1.000", "23.976", "240", "240.000"})
    EXPECT_EQ(StoredFpsOrDefault(good, "18.000"), good) << good;
  // 0.99999 and 240.001 sit just outside the limits; "nan" compares false with both of them, and
  // "1e999" is too large for a double.
  for (const char* bad : {"-5", "0", "0.000", "0.5", "0.99999", "0.00001", "240.001", "241", "1e20",
                          "100000000000000000000", "abc", "", "inf", "nan", "1e999", "25,000"})
    EXPECT_EQ(StoredFpsOrDefault(bad, "18.000"), "18.000") << bad;
}

// Returns the settings by value, as the folder lasts only for this call; declared before the file,
// it is destroyed after it.
ConversionSettings Read(const std::string& ini, const std::vector<std::string>& vcfFiles = {}) {
  io_test::TempFolder folder;
  IniFile file(folder.Write("Config.ini", ini));
  ConversionSettings s;
  ReadConfigSettings(file, s, vcfFiles);
  return s;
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
  // 2000 is cut to 980, and 0x20, which is 32, to 10.
  EXPECT_EQ(s.speVolume, 980);
  EXPECT_EQ(s.speLevels, 10);
  EXPECT_EQ(s.cbAudioQuality, 14);
  EXPECT_EQ(s.cbResize, 0);
  EXPECT_EQ(s.cbChannels, 0);  // as applying a language selects it again
  EXPECT_FALSE(s.UseLogo);
  EXPECT_TRUE(s.cbUseAVISource);
}

TEST(ReadConfigSettings, PresetAndCodecFileFallbacks) {
  std::vector<std::string> twelve;
  for (char c = 'a'; c < 'a' + 12; ++c) twelve.push_back(std::string(1, c) + ".vcf");
  ConversionSettings s = Read("[Config]\r\nVideoSize=176X128[q2]\r\nRotate=1\r\nFps=30.000\r\nVcfFile=gone.vcf\r\n",
                              twelve);
  EXPECT_EQ(s.cbVideoSize, 3);
  EXPECT_EQ(s.TargetWidth, 176);
  // 176 / 128 = 1.375; the preset also decides rotation and frame rate, so the stored Rotate=1 and
  // 30.000 have no effect.
  EXPECT_DOUBLE_EQ(s.TargetAspect, 1.375);
  EXPECT_FALSE(s.cbRotate);
  EXPECT_EQ(s.cbFPS, "25.000");
  EXPECT_EQ(s.cbVcfFile, "j.vcf");  // the tenth entry
  // Two files have no tenth entry to fall back on, so the name is empty.
  EXPECT_EQ(Read("[Config]\r\nVcfFile=gone.vcf\r\n", {"a.vcf", "b.vcf"}).cbVcfFile, "");
}

TEST(ReadConfigSettings, AStoredSizeThatIsNoNumberReadsAsItsDefault) {
  ConversionSettings s = Read("[Config]\r\nCustomVideoSize=1\r\nVideoWidth=abc\r\nVideoHeight=300\r\n");
  EXPECT_EQ(s.edtVideoSizeW, "320");
  EXPECT_EQ(s.TargetWidth, 320);
  EXPECT_EQ(s.TargetHeight, 300);
}

}  // namespace
}  // namespace orvane
