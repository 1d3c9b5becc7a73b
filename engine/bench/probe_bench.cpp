// The probe as a batch makes it, through one MediaInfo object that opens file after file (a probe
// thread's own, as in a worker), against only opening and closing the same files through such an
// object: what the probe adds to MediaInfo reading the file (its inform call and the arithmetic).
// The sources are the six mixed-format clips. A plain program, so that it builds for Windows too
// (scripts/wine-run build/win32/bin/probe_bench.exe). Prints each round and the ratios' median,
// lowest and highest.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bench/bench_corpus.h"
#include "engine/bench/paired_rounds.h"
#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/presets.h"
#include "engine/probe.h"

namespace orvane {
namespace {

constexpr int kRounds = 21;
constexpr int kPasses = 10;  // over the six clips a timing, a few tens of milliseconds

std::string Clip(std::string_view extension) { return std::string(ORVANE_CLIPS_DIR) + "/mix." + std::string(extension); }

std::optional<double> OpenAndClose(MediaInfoLibrary& object) {
  return Seconds([&] {
    for (int pass = 0; pass < kPasses; ++pass)
      for (std::string_view extension : kMixExtensions) object.Open(Clip(extension));
    return true;
  });
}

std::optional<double> Probe(MediaInfoLibrary& object) {
  static const ConversionSettings settings = [] {
    ConversionSettings s;
    s.cbAudioQuality = 5;
    s.cbChannels = 0;
    SetTargetSize(s, 320, 240);
    return s;
  }();
  static const TFileInfo empty = MakeEmptyFileInfo();
  return Seconds([&] {
    bool valid = true;
    for (int pass = 0; pass < kPasses; ++pass)
      for (std::string_view extension : kMixExtensions)
        valid = GetTFileInfo(object, Clip(extension), settings, empty).Valid && valid;
    return valid;
  });
}

int Run() {
  const std::unique_ptr<MediaInfoLibrary> object = RealMediaInfo().OneObject();
  if (!Probe(*object) || !OpenAndClose(*object)) {  // the library and the files read once
    std::printf("a clip did not probe as a valid source\n");
    return 1;
  }
  PairedRounds rounds;
  while (rounds.Count() < kRounds) {
    if (!rounds.Run([&] { return Probe(*object); }, [&] { return OpenAndClose(*object); })) return 1;
    std::printf("round %d: probe %.2f ms, open and close %.2f ms a clip, ratio %.3f\n", rounds.Count(),
                rounds.LastMeasured() * 1000 / (kPasses * kMixExtensions.size()),
                rounds.LastYardstick() * 1000 / (kPasses * kMixExtensions.size()), rounds.LastRatio());
  }
  std::printf("median: probe %.2f ms, open and close %.2f ms a clip; probe over open %s\n",
              rounds.MedianMeasured() * 1000 / (kPasses * kMixExtensions.size()),
              rounds.MedianYardstick() * 1000 / (kPasses * kMixExtensions.size()), rounds.Ratio().c_str());
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
