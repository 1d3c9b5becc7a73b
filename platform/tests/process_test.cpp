#include "platform/process.h"

#include <gtest/gtest.h>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/stand_in_control.h"

namespace orvane::platform {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  struct Case {
    std::string_view text;
    Args expected;
  };
  const Case cases[] = {
      {"/r /s \"C:\\Orvane 3\\jobs\\me1A.tmp\\me.jobs\" /x", {"/r", "/s", "C:\\Orvane 3\\jobs\\me1A.tmp\\me.jobs", "/x"}},
      {"  a\t\tb  ", {"a", "b"}},
      {"", {}},
      {"\"\" x", {"", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"C:\\dir\\ x", {"C:\\dir\\", "x"}},          // backslashes before no quote stay as they are
      {"\"C:\\dir\\\\\" x", {"C:\\dir\\", "x"}},    // 2n backslashes and a quote: n, and the quote closes
      {"a\\\"b", {"a\"b"}},                         // 2n+1 backslashes and a quote: n and a literal quote
      {"\"\xE4\xB8\xAD \xE6\x96\x87\"", {"\xE4\xB8\xAD \xE6\x96\x87"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.expected) << c.text;
}

TEST(StartProgram, StartsTheProgramWithThoseArgumentsAndDoesNotWait) {
  testing::ScratchFolder scratch("orvane-start");
  auto folder = scratch.path() / "Virtual Dub \xE4\xB8\xAD";
  auto exe = testing::InstallStandInVirtualDub(folder, 3000);
  const std::string jobs = PathToUtf8(folder / "me.jobs");

  auto before = std::chrono::steady_clock::now();
  Process process = StartProgram(PathToUtf8(exe), "/r /s \"" + jobs + "\" /x", ShowMode::Hidden);
  ASSERT_TRUE(process);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(2500));
  EXPECT_TRUE(process.Running());
  EXPECT_EQ(process.ExitCode(), std::nullopt);

  auto records = testing::WaitForStartRecords(folder, 1, std::chrono::seconds(20));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], (Args{"/r", "/s", jobs, "/x"}));
#ifdef _WIN32
  // Under Wine a window needs a display (the tests run under Xvfb when one is wanted).
  if (std::getenv("DISPLAY")) {
    EXPECT_TRUE(TopLevelWindowExists("VirtualDub"));
  }
#endif
  EXPECT_FALSE(TopLevelWindowExists("OrvaneNoSuchWindowClass"));
  // The handle follows it to its end (and a running program could not be deleted on Windows).
  process.Wait();
  EXPECT_FALSE(process.Running());
  EXPECT_EQ(process.ExitCode(), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(3000));
}

TEST(StartProgram, MissingProgramIsReportedAsNotStarted) {
  testing::ScratchFolder scratch("orvane-start");
  Process process = StartProgram(PathToUtf8(scratch.path() / "missing"), "/x", ShowMode::Hidden);
  EXPECT_FALSE(process);
  EXPECT_FALSE(process.Running());
  process.Wait();  // returns at once
  EXPECT_EQ(process.ExitCode(), std::nullopt);
}

}  // namespace
}  // namespace orvane::platform
