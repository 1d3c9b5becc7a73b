#pragma once
// Waiting for what another program holds for a moment: each wait twice the one before, up to a
// limit, until the patience runs out.
#include <algorithm>
#include <chrono>
#include <thread>

namespace orvane::platform {

class GrowingWait {
 public:
  explicit GrowingWait(std::chrono::milliseconds patience) : deadline_(std::chrono::steady_clock::now() + patience) {}
  // Waits once more; false, without waiting, once the patience has run out.
  bool Wait() {
    if (std::chrono::steady_clock::now() >= deadline_) return false;
    std::this_thread::sleep_for(next_);
    next_ = std::min(next_ * 2, std::chrono::milliseconds(50));
    return true;
  }

 private:
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds next_{1};
};

}  // namespace orvane::platform
