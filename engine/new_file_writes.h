#pragma once
// A batch's scripts written on a few threads of their own while the batch goes on: under Wine each
// new name costs a search of the growing folder, and one thread writing a thousand scripts took
// longer than eight workers took to probe their sources. Files are taken in the order given; once
// one fails, none after it is begun and those already written after it are removed, so that what
// is left is what writing them one by one would have left.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

class NewFileWrites {
 public:
  NewFileWrites();
  // Waits for the writes given, as Finish does, without the error.
  ~NewFileWrites();
  NewFileWrites(const NewFileWrites&) = delete;
  NewFileWrites& operator=(const NewFileWrites&) = delete;

  // Writes the bytes as a new file (WriteNewFile) after those given before.
  void Write(std::string pathUtf8, std::string bytes);
  // Whether a write has failed so far.
  bool Failed();
  // Waits until every file given is written; rethrows the error of the first that failed.
  void Finish();

 private:
  struct File {
    std::size_t Index;
    std::string Path, Bytes;
  };
  void Work();
  void Stop();
  std::unique_lock<std::mutex> WaitForAll();  // and removes what a failure left after it

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<File> queued_;
  std::size_t given_ = 0, finished_ = 0;
  bool ending_ = false;
  std::size_t failedIndex_ = 0;  // of the first failure, when failure_ is set
  std::exception_ptr failure_;
  std::vector<std::pair<std::size_t, std::string>> written_;  // index and path
  std::vector<std::thread> threads_;
};

}  // namespace orvane
