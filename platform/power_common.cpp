/*
 * Holds an unowned pointer that takes the system object's place while set.
 */
#include "platform/power.h"

namespace orvane::platform {
namespace {

Power* g_power = nullptr;

}  // namespace

Power& CurrentPower() { return g_power ? *g_power : SystemPower(); }
void SetPower(Power* power) { g_power = power; }

}  // namespace orvane::platform
