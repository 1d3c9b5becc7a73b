#pragma once
// What a started batch leaves in its folder, so that a later run of the window can follow it
// again while its VirtualDub still runs: each job's source, output, what its output should be and
// what was there before, and who that VirtualDub is.
#include <string>
#include <vector>

#include "engine/job_states.h"

namespace orvane {

// The record's file name in the batch folder, beside "me.jobs".
inline constexpr const char* kBatchRecord = "me.batch";

// Writes the record of a batch whose VirtualDub was started; nothing when it was not. FileError
// when it cannot be written.
void WriteBatchRecord(const std::string& batchFolder, const BatchJobs& jobs);

// The batches recorded in the folders under the jobs folder whose VirtualDub still runs, found
// again, in the order they were started. A record that cannot be read is passed over.
std::vector<BatchJobs> FindRunningBatches(const std::string& jobsFolder);

}  // namespace orvane
