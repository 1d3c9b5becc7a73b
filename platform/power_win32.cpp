/*
 * Tells Windows through the calling thread's execution state whether to stay awake, so the thread
 * that turned it on must also turn it off.
 */
#include "platform/power.h"

#include <windows.h>

namespace orvane::platform {
namespace {

class SystemPowerWin32 : public Power {
 public:
  void KeepAwake(bool on) override { SetThreadExecutionState(on ? ES_SYSTEM_REQUIRED | ES_CONTINUOUS : ES_CONTINUOUS); }
};

}  // namespace

Power& SystemPower() {
  static SystemPowerWin32 power;
  return power;
}

}  // namespace orvane::platform
