// A batch of 1000 list entries (three clips over and over) against probing the same entries
// alone, in parallel as the batch does: the batch's own work (scripts, job list, files) should
// add less than a tenth. BM_BatchOwnWork runs the same batch on MediaInfo answers recorded
// beforehand, which leaves the batch's own work alone (a steadier figure on a busy machine than
// the difference). BM_BatchAgainstMediaInfoCli sets the batch beside one run of the mediainfo
// program over the same entries with the probe's ten fields: the batch should take at most 0.35
// of that program's time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch.h"
#include "engine/bench/bench_request.h"
#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/parallel_probe.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 1000;
const std::array<std::string_view, 3> kClips = {"640x360.avi", "720x576-silent.avi", "320x240-6ch.avi"};

BatchRequest MakeRequest(const fs::path& root) {
  std::vector<std::string> sources;
  for (int i = 0; i < kEntries; ++i)
    sources.push_back(std::string(ORVANE_CLIPS_DIR) + "/" + std::string(kClips[i % kClips.size()]));
  BatchRequest request = BenchBatchRequest(root, std::move(sources));
  request.VirtualDubExe = "/bin/true";  // starting a program once per batch is not what is measured
  return request;
}

// Answers of the real library, asked once per file and template, then given from memory;
// safe to open from several threads.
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
      std::lock_guard<std::mutex> lock(owner_.mutex_);
      auto found = owner_.answers_.find(key);
      if (found == owner_.answers_.end())
        found = owner_.answers_.emplace(key, RealMediaInfo().Open(path_)->Inform(tmpl)).first;
      return found->second;
    }

   private:
    RecordedMediaInfo& owner_;
    std::string path_;
  };

  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> answers_;
};

fs::path Root() { return fs::temp_directory_path() / "orvane-batch-bench"; }

// The entries probed as the batch probes them, and nothing else.
void ProbeEntries(MediaInfoLibrary& mi, const BatchRequest& request) {
  std::vector<TFileInfo> probed(request.Sources.size());
  ParallelProbe probes(mi, probed.size(), [&](MediaInfoLibrary& object, size_t i) {
    probed[i] = GetTFileInfo(object, request.Sources[i], request.Settings, request.EmptyFileInfo);
  });
  for (size_t i = 0; i < probed.size(); ++i) probes.WaitFor(i);
  benchmark::DoNotOptimize(probed);
}

void BM_ProbeEntries(benchmark::State& state) {
  const BatchRequest request = MakeRequest(Root());
  for (auto _ : state) ProbeEntries(RealMediaInfo(), request);
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.counters["threads"] = ProbeThreadCount();
}
BENCHMARK(BM_ProbeEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

// The batch folder that a run left, removed.
void RemoveBatchFolder(const BatchOutcome& outcome) {
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(outcome.BatchFolder), ignored);
}

void RunBatches(benchmark::State& state, MediaInfoLibrary& mi) {
  const BatchRequest request = MakeRequest(Root());
  for (auto _ : state) {
    BatchOutcome outcome = RunBatch(mi, request, [](int, int) {});
    state.PauseTiming();
    RemoveBatchFolder(outcome);
    state.ResumeTiming();
    if (!outcome.Jobs.VirtualDub.Started()) state.SkipWithError(outcome.Message.c_str());
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

using Clock = std::chrono::steady_clock;

// Both in turn within each iteration, so that a busy machine slows both alike; the counter is
// the batch's time over the other's.
template <typename Other>
void BatchAgainst(benchmark::State& state, const char* counter, Other other) {
  const BatchRequest request = MakeRequest(Root());
  Clock::duration batch{}, against{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (!other(request)) {
      state.SkipWithError("the yardstick failed");
      break;
    }
    auto t1 = Clock::now();
    BatchOutcome outcome = RunBatch(RealMediaInfo(), request, [](int, int) {});
    auto t2 = Clock::now();
    RemoveBatchFolder(outcome);
    if (!outcome.Jobs.VirtualDub.Started()) {
      state.SkipWithError(outcome.Message.c_str());
      break;
    }
    against += t1 - t0;
    batch += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  state.counters[counter] = static_cast<double>(batch.count()) / against.count();
  state.counters["threads"] = ProbeThreadCount();
}

void BM_BatchOverProbes(benchmark::State& state) {
  BatchAgainst(state, "batch_over_probes", [](const BatchRequest& request) {
    ProbeEntries(RealMediaInfo(), request);
    return true;
  });
}
BENCHMARK(BM_BatchOverProbes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The mediainfo program over all entries in one process, with the probe's ten fields.
bool RunMediaInfoCli(const BatchRequest& request) {
  static const fs::path templateFile = [] {
    fs::path path = Root() / "ten-fields.txt";
    std::ofstream(path) << "General;%FileSize%|%Format%|%PlayTime%\n"
                           "Video;%BitRate%|%Width%|%Height%|%FrameRate%|%PlayTime%|%FrameCount%\n"
                           "Audio;%Channel(s)%\n";
    return path;
  }();
  std::vector<std::string> args = {"mediainfo", "--Inform=file://" + templateFile.string()};
  args.insert(args.end(), request.Sources.begin(), request.Sources.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int failed = posix_spawnp(&pid, "mediainfo", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return failed == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_BatchAgainstMediaInfoCli(benchmark::State& state) {
  BatchAgainst(state, "batch_over_cli", RunMediaInfoCli);
}
BENCHMARK(BM_BatchAgainstMediaInfoCli)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
