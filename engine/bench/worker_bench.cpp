// orvane-cli (the one beside this program) running a batch of 1000 sources in mixed formats on 8
// probe workers against the same on 1 (ORVANE_PROBE_THREADS), in turn in every round: 8 over 1 is
// at most 0.4. A plain program, so that it builds for Windows too, where the figure matters
// (scripts/wine-run build/win32/bin/worker_bench.exe). Prints each round, the medians and the
// ratios' median, lowest and highest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bench/bench_corpus.h"
#include "engine/text.h"
#include "platform/piped_process.h"
#include "platform/program_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSources = 1000;
constexpr int kRounds = 7;

void SetProbeThreads(const char* count) {
#ifdef _WIN32
  SetEnvironmentVariableW(L"ORVANE_PROBE_THREADS", Utf8ToWide(count).c_str());
#else
  setenv("ORVANE_PROBE_THREADS", count, 1);
#endif
}

// One batch through orvane-cli, timed to the end of its output; false when it failed.
bool RunCli(const std::string& cli, const std::string& parameters, const char* threads, double& seconds) {
  SetProbeThreads(threads);
  const auto start = Clock::now();
  auto process = platform::PipedProcess::Start(cli, parameters);
  if (!process) return false;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = process->ReadSome(buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  process.reset();
  seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // It prints the batch folder it made: removed for the next round.
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  if (output.empty()) return false;
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(output), ignored);
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run() {
  const fs::path root = fs::temp_directory_path() / "orvane-worker-bench";
  fs::create_directories(root / "app" / "VirtualDub");
  fs::create_directories(root / "app" / "vcf");
  fs::create_directories(root / "out");
  std::ofstream(root / "app" / "VirtualDub" / "VirtualDub.exe") << "only looked for";
  std::ofstream(root / "app" / "vcf" / "bench.vcf", std::ios::binary)
      << "VirtualDub.video.SetCompression(0x78766964,0,10000,0);\r\n"
         "VirtualDub.video.SetCompData(1816,\"AAAAALQAAAABAAAA\");\r\n";
  DistinctNames(root / "sources", kSources);
  // Names relative to the sources' folder keep the command line within what Windows allows.
  fs::current_path(root / "sources");
  std::string parameters = "batch --no-start --app-dir ..\\app --vcf bench.vcf --out ..\\out";
#ifndef _WIN32
  parameters = "batch --no-start --app-dir ../app --vcf bench.vcf --out ../out";
#endif
  for (int i = 0; i < kSources; ++i)
    parameters.append(" ").append(Numbered(i)).append(".").append(kMixExtensions[i % kMixExtensions.size()]);
  const std::string cli = platform::ProgramDirectory() + "orvane-cli" +
#ifdef _WIN32
                          ".exe";
#else
                          "";
#endif

  double eight = 0, one = 0;
  if (!RunCli(cli, parameters, "8", eight) || !RunCli(cli, parameters, "1", one)) {  // files read once untimed
    std::printf("orvane-cli failed: %s\n", cli.c_str());
    return 1;
  }
  std::vector<double> eights, ones, ratios;
  for (int round = 1; round <= kRounds; ++round) {
    if (!RunCli(cli, parameters, "8", eight) || !RunCli(cli, parameters, "1", one)) {
      std::printf("orvane-cli failed in round %d\n", round);
      return 1;
    }
    eights.push_back(eight);
    ones.push_back(one);
    ratios.push_back(eight / one);
    std::printf("round %d: 8 workers %.0f ms, 1 worker %.0f ms, 8 over 1 %.3f\n", round, eight * 1000, one * 1000,
                ratios.back());
  }
  std::printf("median: 8 workers %.0f ms, 1 worker %.0f ms; 8 over 1 %.3f (lowest %.3f, highest %.3f)\n",
              Median(eights) * 1000, Median(ones) * 1000, Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
  fs::current_path(root.parent_path());
  fs::remove_all(root);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
