#include "platform/power.h"

namespace orvane::platform {
namespace {

// The product runs on Windows; here nothing is asked of the system.
class NoPower : public Power {
 public:
  void KeepAwake(bool) override {}
};

}  // namespace

Power& SystemPower() {
  static NoPower power;
  return power;
}

}  // namespace orvane::platform
