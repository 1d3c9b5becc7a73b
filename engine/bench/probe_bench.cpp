// Probing files against only opening and closing them through the same library: the probe's
// own share (its inform call and the arithmetic) should stay within a tenth of the bare open.
#include <benchmark/benchmark.h>

#include <array>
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

void BM_OpenAndClose(benchmark::State& state) {
  MediaInfoLibrary& mi = RealMediaInfo();
  for (auto _ : state)
    for (std::string_view name : kClips) benchmark::DoNotOptimize(mi.Open(Clip(name)));
  state.SetItemsProcessed(state.iterations() * kClips.size());
}
BENCHMARK(BM_OpenAndClose)->Unit(benchmark::kMillisecond);

void BM_Probe(benchmark::State& state) {
  MediaInfoLibrary& mi = RealMediaInfo();
  ConversionSettings settings;
  settings.cbAudioQuality = 5;
  settings.cbChannels = 0;
  SetTargetSize(settings, 320, 240);
  const TFileInfo empty = MakeEmptyFileInfo();
  for (auto _ : state)
    for (std::string_view name : kClips) benchmark::DoNotOptimize(GetTFileInfo(mi, Clip(name), settings, empty));
  state.SetItemsProcessed(state.iterations() * kClips.size());
}
BENCHMARK(BM_Probe)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
