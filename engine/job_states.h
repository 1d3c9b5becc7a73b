#pragma once
// Following a started batch: the state of each job, read from the files VirtualDub writes and
// from how VirtualDub ended, and the texts that tell of it. Reading never blocks, so the window
// can do it on its timer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/output_check.h"
#include "platform/file_identity.h"
#include "platform/process.h"

namespace orvane {

// What a file is at one moment (none: no ordinary file there); an output of the batch is one that
// changed since it started. No clock is compared with another: a share whose clock runs behind
// gives the right answer too.
using FileSnapshot = std::optional<platform::FileStamp>;

FileSnapshot SnapshotOf(const std::string& pathUtf8);

struct JobReport;

// What the batch run hands on once VirtualDub is started on its job list.
struct BatchJobs {
  std::vector<std::string> Sources;  // full paths, in list order
  std::vector<std::string> Outputs;  // the file each job saves, in the same order
  std::vector<OutputExpectation> Expected;  // per job; none: only a finished AVI is asked for
  std::vector<FileSnapshot> Before;  // each output as it was when VirtualDub was started
  platform::Process VirtualDub;      // none when it was not started: then every job has ended
  // The last check of each output with the snapshot it was made on, so an unchanged file is
  // not read again at every look.
  std::vector<std::optional<std::pair<FileSnapshot, OutputCheck>>> Checked;
};

enum class JobState { Waiting, Converting, Done, Incomplete, Failed };

struct JobReport {
  JobState State = JobState::Waiting;
  std::string Output;
  std::uintmax_t Size = 0;  // bytes of the output so far; 0 when there is none of this batch
  OutputCheck Check{};      // for an incomplete job, what was wrong
  OutputExpectation Expected{};
  int ExitCode = 0;         // VirtualDub's, for a job it ended at abnormally
  std::string Reason{};     // for a failed job, why, where it is known
};

// A job waits until VirtualDub reaches it; it is converting while it is the last job with an
// output of this batch and VirtualDub runs; once VirtualDub has moved past it or ended, it is done
// when its output is whole (CheckOutput), incomplete when there is an output that is not (or when
// VirtualDub ended abnormally at it), and failed when there is none.
std::vector<JobReport> ReadJobStates(BatchJobs& jobs);

bool AllDone(const std::vector<JobReport>& reports);

// "VirtualDub: k / n ...", k the position of the last job that no longer waits (at least 1).
std::string FollowProgressText(const std::vector<JobReport>& reports);

// Why a job is incomplete, short.
std::string IncompleteReason(const JobReport& report);

// What a batch came to once VirtualDub has ended: all converted, or how many were, then the
// incomplete files with their reasons and the failed ones, each list apart. A file is named by its
// file name, or by its full path where another job's source or one of `listed` (the other files
// the user sees beside them) has the same name.
// A failed file is named with its reason where the report has one.
std::string BatchSummaryText(const BatchJobs& jobs, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed = {});
// The same for the sources of the reports, in their order.
std::string BatchSummaryText(const std::vector<std::string>& sources, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed = {});

}  // namespace orvane
