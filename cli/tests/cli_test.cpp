// orvane-cli as users run it: the program itself on clips made at build time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Absolute and in the platform's own form (a drive letter under Wine).
fs::path BinaryDir() { return fs::absolute(fs::path(std::getenv("ORVANE_BINARY_DIR"))).lexically_normal(); }

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs orvane-cli with the arguments (already quoted where needed), capturing both streams.
CliRun Cli(const std::string& args) {
  const fs::path dir = fs::temp_directory_path();
  // ctest runs tests side by side: each test its own capture files.
  const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const fs::path out = dir / ("orvane-cli-" + name + ".out"), err = dir / ("orvane-cli-" + name + ".err");
#if defined(_WIN32)
  const std::string program = (BinaryDir() / "bin" / "orvane-cli.exe").string();
  const std::string line = "\"\"" + program + "\" " + args + " >\"" + out.string() + "\" 2>\"" + err.string() + "\"\"";
#else
  const std::string program = (BinaryDir() / "bin" / "orvane-cli").string();
  const std::string line = "'" + program + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
#endif
  int rc = std::system(line.c_str());
#if !defined(_WIN32)
  rc = WEXITSTATUS(rc);
#endif
  return {rc, Slurp(out), Slurp(err)};
}

std::string Clip(const char* name) { return (BinaryDir() / "clips" / name).string(); }

TEST(Cli, UsageErrorsExitWithTwoAndTheUsageText) {
  CliRun r = Cli("frobnicate x");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Usage: orvane-cli"), std::string::npos);
  EXPECT_EQ(Cli("--help").status, 0);
}

TEST(Cli, AvsWritesTheScriptFileOfTheBatch) {
  const std::string app = (BinaryDir() / "cli-app").string();
  fs::create_directories(app);
  const std::string clip = Clip("640x360.avi");
  CliRun r = Cli("avs \"" + clip + "\" --app-dir \"" + app + "\" --levels 3");
  ASSERT_EQ(r.status, 0) << r.err;
#if defined(_WIN32)
  const std::string appDir = app + "\\";
#else
  const std::string appDir = app + "/";
#endif
  const std::string expected =
      "SetWorkingDir(\"" + appDir + "plugins\\\")\r\n"
      "LoadPlugin(\"ondrell.dll\")\r\n"
      "VideoFile = \"" + clip + "\"\r\n"
      "DirectShowSource(VideoFile, fps=25.000, convertfps=true)\r\n"
      "AddBorders(0,60,0,60,color=$000000)\r\n"
      "LanczosResize(320, 240)\r\n"
      "Levels(0, 1.3, 255, 0, 255, coring=false)\r\n"
      "Subtitle(\"Convert By Orvane 3.5.0\", size=12, last_frame=99, align=9)\r\n"
      "ResampleAudio(44100) \r\n"
      "ConvertAudioTo16bit()\r\n"
      "\r\n";
  EXPECT_EQ(r.out, expected);
}

TEST(Cli, InvalidSourceIsTheSystemsMessage) {
  CliRun r = Cli("avs \"" + Clip("notes.txt") + "\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("Error: Source file is invalid.", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("notes.txt"), std::string::npos) << r.err;
}

}  // namespace
