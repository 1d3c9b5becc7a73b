// Naming the outputs of 2000 and 4000 sources of one file name (DVD rips, each VTS_01_1.VOB in a
// folder of its own) against as many sources of distinct names: the next free " (n)" of a name
// is remembered, so the same-named batch should cost at most a fifth more. The sources exist and
// the output folder is empty, as for a first run. A plain program, so that it builds for Windows
// too (run it with scripts/wine-run). Prints each round, the medians and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/output_names.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;

std::vector<std::string> MakeSources(const fs::path& root, int count, bool sameName) {
  std::vector<std::string> sources;
  for (int i = 0; i < count; ++i) {
    const fs::path folder = root / ("DVD" + std::to_string(i));
    fs::create_directories(folder);
    const fs::path source = folder / (sameName ? "VTS_01_1.VOB" : "VTS_" + std::to_string(i) + "_1.VOB");
    std::ofstream(source) << i;
    sources.push_back(PathToUtf8(source));
  }
  return sources;
}

double PlanSeconds(const std::string& out, const std::vector<std::string>& sources) {
  const auto start = Clock::now();
  const OutputPlan plan = PlanOutputs(out, sources, 1);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (plan.Paths.size() != sources.size()) std::printf("planned %zu of %zu\n", plan.Paths.size(), sources.size());
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run() {
  const fs::path root = fs::temp_directory_path() / "orvane-plan-bench";
  fs::remove_all(root);
  const fs::path out = root / "out";
  fs::create_directories(out);
  const std::string outFolder = PathToUtf8(out);
  for (int count : {2000, 4000}) {
    const std::vector<std::string> same = MakeSources(root / ("same" + std::to_string(count)), count, true);
    const std::vector<std::string> distinct = MakeSources(root / ("distinct" + std::to_string(count)), count, false);
    PlanSeconds(outFolder, same);  // the folders read once before anything is timed
    PlanSeconds(outFolder, distinct);
    std::vector<double> sameTimes, distinctTimes;
    for (int round = 0; round < kRounds; ++round) {
      sameTimes.push_back(PlanSeconds(outFolder, same));
      distinctTimes.push_back(PlanSeconds(outFolder, distinct));
      std::printf("%d sources, round %d: one name %.1f ms, distinct names %.1f ms\n", count, round + 1,
                  sameTimes.back() * 1000, distinctTimes.back() * 1000);
    }
    const double ratio = Median(sameTimes) / Median(distinctTimes);
    std::printf("%d sources: median one name %.1f ms, distinct %.1f ms, ratio %.2f (goal <= 1.2)\n", count,
                Median(sameTimes) * 1000, Median(distinctTimes) * 1000, ratio);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
