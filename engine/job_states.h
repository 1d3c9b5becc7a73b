#pragma once
// Following a started batch: the state of each job, read from the files VirtualDub writes, and the
// texts that tell of it. Reading never blocks, so the window can do it on its timer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"

namespace orvane {

// What the batch run hands on once VirtualDub is started on its job list.
struct BatchJobs {
  std::vector<std::string> Sources;  // full paths, in list order
  std::vector<std::string> Outputs;  // the file each job saves, in the same order
  // When the job list was written, by the file system's own clock: an output written before it is
  // an earlier run's.
  std::filesystem::file_time_type Started{};
  platform::Process VirtualDub;  // none when it was not started: then every job has ended
};

enum class JobState { Waiting, Converting, Done, Failed };

struct JobReport {
  JobState State = JobState::Waiting;
  std::string Output;
  std::uintmax_t Size = 0;  // bytes of the output so far; 0 when there is none of this batch
};

// A job is done when its output exists, is not empty and was written since the batch started; it
// is converting while it is the last job with such an output and VirtualDub runs; it failed when
// VirtualDub moved past it (a later output appeared) or ended without it being done; else it waits.
std::vector<JobReport> ReadJobStates(const BatchJobs& jobs);

bool AllDone(const std::vector<JobReport>& reports);

// "VirtualDub: k / n ...", k the position of the last job that no longer waits (at least 1).
std::string FollowProgressText(const std::vector<JobReport>& reports);

// What a batch came to once VirtualDub has ended: all converted, or how many failed and which
// (their file names, one a line).
std::string BatchSummaryText(const BatchJobs& jobs, const std::vector<JobReport>& reports);

}  // namespace orvane
