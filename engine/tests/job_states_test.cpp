/*
 * Checks how the state of a batch's jobs is read back from the files on disk, and the texts made
 * from those states. The fixture plays a batch through in order: files of earlier runs are
 * written, Plan notes what is there, then the batch's own outputs are written and ReadJobStates
 * compares. The text tests touch no disk and pair hand-made reports with jobs by their position.
 */
#include "engine/job_states.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/text.h"
#include "platform/tests/scratch_folder.h"
#include "testing/avi_bytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using enum JobState;

// The outputs of a batch that has ended, each noted before it started and then written (or not).
class EndedBatch : public ::testing::Test {
 protected:
  std::string Path(const char* name) { return PathToUtf8(scratch_.path() / name); }
  void Write(const std::string& path, const std::string& bytes) { std::ofstream(PathFromUtf8(path), std::ios::binary) << bytes; }
  // Shifts the date from what it is now, so a file must exist and be written before it is dated;
  // writing it again sets a new date.
  void Date(const std::string& path, std::chrono::hours by) {
    fs::last_write_time(PathFromUtf8(path), fs::last_write_time(PathFromUtf8(path)) + by);
  }
  // Call this after the earlier run's files are written and before the batch's own. The snapshot
  // is what a later change is measured against, so an output written before Plan counts as
  // unchanged.
  void Plan(std::vector<std::string> outputs) {
    for (const std::string& o : outputs) {
      Job& job = jobs_.Jobs.emplace_back();
      // Swaps a four-character ending: cut.avi gets the source cut.mp4. A name with a longer or
      // shorter extension would be cut in the wrong place.
      job.Source = o.substr(0, o.size() - 4) + ".mp4";
      job.Output = o;
      // An AVI of the default shape meets this; the reasons expected below quote its 320x240
      // picture and 40 frames.
      job.Expected = {320, 240, 40, 20};
      job.Before = SnapshotOf(o);
    }
  }
  std::vector<JobState> States() {
    std::vector<JobState> states;
    for (const JobReport& r : ReadJobStates(jobs_)) states.push_back(r.State);
    return states;
  }
  testing::ScratchFolder scratch_{"orvane-states"};
  BatchJobs jobs_;
};

// Which file is this batch's is told by its change, not by any clock: a share whose clock runs
// behind dates a new output back, a file dated ahead may be an earlier run's.
TEST_F(EndedBatch, AnOutputOfThisBatchIsOneThatChangedSinceItStarted) {
  const std::string whole = testing::AviBytes({});
  const std::string back = Path("back.avi"), ahead = Path("ahead.avi"), untouched = Path("untouched.avi"),
                    replaced = Path("replaced.avi"), missing = Path("missing.avi");
  Write(ahead, "an earlier run's, dated ahead");
  Date(ahead, std::chrono::hours(1));
  Write(untouched, whole);
  Write(replaced, "an earlier run's");
  Plan({back, ahead, untouched, replaced, missing});

  Write(back, whole);
  Date(back, -std::chrono::hours(1));
  Write(replaced, whole);
  // The untouched file is a whole video and still Failed, because it is as it was at Plan. The one
  // dated back is Done: nothing was there before, so its early date does not matter.
  EXPECT_EQ(States(), (std::vector<JobState>{Done, Failed, Failed, Done, Failed}));
  // Written again, dated ahead: still this batch's.
  Write(ahead, whole);
  Date(ahead, std::chrono::hours(2));
  EXPECT_EQ(States(), (std::vector<JobState>{Done, Done, Failed, Done, Failed}));
}

TEST_F(EndedBatch, AnOutputThatIsNotWholeIsIncompleteWithItsReason) {
  testing::AviShape shortOne, wide;
  shortOne.Frames = 10;
  wide.Width = 336;
  const std::string whole = testing::AviBytes({});
  Plan({Path("cut.avi"), Path("short.avi"), Path("wide.avi"), Path("words.avi"), Path("whole.avi")});
  Write(jobs_.Jobs[0].Output, whole.substr(0, whole.size() / 2));
  Write(jobs_.Jobs[1].Output, testing::AviBytes(shortOne));
  Write(jobs_.Jobs[2].Output, testing::AviBytes(wide));
  Write(jobs_.Jobs[3].Output, "no video");
  Write(jobs_.Jobs[4].Output, whole);
  const std::vector<JobReport> reports = ReadJobStates(jobs_);
  ASSERT_EQ(reports.size(), 5u);
  // In the order of the planned jobs. The whole file has no reason, so its text is empty.
  const std::string reasons[] = {"cut off", "too short: 10 of 40 frames", "picture 336x240, not 320x240",
                                 "not an AVI file", ""};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(reports[i].State, i == 4 ? Done : Incomplete) << i;
    EXPECT_EQ(IncompleteReason(reports[i]), reasons[i]) << i;
    EXPECT_EQ(reports[i].Size, fs::file_size(PathFromUtf8(jobs_.Jobs[i].Output)));
  }
  EXPECT_FALSE(AllDone(reports));
  // The finished job is counted but not listed, a heading without files is left out, and the last
  // line has no line break after it.
  EXPECT_EQ(BatchSummaryText(jobs_, reports),
            "Conversion finished: 1 of 5 files converted.\r\n"
            "Incomplete:\r\ncut.mp4 (cut off)\r\nshort.mp4 (too short: 10 of 40 frames)\r\n"
            "wide.mp4 (picture 336x240, not 320x240)\r\nwords.mp4 (not an AVI file)");
}

// Sets the sources and nothing else, which is enough for the summary texts.
BatchJobs WithSources(std::vector<std::string> sources) {
  BatchJobs jobs;
  for (std::string& source : sources) jobs.Jobs.emplace_back().Source = std::move(source);
  return jobs;
}

TEST(JobStates, TextsCountTheJobsAndNameTheFiles) {
  auto reports = [](std::vector<JobState> states) {
    std::vector<JobReport> r;
    // The output name is the same for every report, so the names in the expected texts can come
    // from the jobs alone.
    for (JobState s : states) r.push_back({s, "x.avi", 0});
    return r;
  };
  // The number shown is that of the jobs ended plus one, whether or not one is converting yet:
  // none ended gives 1 of 2, and one done and one failed give 3 of 4.
  EXPECT_EQ(FollowProgressText(reports({Waiting, Waiting})), "VirtualDub: 1 / 2 ...");
  EXPECT_EQ(FollowProgressText(reports({Done, Failed, Converting, Waiting})), "VirtualDub: 3 / 4 ...");
  BatchJobs one = WithSources({PathToUtf8(fs::path("Videos") / "clip.mp4")});
  EXPECT_EQ(BatchSummaryText(one, reports({Failed})), "Conversion finished: 0 of 1 files converted.\r\nFailed:\r\nclip.mp4");
  EXPECT_EQ(BatchSummaryText(one, reports({Done})), "Conversion finished: 1 file converted.");
  BatchJobs two = WithSources({"a.mp4", "b.mp4"});
  EXPECT_EQ(BatchSummaryText(two, reports({Done, Done})), "Conversion finished: all 2 files converted.");
  EXPECT_TRUE(AllDone(reports({Done, Done})));

  // Two sources of one name (DVD rips) are told by their folders.
  const std::string first = PathToUtf8(fs::path("DVD1") / "VTS_01_1.VOB"),
                    second = PathToUtf8(fs::path("DVD2") / "vts_01_1.vob");
  // The first two names differ in case alone and still count as the same, so both are shown with
  // their folders; other.vob stays short.
  BatchJobs rips = WithSources({first, second, "other.vob"});
  std::vector<JobReport> r = reports({Incomplete, Failed, Failed});
  r[0].Check.Fault = OutputFault::VirtualDubEnded;
  r[0].ExitCode = 137;
  EXPECT_EQ(BatchSummaryText(rips, r), "Conversion finished: 0 of 3 files converted.\r\n"
                                       "Incomplete:\r\n" + first + " (VirtualDub ended abnormally here (exit code 137))\r\n"
                                       "Failed:\r\n" + second + "\r\nother.vob");
  // A batch of one of them, with the other still in the list beside it.
  BatchJobs again = WithSources({second});
  // The last argument is the list the batch was taken from. With both rips in it the name is
  // ambiguous even though the batch has one job; a list holding just that job's own source is no
  // clash, and the short name returns.
  EXPECT_EQ(BatchSummaryText(again, reports({Failed}), {first, second}),
            "Conversion finished: 0 of 1 files converted.\r\nFailed:\r\n" + second);
  EXPECT_EQ(BatchSummaryText(again, reports({Failed}), {second}),
            "Conversion finished: 0 of 1 files converted.\r\nFailed:\r\nvts_01_1.vob");
}

}  // namespace
}  // namespace orvane
