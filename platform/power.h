#pragma once
// What a batch asks of the system's power: no sleep while VirtualDub runs. Tests put a recorder in
// the system's place.
namespace orvane::platform {

class Power {
 public:
  virtual ~Power() = default;
  // On: the system does not go to sleep by itself (ES_SYSTEM_REQUIRED | ES_CONTINUOUS, for the
  // calling thread) until it is off again.
  virtual void KeepAwake(bool on) = 0;
};

Power& SystemPower();
// The system's unless a test put its own in place.
Power& CurrentPower();
void SetPower(Power* power);  // nullptr: the system's again

}  // namespace orvane::platform
