#pragma once
// Files being added to the batch list without holding up the window: folders among them are
// opened into their videos on a thread of their own, then each file is checked and probed on a
// worker thread, several at once, and the window takes the verdicts in the order of the files, as
// they come in.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/file_info.h"
#include "engine/parallel_probe.h"
#include "engine/settings.h"
#include "shell/ui/win.h"

namespace orvane {

class FileAdding {
 public:
  struct File {
    std::string Path;
    int Position;  // k of "k / n"
  };
  // Folders named bring in their videos, but none whose key (SameFileKey) is among `listed`.
  struct Request {
    std::vector<std::string> Paths;
    std::unordered_set<std::string> Listed;
  };
  enum class Verdict {
    Folder,   // skipped without a word
    Probed,   // Info is its probe (valid or not)
    Failed,   // Error is what its probe ended with
    Lost,     // Error says how its probe's worker was lost or was late: that file's failure alone
  };
  struct Checked {
    File Entry;
    Verdict Kind;
    TFileInfo Info;
    std::exception_ptr Error{};
  };

  // Starts on the files. `onReady` runs on this (the window's) thread every few milliseconds while
  // the adding lasts, each time only once the window has handled its input and painting: taking
  // verdicts never holds up a key or a paint, however fast they come.
  FileAdding(Request request, const ConversionSettings& settings, const TFileInfo& emptyFileInfo,
             std::function<void()> onReady);
  // Files not yet begun are left, and so is the rest of the folders; waits for the probes under way.
  ~FileAdding();
  FileAdding(const FileAdding&) = delete;
  FileAdding& operator=(const FileAdding&) = delete;

  // The next file in order once its verdict is in; nothing while it is not, or when all were
  // taken.
  std::optional<Checked> Next();
  bool AllTaken() const { return opened_ && probes_ && next_ == files_.size(); }
  // Known once Next() gave a file: the files to take, and the files left out as not videos.
  int Count() const { return static_cast<int>(files_.size()); }
  int NonVideos() const { return nonVideos_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void StartProbes();  // on the thread that opened the folders

  Request request_;
  std::thread opening_;  // opens the folders into files_, then starts the probes
  std::atomic<bool> opened_{false}, stop_{false};
  std::exception_ptr openingError_;
  int nonVideos_ = 0;
  std::vector<File> files_;
  ConversionSettings settings_;
  TFileInfo empty_;
  std::function<void()> onReady_;
  std::vector<Checked> checked_;
  std::size_t next_ = 0;
  HWND window_ = nullptr;  // a message-only window of this thread, for the timer
  std::unique_ptr<ParallelProbe> probes_;
};

}  // namespace orvane
