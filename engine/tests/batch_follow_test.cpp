#include "engine/batch_follow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <thread>

#include "engine/batch.h"
#include "engine/probe.h"
#include "engine/presets.h"
#include "engine/tests/scripted_mediainfo.h"
#include "engine/text.h"
#include "engine/output_claims.h"
#include "engine/verified_outputs.h"
#include "platform/program_dir.h"
#include "platform/tests/scratch_folder.h"
#include "testing/stand_in_control.h"
#include "testing/stand_in_jobs.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using enum JobState;

TEST(BatchFigures, WorkDoneAndTimeLeftFromTheFramesWritten) {
  struct Case {
    const char* what;
    std::vector<JobWork> work;
    double seconds;
    int percent, left;
  };
  const Case cases[] = {
      {"nothing written yet", {{100, 0}, {100, 0}}, 0, 0, -1},
      {"half the first", {{100, 50}, {100, 0}}, 5, 25, 15},
      {"not measured long enough", {{100, 50}, {100, 0}}, 2.9, 25, -1},
      {"the first over, half the second", {{100, 100, true}, {100, 50}}, 10, 75, 4},
      // A job that ended short (failed, cut) counts as its whole work; the rate counts what was written.
      {"a failed job", {{100, 0, true}, {100, 50}}, 10, 75, 10},
      {"a job of unknown length counts as the mean", {{100, 100, true}, {-1, 20}, {300, 0}}, 10, 20, 40},
      {"no length known", {{-1, 10}, {-1, 0}}, 10, -1, -1},
      {"all over", {{100, 100, true}, {-1, 0, true}}, 10, 100, 0},
      {"written but not over stays below 100", {{100, 100}}, 10, 99, 0},
  };
  for (const Case& c : cases) {
    const BatchFigures f = FiguresOf(c.work, c.seconds);
    EXPECT_EQ(f.Percent, c.percent) << c.what;
    EXPECT_EQ(f.SecondsLeft, c.left) << c.what;
    EXPECT_EQ(f.Jobs, static_cast<int>(c.work.size())) << c.what;
  }
  EXPECT_EQ(DurationText(0), "0:00");
  EXPECT_EQ(DurationText(125), "2:05");
  EXPECT_EQ(DurationText(3 * 3600 + 61), "3:01:01");
}

// A batch started through the stand-in VirtualDub, written a frame at a time, and followed.
class FollowedBatch : public ::testing::Test {
 protected:
  FollowedBatch() {
    fs::create_directories(app_ / "jobs");
    fs::create_directories(out_);
    request_.AppDir = PathToUtf8(app_) + PathSeparator();
    request_.VirtualDubExe = PathToUtf8(testing::InstallStandInVirtualDub(app_ / "VirtualDub", 0));
    request_.Settings.edtDstDirectory = PathToUtf8(out_) + PathSeparator();
    request_.Settings.cbVideoSize = 1;
    request_.Settings.cbAudioQuality = 5;
    request_.Settings.cbResize = 0;
    request_.Settings.cbChannels = 0;
    SetTargetSize(request_.Settings, 320, 240);
    request_.CodecLines = {"VirtualDub.video.SetCompression(0x78766964,0,10000,0);",
                           "VirtualDub.video.SetCompData(1816,\"AAAAALQAAAABAAAA\");"};
    request_.EmptyFileInfo = MakeEmptyFileInfo();
  }
  ~FollowedBatch() override {
    for (const platform::Process& p : started_) {
      p.Resume();
      p.Terminate();
      p.Wait();
    }
  }
  static char PathSeparator() { return platform::PathSeparator(); }
  void Control(const std::string& instructions) { std::ofstream(app_ / "VirtualDub" / testing::kConvertControl) << instructions; }
  // `n` sources of `seconds` each (20 frames a second at the target), as real files.
  void Sources(int n, int seconds) {
    fs::create_directories(scratch_.path() / "src");
    for (int i = 0; i < n; ++i) {
      const std::string path = PathToUtf8(scratch_.path() / "src" / ("s" + std::to_string(i) + ".mp4"));
      std::ofstream(PathFromUtf8(path)) << "source " << i;
      const std::string ms = std::to_string(seconds * 1000), frames = std::to_string(seconds * 25);
      mi_.Add(path, {{"General", {{"Format", "MPEG-4"}, {"FileSize", "123456"}, {"PlayTime", ms}}},
                     {"Video", {{"Width", "640"}, {"Height", "360"}, {"FrameRate", "25.000"}, {"PlayTime", ms},
                                {"FrameCount", frames}, {"BitRate", "500000"}}}});
      request_.Sources.push_back(path);
    }
  }
  void Start(bool virtualDub = true) {
    BatchOutcome outcome = RunBatch(mi_, request_, {});
    ASSERT_EQ(outcome.Jobs.VirtualDub.Started(), virtualDub) << outcome.Message;
    started_.push_back(outcome.Jobs.VirtualDub);
    follow_.KeepStatesIn(request_.AppDir);
    follow_.Follow(std::move(outcome.Jobs), Rows(), request_.Settings, FollowClock::now());
  }
  std::vector<RowId> Rows() const {
    std::vector<RowId> rows;
    for (size_t i = 0; i < request_.Sources.size(); ++i) rows.push_back(i + 1);
    return rows;
  }
  // A window started again on the same list: the states it shows, by row.
  std::vector<std::optional<JobState>> RestoredStates(std::unordered_set<RowId>* retry = nullptr) const {
    BatchFollow again;
    again.KeepStatesIn(request_.AppDir);
    std::vector<std::pair<RowId, std::string>> listed;
    for (size_t i = 0; i < request_.Sources.size(); ++i) listed.push_back({i + 1, request_.Sources[i]});
    again.RestoreSaved(listed, request_.Settings);
    std::vector<std::optional<JobState>> states;
    for (size_t i = 0; i < request_.Sources.size(); ++i)
      states.push_back(again.Row(i + 1) ? std::optional(again.Row(i + 1)->Report.State) : std::nullopt);
    if (retry) *retry = again.RetryRows();
    return states;
  }
  // Looks every tenth of a second until `done` says so (a minute at most); the ended batches are kept.
  bool LookUntil(const std::function<bool()>& done) {
    const auto deadline = FollowClock::now() + std::chrono::minutes(1);
    while (FollowClock::now() < deadline) {
      for (BatchFollow::Ended& e : follow_.Look(FollowClock::now())) ended_.push_back(std::move(e));
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  JobState StateOf(int row) const { return follow_.Row(row) ? follow_.Row(row)->Report.State : Waiting; }
  std::vector<JobState> FinalStates() const {
    std::vector<JobState> states;
    for (const JobReport& r : ended_.at(0).Reports) states.push_back(r.State);
    return states;
  }
  std::string Output(int job) const { return ended_.empty() ? "" : ended_[0].Jobs.Jobs.at(job).Output; }

  testing::ScratchFolder scratch_{"orvane-follow"};
  fs::path app_ = scratch_.path() / "App";
  fs::path out_ = scratch_.path() / "Out";
  ScriptedMediaInfo mi_;
  BatchRequest request_;
  BatchFollow follow_;
  std::vector<BatchFollow::Ended> ended_;
  std::vector<platform::Process> started_;
};

// Ten files alike: the percentages never go back and end at 100, and the time left said once the
// first file is done is the time the rest take, within a quarter.
TEST_F(FollowedBatch, ProgressNeverGoesBackAndTheTimeLeftHolds) {
  Sources(10, 3);  // 60 frames each
  Control("pace 15\n");
  Start();
  int lastPercent = -1;
  std::vector<int> rowPercents(11, -1);
  std::optional<std::pair<FollowClock::time_point, int>> estimate;
  ASSERT_TRUE(LookUntil([&] {
    if (!ended_.empty()) return true;
    const std::vector<BatchFigures> figures = follow_.Figures();
    EXPECT_EQ(figures.size(), 1u);
    const BatchFigures f = figures.at(0);
    EXPECT_GE(f.Percent, lastPercent);
    EXPECT_LT(f.Percent, 100);
    lastPercent = f.Percent;
    EXPECT_EQ(follow_.TotalPercent(), f.Percent);
    for (int row = 1; row <= 10; ++row) {
      const RowReport* r = follow_.Row(row);
      if (!r || r->Report.State != Converting) continue;
      EXPECT_GE(r->Percent, rowPercents[row]);
      EXPECT_LT(r->Percent, 100);
      rowPercents[row] = r->Percent;
    }
    if (!estimate && f.Job >= 2 && StateOf(1) == Done && f.SecondsLeft >= 0) estimate.emplace(FollowClock::now(), f.SecondsLeft);
    return false;
  }));
  EXPECT_EQ(FinalStates(), std::vector<JobState>(10, Done));
  EXPECT_EQ(follow_.Row(1)->Report.State, Done);
  EXPECT_TRUE(follow_.Figures().empty());
  EXPECT_GT(*std::max_element(rowPercents.begin(), rowPercents.end()), 50);
  ASSERT_TRUE(estimate);
  const double took = std::chrono::duration<double>(FollowClock::now() - estimate->first).count();
  EXPECT_NEAR(estimate->second, took, took / 4) << "said " << estimate->second << " s, took " << took << " s";
  EXPECT_TRUE(follow_.RetryRows().empty());
}

TEST_F(FollowedBatch, StopEndsVirtualDubAndRemovesOnlyANewPartialOutput) {
  for (bool outputWasThere : {false, true}) {
    SCOPED_TRACE(outputWasThere ? "the output was there before" : "a new output");
    request_.Sources.clear();
    ended_.clear();
    fs::remove_all(out_);
    fs::create_directories(out_);
    Sources(3, 10);
    if (outputWasThere) {
      // An earlier output of ours, which this batch writes over.
      std::ofstream(out_ / "s1.avi") << "an earlier run's";
      RecordVerifiedOutputs(request_.AppDir, {{PathToUtf8(out_ / "s1.avi"), *platform::StampOf(out_ / "s1.avi")}});
    }
    const auto sourceStamp = platform::StampOf(PathFromUtf8(request_.Sources[1]));
    Control("pace 20\n");
    Start();
    ASSERT_TRUE(LookUntil([&] { return StateOf(2) == Converting && follow_.Row(2)->Report.Frames > 5; }));
    EXPECT_TRUE(follow_.Converting());
    follow_.Stop(FollowClock::now());
    EXPECT_FALSE(follow_.Converting());
    ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
    EXPECT_EQ(FinalStates(), (std::vector<JobState>{Done, Stopped, NotStarted}));
    EXPECT_TRUE(fs::exists(PathFromUtf8(Output(0))));
    EXPECT_EQ(fs::exists(PathFromUtf8(Output(1))), outputWasThere);
    EXPECT_FALSE(fs::exists(PathFromUtf8(Output(2))));
    EXPECT_EQ(platform::StampOf(PathFromUtf8(request_.Sources[1])), sourceStamp);
    EXPECT_EQ(follow_.RetryRows(), (std::unordered_set<RowId>{2, 3}));
    EXPECT_EQ(BatchSummaryText(ended_[0].Jobs, ended_[0].Reports),
              "Conversion finished: 1 of 3 files converted.\r\nNot converted (stopped):\r\ns1.mp4\r\ns2.mp4");
  }
}

TEST_F(FollowedBatch, StopAfterThisFileLetsItFinishAndEndsTheNext) {
  Sources(3, 3);
  Control("pace 20\n");
  Start();
  ASSERT_TRUE(LookUntil([&] { return StateOf(1) == Converting; }));
  follow_.StopAfterCurrent();
  EXPECT_TRUE(follow_.StoppingAfterCurrent());
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  EXPECT_EQ(FinalStates(), (std::vector<JobState>{Done, NotStarted, NotStarted}));
  EXPECT_FALSE(fs::exists(PathFromUtf8(Output(1))));  // begun, then removed
  EXPECT_EQ(follow_.RetryRows(), (std::unordered_set<RowId>{2, 3}));
}

// Sources the batch left out fail on their rows with their reasons from the start, and the retry
// takes them with the jobs that were not converted.
TEST_F(FollowedBatch, SourcesLeftOutFailOnTheirRowsAndAreConvertedAgain) {
  Sources(2, 1);
  request_.Sources.insert(request_.Sources.begin() + 1, PathToUtf8(scratch_.path() / "src" / "gone.mp4"));
  Control("fail 2\n");
  BatchOutcome outcome = RunBatch(mi_, request_, {});
  ASSERT_TRUE(outcome.Jobs.VirtualDub.Started()) << outcome.Message;
  started_.push_back(outcome.Jobs.VirtualDub);
  ASSERT_EQ(outcome.LeftOut.size(), 1u);
  follow_.Follow(std::move(outcome.Jobs), {1, 3}, request_.Settings, FollowClock::now(), outcome.LeftOut, {2});
  ASSERT_NE(follow_.Row(2), nullptr);
  EXPECT_EQ(follow_.Row(2)->Report.State, Failed);
  EXPECT_EQ(IncompleteReason(follow_.Row(2)->Report), "source file does not exist");
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  EXPECT_EQ(FinalStates(), (std::vector<JobState>{Done, Failed}));
  EXPECT_EQ(follow_.RetryRows(), (std::unordered_set<RowId>{2, 3}));
  EXPECT_EQ(ended_[0].LeftOut.size(), 1u);

  // A batch that left out every source started nothing; its rows fail all the same.
  BatchFollow alone;
  alone.LeftOutAll(ended_[0].LeftOut, {7}, request_.Settings);
  ASSERT_NE(alone.Row(7), nullptr);
  EXPECT_EQ(alone.Row(7)->Report.State, Failed);
  EXPECT_EQ(alone.RetryRows(), (std::unordered_set<RowId>{7}));
}

TEST_F(FollowedBatch, APausedVirtualDubWritesNothingUntilItGoesOn) {
  Sources(2, 3);
  Control("pace 20\n");
  Start();
  ASSERT_TRUE(LookUntil([&] { return StateOf(1) == Converting && follow_.Row(1)->Report.Frames > 2; }));
  follow_.Pause(FollowClock::now());
  EXPECT_TRUE(follow_.Paused());
  EXPECT_TRUE(follow_.Row(1)->Paused);
  const std::string output = follow_.Claimed().at(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // what was under way settles
  const auto held = platform::StampOf(PathFromUtf8(output));
  ASSERT_TRUE(held);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  follow_.Look(FollowClock::now());
  EXPECT_EQ(platform::StampOf(PathFromUtf8(output)), held);
  EXPECT_TRUE(follow_.Converting());
  follow_.Resume(FollowClock::now());
  EXPECT_FALSE(follow_.Paused());
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  EXPECT_EQ(FinalStates(), (std::vector<JobState>{Done, Done}));
}

// In two passes the row tells the first pass by its time, then the second by its percentage.
TEST_F(FollowedBatch, TwoPassesShowTheFirstByItsTimeAndTheSecondByItsPercentage) {
  Sources(1, 3);
  request_.Settings.cb2pass = true;
  Control("pace 25\n");
  Start();
  bool first = false, second = false;
  ASSERT_TRUE(LookUntil([&] {
    if (const RowReport* r = follow_.Row(1); r && r->Report.State == Converting) {
      if (r->Report.Pass == 1) {
        first = true;
        EXPECT_GE(r->PassSeconds, 0);
        EXPECT_EQ(r->Percent, -1);
        EXPECT_FALSE(second);
      } else {
        second = second || r->Percent > 0;
      }
    }
    return !ended_.empty();
  }));
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(FinalStates(), (std::vector<JobState>{Done}));
}

// The states kept beside the list come back at the next start, during a batch and after it, as
// long as each output is the file they were taken on; the rows not converted are retried.
TEST_F(FollowedBatch, StatesComeBackAfterARestartWhileTheirOutputsStay) {
  Sources(3, 2);
  Control("hold 2\n");
  Start();
  ASSERT_TRUE(LookUntil([&] { return StateOf(1) == Done && StateOf(2) == Converting; }));
  // Closed and started again in the middle: the done file shows so, the rest are to convert.
  std::unordered_set<RowId> retry;
  EXPECT_EQ(RestoredStates(&retry), (std::vector<std::optional<JobState>>{Done, NotStarted, NotStarted}));
  EXPECT_EQ(retry, (std::unordered_set<RowId>{2, 3}));
  std::ofstream(app_ / "VirtualDub" / testing::ReleaseFileName(2));
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  EXPECT_EQ(RestoredStates(&retry), (std::vector<std::optional<JobState>>(3, Done)));
  EXPECT_TRUE(retry.empty());
  // An output written again since (here: cut) takes its state away; other settings take them all.
  const std::string first = Output(0);
  fs::resize_file(PathFromUtf8(first), fs::file_size(PathFromUtf8(first)) / 2);
  EXPECT_EQ(RestoredStates(), (std::vector<std::optional<JobState>>{std::nullopt, Done, Done}));
  request_.Settings.cbRotate = true;
  EXPECT_EQ(RestoredStates(), (std::vector<std::optional<JobState>>(3, std::nullopt)));
}

// Only what reads back whole and was made from the very scripts of now is left out, untouched;
// a cut output and one whose scripts changed (a subtitle file came) are converted again.
TEST_F(FollowedBatch, SkipDoneLeavesOutExactlyTheWholeOutputsOfTheSameScripts) {
  Sources(4, 2);
  Start();
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  ASSERT_EQ(FinalStates(), std::vector<JobState>(4, Done));
  NoteEndedBatch(request_.AppDir, ended_[0].Jobs, ended_[0].Reports);  // ours, to be written over
  std::vector<std::string> outputs;
  for (const Job& job : ended_[0].Jobs.Jobs) outputs.push_back(job.Output);
  fs::resize_file(PathFromUtf8(outputs[1]), fs::file_size(PathFromUtf8(outputs[1])) - 100);
  std::ofstream(PathFromUtf8(request_.Sources[2].substr(0, request_.Sources[2].size() - 4) + ".srt"))
      << "1\n00:00:00,000 --> 00:00:01,000\nhello\n";
  const auto kept0 = platform::StampOf(PathFromUtf8(outputs[0])), kept3 = platform::StampOf(PathFromUtf8(outputs[3]));

  ended_.clear();
  request_.SkipDone = true;
  Start();
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  NoteEndedBatch(request_.AppDir, ended_[0].Jobs, ended_[0].Reports);
  EXPECT_EQ(FinalStates(), std::vector<JobState>(4, Done));
  std::vector<bool> kept;
  for (const JobReport& r : ended_[0].Reports) kept.push_back(r.Kept);
  EXPECT_EQ(kept, (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(platform::StampOf(PathFromUtf8(outputs[0])), kept0);
  EXPECT_EQ(platform::StampOf(PathFromUtf8(outputs[3])), kept3);
  // VirtualDub was given only the other two.
  const auto starts = testing::ReadStartRecords(app_ / "VirtualDub");
  ASSERT_EQ(starts.size(), 2u);
  std::ifstream list(PathFromUtf8(starts[1].at(2)), std::ios::binary);
  const std::string jobs((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  EXPECT_NE(jobs.find("// numjobs 2\r\n"), std::string::npos);
  EXPECT_EQ(jobs.find("s0"), std::string::npos);
  EXPECT_NE(jobs.find("s1"), std::string::npos);  // as "s1 (1).avi": the cut file is no output of ours now
  EXPECT_EQ(jobs.find("s3"), std::string::npos);

  // Nothing left to convert: no VirtualDub at all.
  ended_.clear();
  Start(false);
  ASSERT_TRUE(LookUntil([&] { return !ended_.empty(); }));
  for (const JobReport& r : ended_[0].Reports) EXPECT_TRUE(r.Kept);
  EXPECT_EQ(testing::ReadStartRecords(app_ / "VirtualDub").size(), 2u);
}

}  // namespace
}  // namespace orvane
