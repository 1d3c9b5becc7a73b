#pragma once
// How many processors this process may run on.

namespace orvane::platform {

// The processors of the process's affinity (what a `taskset` or a job object leaves it); at least 1.
unsigned UsableProcessorCount();

}  // namespace orvane::platform
