// Probing files against only opening and closing them through the same library: the probe's
// own share (its inform call and the arithmetic) should stay within a tenth of the bare open.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/presets.h"
#include "engine/probe.h"

namespace orvane {
namespace {

const std::array<std::string_view, 3> kClips = {"640x360.avi", "720x576-silent.avi", "320x240-6ch.avi"};

std::string Clip(std::string_view name) { return std::string(ORVANE_CLIPS_DIR) + "/" + std::string(name); }

void OpenAndCloseAll(MediaInfoLibrary& mi) {
  for (std::string_view name : kClips) benchmark::DoNotOptimize(mi.Open(Clip(name)));
}

void ProbeAll(MediaInfoLibrary& mi) {
  static const ConversionSettings settings = [] {
    ConversionSettings s;
    s.cbAudioQuality = 5;
    s.cbChannels = 0;
    SetTargetSize(s, 320, 240);
    return s;
  }();
  static const TFileInfo empty = MakeEmptyFileInfo();
  for (std::string_view name : kClips) benchmark::DoNotOptimize(GetTFileInfo(mi, Clip(name), settings, empty));
}

void BM_OpenAndClose(benchmark::State& state) {
  MediaInfoLibrary& mi = RealMediaInfo();
  for (auto _ : state) OpenAndCloseAll(mi);
  state.SetItemsProcessed(state.iterations() * kClips.size());
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMillisecond);

void BM_Probe(benchmark::State& state) {
  MediaInfoLibrary& mi = RealMediaInfo();
  for (auto _ : state) ProbeAll(mi);
  state.SetItemsProcessed(state.iterations() * kClips.size());
}
BENCHMARK(BM_Probe)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so a busy machine slows both alike; "overhead_pct" is the
// probe's time over the bare open's, less 100.
void BM_ProbeOverOpen(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  MediaInfoLibrary& mi = RealMediaInfo();
  Clock::duration open{}, probe{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    OpenAndCloseAll(mi);
    auto t1 = Clock::now();
    ProbeAll(mi);
    auto t2 = Clock::now();
    open += t1 - t0;
    probe += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  state.counters["overhead_pct"] = 100.0 * (static_cast<double>(probe.count()) / open.count() - 1.0);
}
BENCHMARK(BM_ProbeOverOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
