#include "engine/job_states.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using enum JobState;

TEST(JobStates, OnceVirtualDubHasEndedOnlyAFreshOutputWithBytesIsDone) {
  testing::ScratchFolder scratch("orvane-states");
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(scratch.path() / name, std::ios::binary) << bytes;
    return PathToUtf8(scratch.path() / name);
  };
  BatchJobs jobs;
  jobs.Sources = {"a.mp4", "b.mp4", "c.mp4", "d.mp4"};
  const std::string old = write("old.avi", "from an earlier run");
  fs::last_write_time(PathFromUtf8(old), fs::last_write_time(PathFromUtf8(old)) - std::chrono::hours(1));
  jobs.Started = fs::last_write_time(PathFromUtf8(write("me.jobs", "")));
  jobs.Outputs = {write("a.avi", "RIFF...."), write("b.avi", ""), old, PathToUtf8(scratch.path() / "missing.avi")};

  std::vector<JobReport> reports = ReadJobStates(jobs);  // no VirtualDub: it has ended
  ASSERT_EQ(reports.size(), 4u);
  const JobState expected[] = {Done, Failed, Failed, Failed};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(reports[i].State, expected[i]) << jobs.Outputs[i];
    EXPECT_EQ(reports[i].Output, jobs.Outputs[i]);
    EXPECT_EQ(reports[i].Size, i == 0 ? 8u : 0u) << jobs.Outputs[i];
  }
  EXPECT_FALSE(AllDone(reports));
  EXPECT_EQ(BatchSummaryText(jobs, reports), "Conversion finished: 3 of 4 files failed:\r\nb.mp4\r\nc.mp4\r\nd.mp4");
}

TEST(JobStates, TextsCountTheJobs) {
  auto reports = [](std::vector<JobState> states) {
    std::vector<JobReport> r;
    for (JobState s : states) r.push_back({s, "x.avi", 0});
    return r;
  };
  EXPECT_EQ(FollowProgressText(reports({Waiting, Waiting})), "VirtualDub: 1 / 2 ...");
  EXPECT_EQ(FollowProgressText(reports({Done, Failed, Converting, Waiting})), "VirtualDub: 3 / 4 ...");
  BatchJobs one;
  one.Sources = {PathToUtf8(fs::path("Videos") / "clip.mp4")};
  EXPECT_EQ(BatchSummaryText(one, reports({Failed})), "Conversion finished: 1 of 1 file failed:\r\nclip.mp4");
  EXPECT_EQ(BatchSummaryText(one, reports({Done})), "Conversion finished: 1 file converted.");
  BatchJobs two;
  two.Sources = {"a.mp4", "b.mp4"};
  EXPECT_EQ(BatchSummaryText(two, reports({Done, Done})), "Conversion finished: all 2 files converted.");
  EXPECT_TRUE(AllDone(reports({Done, Done})));
}

}  // namespace
}  // namespace orvane
