#include <gtest/gtest.h>

#include "shell/logic/job_state_text.h"

#include <fstream>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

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

namespace orvane::shell {
namespace {

TEST(ShellJobStateText, AnIncompleteJobShowsItsReasonInTheWindowsLanguage) {
  JobReport r{JobState::Incomplete, "x.avi", 4096};
  r.Check = {OutputFault::TooShort, 10, 320, 240};
  r.Expected = {320, 240, 200, 20};
  EXPECT_EQ(JobStateText(r), "不完整 (太短: 10/200 帧)");
  r.Check.Fault = OutputFault::CutOff;
  EXPECT_EQ(JobStateText(r), "不完整 (被截断)");
}

TEST(ShellJobStateText, ALanguageFileGivesTheTextsOfItsKeysAndKeepsTheRest) {
  const std::string file = "[Batch]\r\nStateIncomplete=Incomplete: %1\r\nReasonCutOff=cut off\r\n"
                           "EndFailed=Not converted:\r\nStateFailed=\r\n";
  orvane::testing::ScratchFolder scratch("orvane-batch-texts");
  std::ofstream(scratch.path() / "Language", std::ios::binary) << file;
  const BatchTexts texts = ReadBatchTexts(IniFile(PathToUtf8(scratch.path() / "Language")), {});
  JobReport r{JobState::Incomplete, "x.avi", 4096};
  r.Check.Fault = OutputFault::CutOff;
  EXPECT_EQ(JobStateText(r, texts), "Incomplete: cut off");
  EXPECT_EQ(JobStateText({JobState::Waiting, "x.avi", 0}, texts), "等待");
  EXPECT_EQ(JobStateText({JobState::Failed, "x.avi", 0}, texts), "");  // present and empty: the empty text
  EXPECT_EQ(texts.Outcome.FailedHeading, "Not converted:");
  EXPECT_EQ(texts.Outcome.IncompleteHeading, "Incomplete:");
}

}  // namespace
}  // namespace orvane::shell
