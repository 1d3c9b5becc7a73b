/*
 * Checks the text and the picture that a job's state leads to. The text cases build a report in
 * place and compare the whole result; the picture cases go from state to index to resource number.
 * One test replaces the texts in effect with a language file and has to put the built-in ones
 * back.
 */
#include <gtest/gtest.h>

#include "shell/logic/job_state_text.h"
#include "shell/resource_ids.h"

#include <fstream>

#include "engine/text.h"
#include "engine/texts.h"
#include "platform/tests/scratch_folder.h"

namespace orvane::shell {
namespace {

// Sizes round up: 1 byte shows as 1 KB, and one byte over 1.5 MB as 1.6 MB. The unit changes at
// exactly 1024 * 1024 bytes, so one byte less still reads 1024 KB.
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
      {JobState::Done, 1, "完成（1 KB）"},
      {JobState::Done, 16384, "完成（16 KB）"},
      {JobState::Done, 1024 * 1024 - 1, "完成（1024 KB）"},
      {JobState::Done, 1024 * 1024, "完成（1.0 MB）"},
      {JobState::Done, 734003200, "完成（700.0 MB）"},
      {JobState::Done, 1024 * 1024 * 3 / 2 + 1, "完成（1.6 MB）"},
  };
  for (const Case& c : cases) EXPECT_EQ(JobStateText({{c.state, "x.avi", c.size}}), c.text) << c.size;
}

}  // namespace
}  // namespace orvane::shell

namespace orvane::shell {
namespace {

TEST(ShellJobStateText, AnIncompleteJobShowsItsReasonInTheLanguageInEffect) {
  JobReport r{JobState::Incomplete, "x.avi", 4096};
  // The message takes its 10 frames from Check and the 200 from Expected.
  r.Check = {OutputFault::TooShort, 10, 320, 240};
  r.Expected = {320, 240, 200, 20};
  EXPECT_EQ(JobStateText({r}), "不完整（too short: 10 of 200 frames）");

  orvane::testing::ScratchFolder scratch("orvane-state-texts");
  // The unnamed stream closes at the end of this statement, so the file is complete before IniFile
  // opens it.
  std::ofstream(scratch.path() / "Language", std::ios::binary)
      << "[Texts]\r\nStateIncomplete=Incomplete: %s\r\nReasonCutOff=truncated\r\n";
  UseTexts(IniFile(PathToUtf8(scratch.path() / "Language")));
  r.Check.Fault = OutputFault::CutOff;
  EXPECT_EQ(JobStateText({r}), "Incomplete: truncated");
  // The texts in effect outlive this test, so without the reset later tests would see the English
  // ones.
  UseBuiltInTexts();
  EXPECT_EQ(JobStateText({r}), "不完整（cut off）");
}

TEST(ShellStatePicture, EachStateShowsItsPictureAndLikeStatesShareOne) {
  EXPECT_EQ(StatePictures(), (std::vector<int>{IDI_WAITING, IDI_CONVERTING, IDI_DONE, IDI_INCOMPLETE, IDI_FAILED}));
  const std::pair<JobState, int> cases[] = {
      {JobState::Waiting, IDI_WAITING},       {JobState::NotStarted, IDI_WAITING}, {JobState::Converting, IDI_CONVERTING},
      {JobState::Done, IDI_DONE},             {JobState::Incomplete, IDI_INCOMPLETE},
      {JobState::Stopped, IDI_INCOMPLETE},    {JobState::Failed, IDI_FAILED}};
  // StatePicture gives a position in StatePictures(), not a resource number; at() throws if that
  // position is outside the list.
  for (auto [state, picture] : cases) EXPECT_EQ(StatePictures().at(StatePicture(state)), picture) << int(state);
}

}  // namespace
}  // namespace orvane::shell
