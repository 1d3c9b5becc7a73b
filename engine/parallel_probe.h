#pragma once
// Probing the entries of a list on worker threads, each thread with a MediaInfo object of its own
// (in a worker process of its own when several run), while the caller takes the results in list
// order. Several probes at once make a long list quick, be it on the processors or on the disk.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/mediainfo.h"

namespace orvane {

// How many probes run at once: one per processor this process may use, at most 8; the environment
// variable ORVANE_PROBE_THREADS sets another number (1 to 64).
unsigned ProbeThreadCount();

class ParallelProbe {
 public:
  // Probes entry `index` through `object` and keeps what it found where the caller looks for it
  // (storage that outlives this ParallelProbe); runs on a worker thread, any entry at any time.
  using ProbeOne = std::function<void(MediaInfoLibrary& object, std::size_t index)>;

  // Starts probing entries 0 to count - 1. `onDone`, when given, is called on the worker thread
  // after each entry (a window posts itself a message there).
  ParallelProbe(MediaInfoLibrary& mi, std::size_t count, ProbeOne probeOne, std::function<void()> onDone = {});
  // Entries not yet begun are left alone; waits for the probes under way.
  ~ParallelProbe();
  ParallelProbe(const ParallelProbe&) = delete;
  ParallelProbe& operator=(const ParallelProbe&) = delete;

  // Waits until entry `index` is done; rethrows the error its probe ended with.
  void WaitFor(std::size_t index);
  // Whether entry `index` is done, without waiting; rethrows its probe's error when it is.
  bool Done(std::size_t index);

 private:
  void Work(MediaInfoLibrary& object);
  void Stop();
  bool Finished(std::size_t index);  // with mutex_ held; rethrows

  ProbeOne probeOne_;
  std::function<void()> onDone_;
  std::mutex mutex_;
  std::condition_variable entryDone_;
  std::size_t next_ = 0;  // the next entry to begin; entries from count on are never begun
  std::size_t count_;
  std::vector<bool> done_;
  std::vector<std::exception_ptr> errors_;
  std::vector<std::unique_ptr<MediaInfoLibrary>> objects_;
  std::vector<std::thread> threads_;
};

}  // namespace orvane
