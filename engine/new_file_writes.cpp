/*
 * Runs four threads over one queue, with all shared state under mutex_ and one condition variable
 * for both the threads and those who wait for them. Write numbers each file, Work writes it
 * outside the lock and counts it as finished, and WaitForAll returns once the finished count
 * reaches the given one.
 */
#include "engine/new_file_writes.h"

#include <filesystem>
#include <system_error>

#include "engine/files.h"
#include "engine/text.h"

namespace orvane {
namespace {

// Measured under Wine: new names in one folder come little quicker with more at once.
constexpr int kThreads = 4;

}  // namespace

NewFileWrites::NewFileWrites() {
  try {
    for (int t = 0; t < kThreads; ++t) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    // The destructor does not run after a throwing constructor, and destroying a thread that is
    // still joinable ends the program.
    Stop();
    throw;
  }
}

NewFileWrites::~NewFileWrites() {
  // The returned lock is dropped at the end of this statement; kept longer, it would block Stop on
  // the same mutex.
  WaitForAll();
  Stop();
}

void NewFileWrites::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void NewFileWrites::Write(std::string pathUtf8, std::string bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back({given_++, std::move(pathUtf8), std::move(bytes)});
  }
  // Waking only one could pick a caller in WaitForAll and leave the file lying.
  changed_.notify_all();
}

bool NewFileWrites::Failed() {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_ != nullptr;
}

void NewFileWrites::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return ending_ || !queued_.empty(); });
    if (queued_.empty()) return;
    File file = std::move(queued_.front());
    queued_.pop_front();
    // After a failure the rest are taken but not written, and still counted, or WaitForAll would
    // never return.
    if (!failure_) {
      lock.unlock();
      std::exception_ptr error;
      try {
        WriteNewFile(file.Path, file.Bytes);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      if (!error) {
        written_.emplace_back(file.Index, std::move(file.Path));
      } else if (!failure_ || file.Index < failedIndex_) {
        failure_ = error;
        failedIndex_ = file.Index;
      }
    }
    ++finished_;
    changed_.notify_all();
  }
}

std::unique_lock<std::mutex> NewFileWrites::WaitForAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [&] { return finished_ == given_; });
  if (failure_) {
    // Written after the one that failed: gone, as if their turn had never come.
    std::error_code ignored;
    for (const auto& [index, path] : written_)
      if (index > failedIndex_) std::filesystem::remove(PathFromUtf8(path), ignored);
    std::erase_if(written_, [&](const auto& file) { return file.first > failedIndex_; });
  }
  return lock;
}

void NewFileWrites::Finish() {
  const auto lock = WaitForAll();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace orvane
