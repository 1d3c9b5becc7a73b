/*
 * Counts the set bits of the process's affinity mask, so binary 1011 gives 3; a failed call gives
 * 1.
 */
#include "platform/processors.h"

#include <windows.h>

#include <bitset>

namespace orvane::platform {

unsigned UsableProcessorCount() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || process == 0) return 1;
  return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
}

}  // namespace orvane::platform
