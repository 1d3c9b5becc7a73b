// A batch of 1000 list entries (three clips over and over) against probing the same entries
// alone: the batch's own work (scripts, job list, files) should add less than a tenth.
// BM_BatchOwnWork runs the same batch on MediaInfo answers recorded beforehand, which leaves
// the batch's own work alone (a steadier figure on a busy machine than the difference).
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch.h"
#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 1000;
const std::array<std::string_view, 3> kClips = {"640x360.avi", "720x576-silent.avi", "320x240-6ch.avi"};

BatchRequest MakeRequest(const fs::path& root) {
  BatchRequest request;
  fs::create_directories(root / "app" / "jobs");
  fs::create_directories(root / "out");
  request.AppDir = PathToUtf8(root / "app") + "/";
  request.VirtualDubExe = "/bin/true";  // starting a program once per batch is not what is measured
  for (int i = 0; i < kEntries; ++i)
    request.Sources.push_back(std::string(ORVANE_CLIPS_DIR) + "/" + std::string(kClips[i % kClips.size()]));
  ConversionSettings& s = request.Settings;
  s.edtDstDirectory = PathToUtf8(root / "out") + "/";
  s.cbVideoSize = 0;
  s.cbResize = 0;
  s.cbAudioQuality = 5;
  s.cbChannels = 0;
  SetTargetSize(s, 320, 240);
  request.CodecLines = {"VirtualDub.video.SetCompression(0x78766964,0,10000,0);",
                        "VirtualDub.video.SetCompData(1816,\"AAAAALQAAAABAAAA\");"};
  request.EmptyFileInfo = MakeEmptyFileInfo();
  return request;
}

// Answers of the real library, asked once per file and template, then given from memory.
class RecordedMediaInfo : public MediaInfoLibrary {
 public:
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    return std::make_unique<Session>(*this, std::string(pathUtf8));
  }

 private:
  class Session : public MediaInfoSession {
   public:
    Session(RecordedMediaInfo& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    std::string Inform(std::string_view tmpl) override {
      auto key = std::make_pair(path_, std::string(tmpl));
      auto found = owner_.answers_.find(key);
      if (found == owner_.answers_.end())
        found = owner_.answers_.emplace(key, RealMediaInfo().Open(path_)->Inform(tmpl)).first;
      return found->second;
    }

   private:
    RecordedMediaInfo& owner_;
    std::string path_;
  };

  std::map<std::pair<std::string, std::string>, std::string> answers_;
};

fs::path Root() { return fs::temp_directory_path() / "orvane-batch-bench"; }

void BM_ProbeEntries(benchmark::State& state) {
  MediaInfoLibrary& mi = RealMediaInfo();
  const BatchRequest request = MakeRequest(Root());
  for (auto _ : state)
    for (const std::string& source : request.Sources)
      benchmark::DoNotOptimize(GetTFileInfo(mi, source, request.Settings, request.EmptyFileInfo));
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ProbeEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

void RunBatches(benchmark::State& state, MediaInfoLibrary& mi) {
  const BatchRequest request = MakeRequest(Root());
  for (auto _ : state) {
    BatchOutcome outcome = RunBatch(mi, request, [](int, int) {});
    if (!outcome.Jobs.VirtualDub.Started()) state.SkipWithError(outcome.Message.c_str());
    state.PauseTiming();
    fs::remove_all(PathFromUtf8(outcome.BatchFolder));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_BatchRun(benchmark::State& state) { RunBatches(state, RealMediaInfo()); }
BENCHMARK(BM_BatchRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BatchOwnWork(benchmark::State& state) {
  RecordedMediaInfo recorded;
  const BatchRequest request = MakeRequest(Root());
  for (size_t i = 0; i < kClips.size(); ++i)
    GetTFileInfo(recorded, request.Sources[i], request.Settings, request.EmptyFileInfo);
  RunBatches(state, recorded);
}
BENCHMARK(BM_BatchOwnWork)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
