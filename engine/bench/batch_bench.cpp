// A batch of 1000 sources in mixed formats set beside what it should be measured against. Each
// pair runs in turn in every round, which first alternating, so that a busy machine slows both
// alike; a pair's counters are the median of the rounds' ratios (batch time over the other's),
// their lowest and highest, and the median times.
//   BM_BatchOverProbes          distinct names: the batch against probing the same sources alone,
//                               on the same threads and workers; its own work should add less
//                               than a tenth (< 1.10)
//   BM_BatchOverProbesOneName   the same for 1000 sources of one name in folders of their own,
//                               whose outputs all take " (n)" names
//   BM_BatchOverMediaInfoProcs  against as many mediainfo processes as the batch has probe
//                               threads, started at once, each over its share of the sources (as
//                               xargs -P 8 would run them), with the probe's fields: at most 1.0
//   BM_BatchOverOneMediaInfo    against one mediainfo process over all sources: at most 0.2
//   BM_BatchOwnWork             the batch on MediaInfo answers recorded beforehand: its own work
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch.h"
#include "engine/bench/bench_corpus.h"
#include "engine/bench/bench_request.h"
#include "engine/bench/paired_rounds.h"
#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/parallel_probe.h"
#include "engine/probe.h"
#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

constexpr int kSources = 1000;
constexpr int kRounds = 11;

fs::path Root() { return fs::temp_directory_path() / "orvane-batch-bench"; }

BatchRequest MakeRequest(std::vector<std::string> sources) {
  BatchRequest request = BenchBatchRequest(Root(), std::move(sources));
  request.VirtualDubExe = "/bin/true";  // starting a program once per batch is not what is measured
  return request;
}

const BatchRequest& DistinctRequest() {
  static const BatchRequest request = MakeRequest(DistinctNames(Root() / "distinct", kSources));
  return request;
}

const BatchRequest& OneNameRequest() {
  static const BatchRequest request = MakeRequest(OneName(Root() / "one-name", kSources));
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

// The sources probed as the batch probes them, and nothing else.
bool ProbeSources(const BatchRequest& request) {
  std::vector<TFileInfo> probed(request.Sources.size());
  ParallelProbe probes(RealMediaInfo(), probed.size(), [&](MediaInfoLibrary& object, size_t i) {
    probed[i] = GetTFileInfo(object, request.Sources[i], request.Settings, request.EmptyFileInfo);
  });
  for (size_t i = 0; i < probed.size(); ++i) probes.WaitFor(i);
  benchmark::DoNotOptimize(probed);
  return true;
}

// The batch's seconds, its folder removed afterwards.
std::optional<double> RunOneBatch(MediaInfoLibrary& mi, const BatchRequest& request) {
  BatchOutcome outcome;
  const std::optional<double> seconds = Seconds([&] {
    outcome = RunBatch(mi, request, [](int, int) {});
    return outcome.Jobs.VirtualDub.Started();
  });
  std::error_code ignored;
  fs::remove_all(PathFromUtf8(outcome.BatchFolder), ignored);
  return seconds;
}

void BatchAgainst(benchmark::State& state, const BatchRequest& request,
                  const std::function<bool(const BatchRequest&)>& other) {
  PairedRounds rounds;
  for (auto _ : state) {
    if (!rounds.Run([&] { return RunOneBatch(RealMediaInfo(), request); },
                    [&] { return Seconds([&] { return other(request); }); })) {
      state.SkipWithError("the batch or its yardstick failed");
      return;
    }
    state.SetIterationTime(rounds.LastMeasured() + rounds.LastYardstick());
  }
  state.counters["ratio"] = rounds.MedianRatio();
  state.counters["ratio_min"] = rounds.LowestRatio();
  state.counters["ratio_max"] = rounds.HighestRatio();
  state.counters["batch_ms"] = rounds.MedianMeasured() * 1000;
  state.counters["other_ms"] = rounds.MedianYardstick() * 1000;
  state.counters["threads"] = ProbeThreadCount();
}

// The mediainfo program over the sources in `processes` processes at once, each over its share,
// with the probe's fields.
bool RunMediaInfoProcesses(const BatchRequest& request, size_t processes) {
  static const fs::path templateFile = [] {
    fs::path path = Root() / "probe-fields.txt";
    std::ofstream(path) << "General;%FileSize%|%Format%|%PlayTime%\n"
                           "Video;%BitRate%|%Width%|%Height%|%PixelAspectRatio%|%FrameRate%|%PlayTime%|%FrameCount%\n"
                           "Audio;%Channel(s)%\n";
    return path;
  }();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<pid_t> started;
  const size_t n = request.Sources.size();
  bool ok = true;
  for (size_t p = 0; p < processes; ++p) {
    std::vector<std::string> args = {"mediainfo", "--Inform=file://" + templateFile.string()};
    args.insert(args.end(), request.Sources.begin() + n * p / processes, request.Sources.begin() + n * (p + 1) / processes);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "mediainfo", &actions, nullptr, argv.data(), environ) == 0)
      started.push_back(pid);
    else
      ok = false;
  }
  posix_spawn_file_actions_destroy(&actions);
  for (pid_t pid : started) {
    int status = 0;
    ok = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
  }
  return ok;
}

void BM_BatchOverProbes(benchmark::State& state) { BatchAgainst(state, DistinctRequest(), ProbeSources); }
BENCHMARK(BM_BatchOverProbes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void BM_BatchOverProbesOneName(benchmark::State& state) { BatchAgainst(state, OneNameRequest(), ProbeSources); }
BENCHMARK(BM_BatchOverProbesOneName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void BM_BatchOverMediaInfoProcs(benchmark::State& state) {
  BatchAgainst(state, DistinctRequest(),
               [](const BatchRequest& request) { return RunMediaInfoProcesses(request, ProbeThreadCount()); });
}
BENCHMARK(BM_BatchOverMediaInfoProcs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void BM_BatchOverOneMediaInfo(benchmark::State& state) {
  BatchAgainst(state, DistinctRequest(), [](const BatchRequest& request) { return RunMediaInfoProcesses(request, 1); });
}
BENCHMARK(BM_BatchOverOneMediaInfo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kRounds);

void BM_BatchOwnWork(benchmark::State& state) {
  RecordedMediaInfo recorded;
  const BatchRequest& request = DistinctRequest();
  for (const std::string& source : request.Sources)
    GetTFileInfo(recorded, source, request.Settings, request.EmptyFileInfo);
  for (auto _ : state)
    if (!RunOneBatch(recorded, request)) state.SkipWithError("the batch failed");
  state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_BatchOwnWork)->Unit(benchmark::kMillisecond)->Iterations(kRounds);

}  // namespace
}  // namespace orvane

BENCHMARK_MAIN();
