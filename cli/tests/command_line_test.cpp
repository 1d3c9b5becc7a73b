// orvane-cli as a console tool: option values, relative paths, settings files as users leave them,
// sources with several streams, and messages in the characters of whoever reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/tests/cli_run.h"
#include "platform/codepage.h"

namespace {

using namespace orvane::cli_test;

// Each bad value must end the run with status 2 and a message that opens with the option's name,
// before any script reaches stdout. 401x300 and 400x301 are one pixel off 400x300, a size that is
// accepted, so it is the odd side that gets them refused.
TEST(CliOptions, BadValuesAreUsageErrorsNamingTheOption) {
  const char* lines[] = {
      "--custom 400x",    "--custom 400x0",   "--custom -320x-240", "--custom 99999x1", "--custom 401x300",
      "--custom 400x301", "--fps abc",        "--fps -5",           "--fps 0",          "--fps 1e3",
      "--fps 0.00001",    "--fps 240.5",      "--fps 100000000000000000000",
      "--volume 5",       "--levels 11",      "--resize 6",         "--size 4",
  };
  for (const char* options : lines) {
    CliRun r = Cli("avs \"" + Clip("640x360.avi") + "\" " + options);
    EXPECT_EQ(r.status, 2) << options;
    // The name is the text before the first space, so "--custom 400x" gives "--custom". The rfind
    // from position 0 below can match only at the very start, which makes it a starts-with test.
    const std::string option = std::string(options).substr(0, std::string(options).find(' '));
    EXPECT_EQ(r.err.rfind("orvane-cli: " + option, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "") << options;
  }
}

TEST(CliOptions, HelpListsTheExitCodes) {
  CliRun r = Cli("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* code : {"  0  success", "  1  ", "  2  usage", "  3  "}) EXPECT_NE(r.out.find(code), std::string::npos) << code;
}

#if !defined(_WIN32)
TEST(CliOptions, PathsWithALineBreakOrQuoteAreUsageErrors) {
  for (const char* option : {"--out", "--app-dir", "--avs"}) {
    // Single quotes make a POSIX shell pass the break or the double quote on inside one argument.
    // Script paths stand in double-quoted strings, where either could end the string early and
    // leave the rest to be read as statements.
    for (const char* path : {"'out\nVirtualDub.Close();'", "'a\"b'", "'a\rb'"}) {
      CliRun r = Cli("vd \"" + Clip("640x360.avi") + "\" " + option + " " + path);
      EXPECT_EQ(r.status, 2) << option << path;
      EXPECT_EQ(r.err.rfind(std::string("orvane-cli: ") + option, 0), 0u) << r.err;
    }
  }
}
#endif

TEST(CliPaths, RelativePathsAreMadeAbsoluteBeforeAnyScriptIsWritten) {
  const fs::path here = BinaryDir() / "cli-relative";
  // copy_file refuses to replace an existing file, so leftovers of an earlier run must go first.
  // The application folder lies inside this one and is therefore made after the removal.
  fs::remove_all(here);
  fs::create_directories(here / "src");
  fs::copy_file(Clip("640x360.avi"), here / "src" / "clip.avi");
  const std::string app = MakeAppFolder("cli-relative/app", false);
  const std::string sep(1, static_cast<char>(fs::path::preferred_separator));

  CliRun avs = Cli("avs src" + sep + "clip.avi --app-dir app", here);
  ASSERT_EQ(avs.status, 0) << avs.err;
  // The backslash after plugins is a literal and not the platform's separator, so the script
  // carries it on every system.
  EXPECT_EQ(avs.out.rfind("SetWorkingDir(\"" + (here / "app" / "plugins").string() + "\\\")\r\n", 0), 0u) << avs.out;
  EXPECT_NE(avs.out.find("VideoFile = \"" + (here / "src" / "clip.avi").string() + "\"\r\n"), std::string::npos);

  CliRun vd = Cli("vd src" + sep + "clip.avi --app-dir app --vcf xvid.vcf --out out --avs jobs" + sep + "x.avs --size 1",
                  here);
  ASSERT_EQ(vd.status, 0) << vd.err;
  EXPECT_NE(vd.out.find("VirtualDub.Open(\"" + ScriptPath((here / "jobs" / "x.avs").string()) + "\""), std::string::npos)
      << vd.out;
  EXPECT_NE(vd.out.find("VirtualDub.SaveAVI(\"" + ScriptPath((here / "out" / "clip.avi").string()) + "\");"),
            std::string::npos)
      << vd.out;
}

// An application folder whose Config.ini holds exactly these bytes.
std::string AppWithConfig(const std::string& name, const std::string& bytes) {
  const std::string app = MakeAppFolder(name, false);
  // Binary mode keeps the bytes as given; text mode on Windows would turn each \r\n into \r\r\n.
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the program starts.
  std::ofstream(fs::path(app) / "Config.ini", std::ios::binary) << bytes;
  return app;
}

TEST(CliConfig, OneBadByteOrAByteOrderMarkLosesNoSetting) {
  // These settings follow the awkward bytes in both files, so they are lost if reading gives up
  // there. A mark taken as part of the first line would hide the [Config] header and leave the
  // defaults.
  const std::string settings = "Volume=50\r\nCustomVideoSize=1\r\nVideoWidth=400\r\nVideoHeight=300\r\n";
  const std::string files[] = {
      "[Config]\r\nOutPath=D:\\\xFF\r\n" + settings,         // a byte of no character in any code page
      "\xEF\xBB\xBF[Config]\r\nLanguage=简体中文\r\n" + settings,  // saved as UTF-8 by Notepad
  };
  for (const std::string& bytes : files) {
    const std::string app = AppWithConfig("cli-config", bytes);
    const std::string options = " --app-dir \"" + app + "\" --config --vcf xvid.vcf";
    CliRun vd = Cli("vd \"" + Clip("640x360.avi") + "\"" + options);
    ASSERT_EQ(vd.status, 0) << vd.err;
    // Volume=50 is a percentage, and VirtualDub counts 256 as unchanged volume: 50 * 256 / 100 =
    // 128.
    EXPECT_NE(vd.out.find("VirtualDub.audio.SetVolume(128);\r\n"), std::string::npos) << bytes;
    EXPECT_NE(Cli("avs \"" + Clip("640x360.avi") + "\"" + options).out.find("LanczosResize(400, 300)\r\n"),
              std::string::npos)
        << bytes;
  }
}

// A stored value out of range does not stop the run, as a bad value on the command line does:
// width -320 reads as 320, height 241 as 240 and rate -5 as 18.000, which the VirtualDub script
// writes as 180000/10000.
TEST(CliConfig, StoredValuesOutOfRangeReadAsTheirDefaults) {
  const std::string app = AppWithConfig(
      "cli-config-range", "[Config]\r\nCustomVideoSize=1\r\nVideoWidth=-320\r\nVideoHeight=241\r\nFps=-5\r\n");
  const std::string options = " --app-dir \"" + app + "\" --config --vcf xvid.vcf";
  CliRun avs = Cli("avs \"" + Clip("640x360.avi") + "\"" + options);
  ASSERT_EQ(avs.status, 0) << avs.err;
  EXPECT_NE(avs.out.find("LanczosResize(320, 240)\r\n"), std::string::npos) << avs.out;
  CliRun vd = Cli("vd \"" + Clip("640x360.avi") + "\"" + options);
  ASSERT_EQ(vd.status, 0) << vd.err;
  EXPECT_NE(vd.out.find("VirtualDub.video.SetTargetFrameRate(180000,10000);\r\n"), std::string::npos) << vd.out;
}

TEST(CliProbe, SeveralStreamsAreProbedOnTheFirstVideoAndAudioStream) {
  CliRun r = Cli("probe \"" + Clip("two-videos.avi") + "\"");
  ASSERT_EQ(r.status, 0) << r.err;
  // The line breaks on both sides demand whole lines, so Width=6400 would not pass for Width=640.
  for (const char* line : {"\nWidth=640\n", "\nHeight=360\n", "\nFrameRate=25\n", "\nChannels=1\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST(CliProbe, AMissingFileIsAFailure) {
  const std::string missing = (BinaryDir() / "clips" / "missing.avi").string();
  CliRun r = Cli("probe \"" + missing + "\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Source file is invalid.\n" + missing + "\n");
}

// Messages name paths in the characters of whoever reads them: a file or pipe gets the ANSI code
// page on Windows (UTF-8 elsewhere).
TEST(CliConsole, RedirectedMessagesAreInTheAnsiCodePage) {
  // The name needs a form in the code page, or the ANSI output could not be searched for it;
  // Chinese is tried first, then an accented Latin name.
  const std::string name = orvane::platform::IsAnsiRepresentable("视频") ? "视频.avi" : "Vidéo.avi";
  const std::string missing = Utf8(BinaryDir() / "clips") + static_cast<char>(fs::path::preferred_separator) + name;
  CliRun r = Cli("probe \"" + missing + "\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, Redirected("Error: Source file is invalid.\n" + missing + "\n"));
#if defined(_WIN32)
  EXPECT_NE(r.err.find(orvane::platform::Utf8ToAnsi(name)), std::string::npos);  // the name has a form there
#endif
}

#if defined(_WIN32)
// Without MediaInfo beside it the program still gives the batch's own first message.
TEST(CliBatchChecks, ComeBeforeTheMediaInfoLibraryIsNeeded) {
  // Only the program is copied here, so a library lying beside it in bin is not found. The exact
  // match on the message below then shows that nothing about the library is printed as well.
  const fs::path alone = BinaryDir() / "cli-alone";
  fs::create_directories(alone);
  fs::remove(alone / "orvane-cli.exe");  // the cross build's copy_file does not replace a file
  fs::copy_file(BinaryDir() / "bin" / "orvane-cli.exe", alone / "orvane-cli.exe");
  const std::string app = MakeAppFolder("cli-alone-app", false);
  CliRun r = Cli("batch \"" + Clip("640x360.avi") + "\" --app-dir \"" + app + "\" --vcf xvid.vcf", {}, {},
                 alone / "orvane-cli.exe");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: VirtualDub not found. Please put VirtualDub there: " + app + "\\VirtualDub\\VirtualDub.exe\n");
}
#endif

}  // namespace
