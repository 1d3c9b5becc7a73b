/*
 * Hands out list entries to worker threads through the counter next_, each thread probing with its
 * own object. Work marks an entry done and keeps its error under mutex_; WaitFor and Done read
 * both through Finished, so a probe's error surfaces in the caller's thread.
 */
#include "engine/parallel_probe.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/processors.h"

namespace orvane {

unsigned ProbeThreadCount() {
  // Set for measuring; a value that is no whole number from 1 to 64 is ignored.
  if (const char* set = std::getenv("ORVANE_PROBE_THREADS")) {
    unsigned n = 0;
    const char* end = set + std::strlen(set);
    // "8x", "-1" and " 8" fail here; "0" and "65" fail the range, and the processor count decides.
    const auto [stop, error] = std::from_chars(set, end, n);
    if (error == std::errc() && stop == end && n >= 1 && n <= 64) return n;
  }
  return std::clamp(platform::UsableProcessorCount(), 1u, 8u);
}

ParallelProbe::ParallelProbe(MediaInfoLibrary& mi, std::size_t count, ProbeOne probeOne,
                             std::function<void()> onDone)
    : probeOne_(std::move(probeOne)), onDone_(std::move(onDone)), count_(count), done_(count), errors_(count) {
  const std::size_t threads = std::min<std::size_t>(ProbeThreadCount(), count);
  try {
    // A lone probe waits for no other: it stays in this process.
    for (std::size_t t = 0; t < threads; ++t) objects_.push_back(threads > 1 ? mi.ObjectInWorker() : mi.OneObject());
    // Started only once objects_ is complete: each thread holds a reference to its element, which
    // a growing vector would move.
    for (const auto& object : objects_) threads_.emplace_back([this, &object] { Work(*object); });
  } catch (...) {
    Stop();
    throw;
  }
}

ParallelProbe::~ParallelProbe() { Stop(); }

void ParallelProbe::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Makes Work return at its next turn, so the joins wait only for probes already begun.
    next_ = count_;
  }
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

void ParallelProbe::Work(MediaInfoLibrary& object) {
  for (;;) {
    std::size_t index;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (next_ >= count_) return;
      index = next_++;
    }
    std::exception_ptr error;
    try {
      probeOne_(object, index);
    } catch (...) {
      error = std::current_exception();
    }
    {
      // The lock also guards what the probe stored: a caller who sees the entry done sees its
      // results. Neighbouring entries of done_ share bytes, so even separate ones need it.
      std::lock_guard<std::mutex> lock(mutex_);
      done_[index] = true;
      errors_[index] = error;
    }
    entryDone_.notify_all();
    // Called without the lock and after the entry is marked, so Done may be called from within it.
    if (onDone_) onDone_();
  }
}

bool ParallelProbe::Finished(std::size_t index) {
  if (!done_.at(index)) return false;
  if (errors_[index]) std::rethrow_exception(errors_[index]);
  return true;
}

void ParallelProbe::WaitFor(std::size_t index) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Finished may throw out of the wait; the lock is held then and released on the way out.
  entryDone_.wait(lock, [&] { return Finished(index); });
}

bool ParallelProbe::Done(std::size_t index) {
  std::lock_guard<std::mutex> lock(mutex_);
  return Finished(index);
}

}  // namespace orvane
