#pragma once
// Following a started batch: the state of each job, read from the files VirtualDub writes and
// from how VirtualDub ended, and the texts that tell of it. Reading never blocks, so the window
// can do it on its timer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/avi_progress.h"
#include "engine/output_check.h"
#include "platform/file_identity.h"
#include "platform/process.h"

namespace orvane {

// What a file is at one moment (none: no ordinary file there); an output of the batch is one that
// changed since it started. No clock is compared with another: a share whose clock runs behind
// gives the right answer too.
using FileSnapshot = std::optional<platform::FileStamp>;

FileSnapshot SnapshotOf(const std::string& pathUtf8);

enum class JobState { Waiting, Converting, Done, Incomplete, Failed, Stopped, NotStarted };

// What a job came to, or how far it is.
struct JobReport {
  JobState State = JobState::Waiting;
  std::string Output;
  std::uintmax_t Size = 0;  // bytes of the output so far; 0 when there is none of this batch
  OutputCheck Check{};      // for an incomplete or failed job, what was wrong
  OutputExpectation Expected{};
  int ExitCode = 0;         // VirtualDub's, for a job it ended at abnormally
  std::uint32_t Frames = 0; // counted in the output while it is written
  int Pass = 0;             // in two passes, which one is being written (1 or 2); else 0
  bool Kept = false;        // done by an earlier batch and left out of this one
  std::string Reason{};     // for a source left out of the job list, why
};

// One job of a batch: its source, its output, what the output must be, what was there before the
// batch started, and how far following it has come.
struct Job {
  std::string Source;  // full path
  std::string Output;  // the file the job saves
  OutputExpectation Expected;  // none: only a finished AVI is asked for
  FileSnapshot Before;         // the output as it was when VirtualDub was started
  JobReport Result;
  std::string Scripts;  // Fingerprint of its AviSynth and processing scripts
  bool Kept = false;    // its output from an earlier batch is whole and of the same scripts: not converted
  // The frames written so far, read from the growing output.
  GrowingAvi Progress;
  // The last check of the output with the snapshot it was made on, so an unchanged file is not
  // read again at every look.
  std::optional<std::pair<FileSnapshot, OutputCheck>> Checked;
};

// A batch handed on once VirtualDub is started on its job list: its jobs in list order and the
// VirtualDub that runs them.
struct BatchJobs {
  std::vector<Job> Jobs;
  platform::Process VirtualDub;  // none when it was not started: then every job has ended
  bool TwoPass = false;          // each job writes its output twice; only the second is whole
  // Set when the user stopped the batch: the first job that is not to be converted, and whether
  // it was stopped in the middle (else it had not begun).
  std::optional<size_t> StoppedAt;
  bool StoppedMidway = false;
};

// A source a batch left out of its job list: gone, unreadable or no longer a video when it was
// probed, or with no name its AviSynth script can hold.
struct LeftOutSource {
  size_t Index;  // in the batch's sources as asked for
  std::string Source;
  std::string Reason;
};

// Each job's source, and each job's output, in list order.
std::vector<std::string> SourcesOf(const BatchJobs& jobs);
std::vector<std::string> OutputsOf(const BatchJobs& jobs);

// A job waits until VirtualDub reaches it; it is converting while it is the last job with an
// output of this batch and VirtualDub runs; once VirtualDub has moved past it or ended, it is done
// when its output is whole (CheckOutput), incomplete when there is an output that is not, and
// failed when there is none. When VirtualDub ended abnormally, the first job from the one it was
// at that is not done is blamed for it, and the jobs after that are failed as never reached; in
// two passes the job it was at is done only when its second pass was seen writing. After a stop,
// the job stopped is Stopped and the ones after it NotStarted. Keeps each report in its job.
std::vector<JobReport> ReadJobStates(BatchJobs& jobs);

bool AllDone(const std::vector<JobReport>& reports);

// "VirtualDub: k / n ...", k the position of the last job that no longer waits (at least 1).
std::string FollowProgressText(const std::vector<JobReport>& reports);

// Why a job is incomplete or failed, short (a left-out source's own reason first); empty when not known.
std::string IncompleteReason(const JobReport& report);

// What a batch came to once VirtualDub has ended: all converted, or how many were, then the
// incomplete files with their reasons and the failed ones, each list apart. A file is named by its
// file name, or by its full path where another job's source or one of `listed` (the other files
// the user sees beside them) has the same name.
std::string BatchSummaryText(const BatchJobs& jobs, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed = {});
// The same for the sources of the reports, in their order.
std::string BatchSummaryText(const std::vector<std::string>& sources, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed = {});

}  // namespace orvane
