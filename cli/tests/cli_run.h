#pragma once
// Running orvane-cli as users run it, for the CLI's tests: the program itself, both streams captured.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/text.h"
#include "platform/codepage.h"
#include "testing/stand_in_control.h"

namespace orvane::cli_test {

namespace fs = std::filesystem;

// Absolute and in the platform's own form (a drive letter under Wine).
inline fs::path BinaryDir() { return fs::absolute(fs::path(std::getenv("ORVANE_BINARY_DIR"))).lexically_normal(); }

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs orvane-cli with the arguments (UTF-8, already quoted where needed), capturing both streams;
// from `workingDir` when one is given, after the POSIX shell commands `posixPrefix`, and from a
// copy of the program at `otherProgram`.
inline CliRun Cli(const std::string& args, const fs::path& workingDir = {}, const std::string& posixPrefix = {},
                  const fs::path& otherProgram = {}) {
  // In the build folder, whatever temporary folder a test sets; ctest runs tests side by side,
  // and a test may run the program twice at once: each run its own capture files.
  const fs::path dir = BinaryDir() / "cli-captures";
  fs::create_directories(dir);
  static std::atomic<int> runs{0};
  const std::string name =
      ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("-") + std::to_string(runs++);
  const fs::path out = dir / ("orvane-cli-" + name + ".out"), err = dir / ("orvane-cli-" + name + ".err");
#if defined(_WIN32)
  const std::string program = (otherProgram.empty() ? BinaryDir() / "bin" / "orvane-cli.exe" : otherProgram).string();
  std::string command = "\"" + program + "\" " + args + " >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
  if (!workingDir.empty()) command = "cd /d \"" + workingDir.string() + "\" && " + command;
  const std::string line = "\"" + command + "\"";  // cmd takes off the outer pair
  (void)posixPrefix;
#else
  const std::string program = (otherProgram.empty() ? BinaryDir() / "bin" / "orvane-cli" : otherProgram).string();
  std::string line = "'" + program + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
  if (!workingDir.empty()) line = "cd '" + workingDir.string() + "' && " + line;
  line = posixPrefix + line;
#endif
#if defined(_WIN32)
  int rc = _wsystem(orvane::Utf8ToWide(line).c_str());  // names outside the code page stay whole
#else
  int rc = WEXITSTATUS(std::system(line.c_str()));
#endif
  return {rc, Slurp(out), Slurp(err)};
}

inline std::string Clip(const char* name) { return (BinaryDir() / "clips" / name).string(); }
inline std::string Utf8(const fs::path& path) { return orvane::PathToUtf8(path); }

// A message as the program writes it to a file: in the ANSI code page on Windows, as is elsewhere.
inline std::string Redirected(const std::string& utf8) {
#if defined(_WIN32)
  return orvane::platform::Utf8ToAnsiReplacing(utf8);
#else
  return utf8;
#endif
}

constexpr char kCompression[] =
    "VirtualDub.video.SetCompression(0x64697678,0,10000,0);  // codec chosen in VirtualDub";
constexpr char kCompData[] = "VirtualDub.video.SetCompData(8,\"AAECAwQFBgc=\");";

// An application folder with a codec settings file; VirtualDub is the stand-in when asked for.
inline std::string MakeAppFolder(const std::string& name, bool withVirtualDub) {
  const fs::path app = BinaryDir() / name;
  fs::remove_all(app);
  fs::create_directories(app / "vcf");
  std::ofstream(app / "vcf" / "xvid.vcf", std::ios::binary)
      << "VirtualDub.audio.SetSource(1);\r\n" << kCompression << "\r\n" << kCompData << "\r\n";
  if (withVirtualDub) {
    // Under the name the application folder gives it, whatever the stand-in is called here.
    const fs::path installed = orvane::testing::InstallStandInVirtualDub(app / "VirtualDub", 0);
    if (installed.filename() != "VirtualDub.exe") fs::rename(installed, installed.parent_path() / "VirtualDub.exe");
  }
  return app.string();
}

// The path as a processing script writes it, for ASCII paths: backslashes doubled, lower case.
inline std::string ScriptPath(std::string path) {
  std::string out;
  for (char c : path) {
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (c == '\\') out += '\\';
  }
  return out;
}

}  // namespace orvane::cli_test
