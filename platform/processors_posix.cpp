/*
 * Counts the processors in the calling thread's affinity mask; failing that, takes the hardware
 * count, whose 0 for "unknown" becomes 1.
 */
#include "platform/processors.h"

#include <sched.h>

#include <thread>

namespace orvane::platform {

unsigned UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned all = std::thread::hardware_concurrency();
  return all > 0 ? all : 1;
}

}  // namespace orvane::platform
