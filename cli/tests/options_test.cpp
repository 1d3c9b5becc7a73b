/*
 * Checks in two stages how a command line becomes conversion settings. Split cuts a line into
 * words, ParseCommandLine turns them into Options or throws UsageError, and MakeSetup lays those
 * options over the defaults, or over Config.ini when --config is given. The folders passed to
 * MakeSetup are mostly made-up names; the test that reads Config.ini writes real files in a
 * temporary folder.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include "engine/config.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/tests/io_temp_folder.h"
#include "platform/program_dir.h"

#include <string>
#include <vector>

namespace orvane::cli {
namespace {

// Cuts at each single space and knows no quoting, so a value with a space in it cannot pass
// through. An empty line gives no words, two spaces in a row give an empty word between them, and
// a trailing space adds nothing.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < line.size()) {
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    out.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

TEST(CommandLine, RefusesWhatItCannotUnderstand) {
  const char* bad[] = {
      "",                        // no command
      "convert a.avi",           // unknown command
      "probe",                   // no file
      "probe a.avi b.avi",       // one file only
      "avs a.avi --size 4",      // preset out of range
      "avs a.avi --volume 10",   // below the volume range
      "avs a.avi --levels x",    // not a number
      "avs a.avi --start 1:2:3", // not HH:MM:SS
      "avs a.avi --end 00:61:00",
      "avs a.avi --fps",         // value missing
      "avs a.avi --frobnicate",  // unknown option
  };
  for (const char* line : bad) EXPECT_THROW(ParseCommandLine(Split(line)), UsageError) << line;
}

TEST(CommandLine, ReadsOptionsWhereverTheyStand) {
  // --two-pass stands first and takes no value; if it took one, it would swallow batch and leave
  // a.avi to be read as the command. The codec file is only stored at this stage, not looked for.
  Options o = ParseCommandLine(Split("--two-pass batch a.avi --resize 3 b.avi --start 00:01:30 --vcf x.vcf"));
  EXPECT_EQ(o.command, "batch");
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.avi", "b.avi"}));
  EXPECT_TRUE(o.twoPass);
  EXPECT_EQ(o.resize, 3);
  ASSERT_TRUE(o.start);
  EXPECT_EQ(o.start->Minutes, 1);
  EXPECT_EQ(o.start->Seconds, 30);
  EXPECT_EQ(o.vcf, "x.vcf");
}

TEST(Settings, FirstStartDefaults) {
  CommandSetup setup = MakeSetup(ParseCommandLine(Split("avs a.avi --app-dir /app")), "/here/", "/prog/");
  const ConversionSettings& s = setup.settings;
  // Absolute as given; on Windows in the system's own form.
  EXPECT_EQ(setup.appDir, platform::PathSeparator() + std::string("app") + platform::PathSeparator());
  EXPECT_EQ(s.cbVideoSize, 0);
  EXPECT_EQ(s.TargetWidth, 320);
  EXPECT_EQ(s.TargetHeight, 240);
  EXPECT_EQ(s.cbFPS, "18.000");
  EXPECT_EQ(s.cbResize, 0);
  EXPECT_EQ(s.cbAudioQuality, 5);
  EXPECT_EQ(s.cbChannels, 0);
  EXPECT_EQ(s.speVolume, 100);
  EXPECT_FALSE(s.cbLevels);
  EXPECT_EQ(s.speLevels, 3);
  EXPECT_FALSE(s.cbRotate);
  EXPECT_TRUE(s.UseLogo);
  EXPECT_EQ(s.edtDstDirectory, "/here/");
  EXPECT_TRUE(setup.codecLines.Empty());
}

// Traced for "--custom 400x300 --size 3": the preset sets index 3, 176x128 and 25.000, then the
// custom size replaces width and height alone. With "--rotate --size 1" the size is 320x200 and
// not 320x240, so rotation leaves the rate at 18.000.
TEST(Settings, OptionsApplyInTheirFixedOrder) {
  struct Case {
    const char* line;
    int preset;
    const char* fps;
    bool rotate;
    int width, height;
  } cases[] = {
      {"avs a --size 3", 3, "25.000", false, 176, 128},
      {"avs a --size 1", 1, "18.000", false, 320, 200},
      // --fps is applied after --size, whatever the order on the line.
      {"avs a --fps 23.976 --size 3", 3, "23.976", false, 176, 128},
      // Rotation at the 320x240 preset changes the rate as the window does, unless --fps says otherwise.
      {"avs a --rotate", 0, "20.000", true, 320, 240},
      {"avs a --rotate --fps 25.000", 0, "25.000", true, 320, 240},
      {"avs a --rotate --size 1", 1, "18.000", true, 320, 200},
      // The custom size keeps the preset index, which still decides the output tag.
      {"avs a --custom 400x300 --size 3", 3, "25.000", false, 400, 300},
  };
  for (const Case& c : cases) {
    CommandSetup setup = MakeSetup(ParseCommandLine(Split(c.line)), "/here/", "/prog/");
    const ConversionSettings& s = setup.settings;
    EXPECT_EQ(s.cbVideoSize, c.preset) << c.line;
    EXPECT_EQ(s.cbFPS, c.fps) << c.line;
    EXPECT_EQ(s.cbRotate, c.rotate) << c.line;
    EXPECT_EQ(s.TargetWidth, c.width) << c.line;
    EXPECT_EQ(s.TargetHeight, c.height) << c.line;
    // The aspect must follow the final size: the custom case expects 400/300, not the preset's
    // 176/128 = 1.375. Without the cast the division would be in integers and give 1 for both.
    EXPECT_DOUBLE_EQ(s.TargetAspect, static_cast<double>(c.width) / c.height) << c.line;
  }
}

TEST(Settings, MissingCodecFileIsAUsageError) {
  // The throw comes from MakeSetup, since parsing accepts a codec name without looking for the
  // file.
  EXPECT_THROW(MakeSetup(ParseCommandLine(Split("vd a --app-dir /nonexistent --vcf x.vcf")), "/h/", "/p/"),
               UsageError);
}

// --config reads Config.ini as the window does at start-up, the codec file's fallback included.
TEST(Settings, ConfigReadsAsTheWindowDoes) {
  io_test::TempFolder app;
  // b.vcf is written first, so a fallback to the file created first would not give the a.vcf
  // expected below.
  for (const char* name : {"vcf/b.vcf", "vcf/a.vcf"}) {
    std::filesystem::create_directories(app.path() / "vcf");
    app.Write(name, "");
  }
  app.Write("Config.ini",
            "[Config]\r\nVcfFile=gone.vcf\r\nPriority=lower\r\nVolume=5\r\nCustomVideoSize=1\r\nVideoWidth=400\r\n"
            "VideoHeight=300\r\nFps=23.976\r\nRotate=1\r\nOutPath=E:\\out\\\r\n");
  const std::string appDir = AddPathSeparator(app / "");
  // The words are given as a list because the temporary folder's path may hold a space, which
  // Split would cut.
  const CommandSetup setup = MakeSetup(ParseCommandLine({"avs", "a.avi", "--config", "--app-dir", appDir}), "/h/", "/p/");

  ConversionSettings window;
  ReadConfigSettings(IniFile(appDir + "Config.ini"), window,
                     BuiltInSettingLists(ListVcfFiles(AddPathSeparator(appDir + "vcf"))));
  // OutPath is set in the file, so "/h/" must not replace it or the two would differ. Equality
  // alone would also hold if both sides misread a value alike, so the lines below pin some
  // results: the missing gone.vcf becomes a.vcf, and Volume=5 is raised to 15.
  EXPECT_EQ(setup.settings, window);
  EXPECT_EQ(setup.settings.cbVcfFile, "a.vcf");
  EXPECT_EQ(setup.settings.cbPriority, 4);
  EXPECT_EQ(setup.settings.speVolume, 15);
  EXPECT_EQ(setup.settings.TargetWidth, 400);
}

}  // namespace
}  // namespace orvane::cli
