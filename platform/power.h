#pragma once
// What a batch asks of the system's power: no sleep while VirtualDub runs, and what is to happen
// once every batch has ended. Tests put a recorder in the system's place, so that no test shuts
// anything down.
namespace orvane::platform {

enum class PowerAction { ShutDown, Sleep };

class Power {
 public:
  virtual ~Power() = default;
  // On: the system does not go to sleep by itself (ES_SYSTEM_REQUIRED | ES_CONTINUOUS, for the
  // calling thread) until it is off again.
  virtual void KeepAwake(bool on) = 0;
  // False when the system refused.
  virtual bool Act(PowerAction action) = 0;
};

Power& SystemPower();
// The system's unless a test put its own in place.
Power& CurrentPower();
void SetPower(Power* power);  // nullptr: the system's again

}  // namespace orvane::platform
