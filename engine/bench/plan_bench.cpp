// Naming the outputs of 2000 and 4000 sources of one file name (DVD rips, each VTS_01_1.VOB in a
// folder of its own) against as many sources of distinct names: the next free " (n)" of a name
// is remembered, so the same-named batch should cost at most a fifth more. The sources exist and
// the output folder is empty, as for a first run. A plain program, so that it builds for Windows
// too (run it with scripts/wine-run). Prints each round and the ratios' median, lowest and highest.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/bench/paired_rounds.h"
#include "engine/output_names.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 11;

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

std::optional<double> PlanSeconds(const std::string& out, const std::vector<std::string>& sources) {
  const auto start = Clock::now();
  const OutputPlan plan = PlanOutputs(out, sources, 1);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (plan.Paths.size() == sources.size()) return seconds;
  std::printf("planned %zu of %zu\n", plan.Paths.size(), sources.size());
  return std::nullopt;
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
    PairedRounds rounds;
    while (rounds.Count() < kRounds) {
      if (!rounds.Run([&] { return PlanSeconds(outFolder, same); }, [&] { return PlanSeconds(outFolder, distinct); }))
        return 1;
      std::printf("%d sources, round %d: one name %.1f ms, distinct names %.1f ms, ratio %.3f\n", count,
                  rounds.Count(), rounds.LastMeasured() * 1000, rounds.LastYardstick() * 1000, rounds.LastRatio());
    }
    std::printf("%d sources: median one name %.1f ms, distinct %.1f ms; one name over distinct %s (goal <= 1.2)\n",
                count, rounds.MedianMeasured() * 1000, rounds.MedianYardstick() * 1000, rounds.Ratio().c_str());
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
