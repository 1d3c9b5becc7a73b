// The same batch of 200 sources from a folder of 200 files and from a folder of 2000: a source's
// subtitles are looked for beside it, and under Wine each lookup of a missing name searches the
// whole folder, so the big folder should cost at most a fifth more. A plain program, so that it
// builds for Windows too (run it with scripts/wine-run). Prints each round and the medians.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bench/bench_request.h"
#include "engine/mediainfo.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSources = 200;
constexpr int kRounds = 7;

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

double RunSeconds(const BatchRequest& request) {
  const auto start = Clock::now();
  BatchOutcome outcome = RunBatch(RealMediaInfo(), request, [](int, int) {});
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!outcome.Message.empty()) std::printf("batch failed: %s\n", outcome.Message.c_str());
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(outcome.BatchFolder), ignored);
  return seconds;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run() {
  const fs::path root = fs::temp_directory_path() / "orvane-folder-bench";
  const BatchRequest small = MakeRequest(root, MakeFolder(root / "folder200", kSources));
  const BatchRequest big = MakeRequest(root, MakeFolder(root / "folder2000", 10 * kSources));
  RunSeconds(small);  // the library loaded and the files read once before anything is timed
  RunSeconds(big);
  std::vector<double> smallTimes, bigTimes;
  for (int round = 0; round < kRounds; ++round) {
    smallTimes.push_back(RunSeconds(small));
    bigTimes.push_back(RunSeconds(big));
    std::printf("round %d: 200-file folder %.1f ms, 2000-file folder %.1f ms\n", round + 1,
                smallTimes.back() * 1000, bigTimes.back() * 1000);
  }
  std::printf("median: 200-file folder %.1f ms, 2000-file folder %.1f ms, big_over_small %.3f\n",
              Median(smallTimes) * 1000, Median(bigTimes) * 1000, Median(bigTimes) / Median(smallTimes));
  fs::remove_all(root);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
