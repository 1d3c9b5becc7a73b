#pragma once
// Two runs set side by side: every round runs both, in turn which goes first, so that a busy
// machine slows both alike and neither always finds what the other left in the caches. The
// figure is each round's ratio (the run measured over its yardstick): its median, lowest and
// highest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

// A run's seconds, or nothing when it failed.
using TimedRun = std::function<std::optional<double>()>;

// Seconds `run` took; nothing when it returned false.
inline std::optional<double> Seconds(const std::function<bool()>& run) {
  const auto start = std::chrono::steady_clock::now();
  if (!run()) return std::nullopt;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class PairedRounds {
 public:
  // One round: `measured` first in even rounds, `yardstick` first in odd ones. False, and
  // nothing kept, when either failed.
  bool Run(const TimedRun& measured, const TimedRun& yardstick) {
    std::optional<double> m, y;
    if (measured_.size() % 2 == 0) {
      m = measured();
      if (m) y = yardstick();
    } else {
      y = yardstick();
      if (y) m = measured();
    }
    if (!m || !y) return false;
    measured_.push_back(*m);
    yardstick_.push_back(*y);
    ratios_.push_back(*m / *y);
    return true;
  }

  int Count() const { return int(ratios_.size()); }
  double LastMeasured() const { return measured_.back(); }
  double LastYardstick() const { return yardstick_.back(); }
  double LastRatio() const { return ratios_.back(); }
  double MedianMeasured() const { return Median(measured_); }
  double MedianYardstick() const { return Median(yardstick_); }
  double MedianRatio() const { return Median(ratios_); }
  double LowestRatio() const { return *std::min_element(ratios_.begin(), ratios_.end()); }
  double HighestRatio() const { return *std::max_element(ratios_.begin(), ratios_.end()); }

  // "1.043 [0.998 - 1.120]": the median ratio and its lowest and highest.
  std::string Ratio() const {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f [%.3f - %.3f]", MedianRatio(), LowestRatio(), HighestRatio());
    return text;
  }

 private:
  std::vector<double> measured_, yardstick_, ratios_;  // seconds and their ratios, a round each
};

}  // namespace orvane
