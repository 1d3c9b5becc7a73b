// The same batch of 200 sources from a folder of 200 files and from a folder of 2000: a source's
// subtitles are looked for beside it, and under Wine each lookup of a missing name searches the
// whole folder, so the big folder should cost at most a fifth more. A plain program, so that it
// builds for Windows too (run it with scripts/wine-run). Prints each round and the ratios'
// median, lowest and highest.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/bench/bench_request.h"
#include "engine/bench/paired_rounds.h"
#include "engine/mediainfo.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr int kSources = 200;
constexpr int kRounds = 11;

// A folder of `files` names: the batch's sources first (links to one clip), then other files.
std::vector<std::string> MakeFolder(const fs::path& folder, int files) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path clip = PathFromUtf8(ORVANE_CLIPS_DIR "/320x240-6ch.avi");
  std::vector<std::string> sources;
  for (int i = 0; i < files; ++i) {
    if (i < kSources) {
      const fs::path source = folder / ("clip" + std::to_string(i) + ".avi");
      std::error_code linkFailed;
      fs::create_hard_link(clip, source, linkFailed);
      if (linkFailed) fs::copy_file(clip, source);
      sources.push_back(PathToUtf8(source));
    } else {
      std::ofstream(folder / ("other" + std::to_string(i) + ".dat")) << i;
    }
  }
  return sources;
}

BatchRequest MakeRequest(const fs::path& root, std::vector<std::string> sources) {
  BatchRequest request = BenchBatchRequest(root, std::move(sources));
  request.VirtualDubExe = request.Sources.front();  // only looked for: nothing is started
  request.StartVirtualDub = false;
  return request;
}

// The batch's seconds, its folder removed afterwards.
std::optional<double> RunSeconds(const BatchRequest& request) {
  BatchOutcome outcome;
  const std::optional<double> seconds = Seconds([&] {
    outcome = RunBatch(RealMediaInfo(), request, [](int, int) {});
    return outcome.Message.empty();
  });
  if (!seconds) std::printf("batch failed: %s\n", outcome.Message.c_str());
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(outcome.BatchFolder), ignored);
  return seconds;
}

int Run() {
  const fs::path root = fs::temp_directory_path() / "orvane-folder-bench";
  const BatchRequest small = MakeRequest(root, MakeFolder(root / "folder200", kSources));
  const BatchRequest big = MakeRequest(root, MakeFolder(root / "folder2000", 10 * kSources));
  RunSeconds(small);  // the library loaded and the files read once before anything is timed
  RunSeconds(big);
  PairedRounds rounds;
  while (rounds.Count() < kRounds) {
    if (!rounds.Run([&] { return RunSeconds(big); }, [&] { return RunSeconds(small); })) return 1;
    std::printf("round %d: 2000-file folder %.1f ms, 200-file folder %.1f ms, ratio %.3f\n", rounds.Count(),
                rounds.LastMeasured() * 1000, rounds.LastYardstick() * 1000, rounds.LastRatio());
  }
  std::printf("median: 2000-file folder %.1f ms, 200-file folder %.1f ms; big over small %s (goal <= 1.2)\n",
              rounds.MedianMeasured() * 1000, rounds.MedianYardstick() * 1000, rounds.Ratio().c_str());
  fs::remove_all(root);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
