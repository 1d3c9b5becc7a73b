#include <gtest/gtest.h>

#include "shell/logic/job_state_text.h"

namespace orvane::shell {
namespace {

TEST(ShellJobStateText, NamesTheStateAndTheSizeOfWhatIsDone) {
  struct Case {
    JobState state;
    std::uintmax_t size;
    const char* text;
  };
  const Case cases[] = {
      {JobState::Waiting, 0, "等待"},
      {JobState::Converting, 4096, "转换中"},
      {JobState::Failed, 0, "失败"},
      {JobState::Done, 1, "完成 (1 KB)"},
      {JobState::Done, 16384, "完成 (16 KB)"},
      {JobState::Done, 1024 * 1024 - 1, "完成 (1024 KB)"},
      {JobState::Done, 1024 * 1024, "完成 (1.0 MB)"},
      {JobState::Done, 734003200, "完成 (700.0 MB)"},
      {JobState::Done, 1024 * 1024 * 3 / 2 + 1, "完成 (1.6 MB)"},
  };
  for (const Case& c : cases) EXPECT_EQ(JobStateText({c.state, "x.avi", c.size}), c.text) << c.size;
}

}  // namespace
}  // namespace orvane::shell
