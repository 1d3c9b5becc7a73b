// orvane-cli (the one beside this program) running a batch of 1000 sources in mixed formats on 8
// probe workers against the same on 1 (ORVANE_PROBE_THREADS), in turn in every round: 8 over 1 is
// at most 0.4. Then the same sources probed alone, in this program, on 8 workers against 1: what
// the workers change without the batch's own work. A plain program, so that it builds for Windows
// too, where the figures matter (scripts/wine-run build/win32/bin/worker_bench.exe). Prints each
// round, the medians and the ratios' median, lowest and highest.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/bench/bench_corpus.h"
#include "engine/bench/paired_rounds.h"
#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/parallel_probe.h"
#include "engine/presets.h"
#include "engine/probe.h"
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
constexpr int kRounds = 11;

// For this program and the programs it starts.
void SetProbeThreads(const char* count) {
#ifdef _WIN32
  _putenv_s("ORVANE_PROBE_THREADS", count);
  SetEnvironmentVariableW(L"ORVANE_PROBE_THREADS", Utf8ToWide(count).c_str());
#else
  setenv("ORVANE_PROBE_THREADS", count, 1);
#endif
}

// One batch through orvane-cli, timed to the end of its output; nothing when it failed.
std::optional<double> RunCli(const std::string& cli, const std::string& parameters) {
  const auto start = Clock::now();
  auto process = platform::PipedProcess::Start(cli, parameters);
  if (!process) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = process->ReadSome(buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  process.reset();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // It prints the batch folder it made: removed for the next round.
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  if (output.empty()) return std::nullopt;
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(output), ignored);
  return seconds;
}

std::optional<double> ProbeAlone(const std::vector<std::string>& sources) {
  static const ConversionSettings settings = [] {
    ConversionSettings s;
    SetTargetSize(s, 320, 240);
    return s;
  }();
  return Seconds([&] {
    std::vector<TFileInfo> probed(sources.size());
    {
      ParallelProbe probes(RealMediaInfo(), sources.size(), [&](MediaInfoLibrary& object, size_t i) {
        probed[i] = GetTFileInfo(object, sources[i], settings, MakeEmptyFileInfo());
      });
      for (size_t i = 0; i < sources.size(); ++i) probes.WaitFor(i);
    }
    return std::all_of(probed.begin(), probed.end(), [](const TFileInfo& info) { return info.Valid; });
  });
}

// `run` on 8 probe threads against 1, after one of each untimed.
bool EightAgainstOne(const char* what, const TimedRun& run) {
  const TimedRun on[] = {[&] { SetProbeThreads("8"); return run(); }, [&] { SetProbeThreads("1"); return run(); }};
  PairedRounds rounds;
  if (!on[0]() || !on[1]()) {  // the files read once
    std::printf("%s failed\n", what);
    return false;
  }
  while (rounds.Count() < kRounds) {
    if (!rounds.Run(on[0], on[1])) {
      std::printf("%s failed in round %d\n", what, rounds.Count() + 1);
      return false;
    }
    std::printf("%s, round %d: 8 workers %.0f ms, 1 worker %.0f ms, 8 over 1 %.3f\n", what, rounds.Count(),
                rounds.LastMeasured() * 1000, rounds.LastYardstick() * 1000, rounds.LastRatio());
  }
  std::printf("%s, median: 8 workers %.0f ms, 1 worker %.0f ms; 8 over 1 %s\n", what, rounds.MedianMeasured() * 1000,
              rounds.MedianYardstick() * 1000, rounds.Ratio().c_str());
  return true;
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
  const std::vector<std::string> sources = DistinctNames(root / "sources", kSources);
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

  const bool ran = EightAgainstOne("orvane-cli batch", [&] { return RunCli(cli, parameters); }) &&
                   EightAgainstOne("probes alone", [&] { return ProbeAlone(sources); });
  fs::current_path(root.parent_path());
  fs::remove_all(root);
  return ran ? 0 : 1;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
