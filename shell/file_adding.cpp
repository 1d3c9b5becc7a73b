#include "shell/file_adding.h"

#include <utility>

#include "engine/files.h"
#include "engine/folder_videos.h"
#include "engine/mediainfo.h"
#include "engine/probe.h"
#include "engine/probe_worker.h"

namespace orvane {
namespace {

// A timer rather than messages from the workers: a posted message comes before input and
// painting, and probes finishing one after another would keep the window from both.
constexpr UINT_PTR kLookTimer = 1;
constexpr UINT kLookEveryMs = 15;
constexpr wchar_t kClassName[] = L"OrvaneFileAdding";

}  // namespace

FileAdding::FileAdding(Request request, const ConversionSettings& settings, const TFileInfo& emptyFileInfo,
                       std::function<void()> onReady)
    : request_(std::move(request)), settings_(settings), empty_(emptyFileInfo), onReady_(std::move(onReady)) {
  RealMediaInfo();  // before anything that would need undoing
  static const ATOM windowClass = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &FileAdding::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc);
  }();
  (void)windowClass;
  window_ = CreateWindowW(kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  opening_ = std::thread([this] {
    try {
      const NamedSources named = WithFoldersOpened(request_.Paths, [this] { return stop_.load(); });
      for (const NamedSource& source : named.Sources)
        if (!source.InFolder || !request_.Listed.contains(SameFileKey(source.Path)))
          files_.push_back({source.Path, static_cast<int>(files_.size()) + 1});
      nonVideos_ = named.NonVideos;
      StartProbes();  // here, not at the window's next look: the probes lose no time
    } catch (...) {
      openingError_ = std::current_exception();  // ends the adding, as a probe's would
    }
    opened_ = true;  // what this thread set is the window's to read from now on
  });
  SetTimer(window_, kLookTimer, kLookEveryMs, nullptr);
}

void FileAdding::StartProbes() {
  checked_.resize(files_.size());
  probes_ = std::make_unique<ParallelProbe>(
      RealMediaInfo(), files_.size(),
      [this](MediaInfoLibrary& object, std::size_t i) {
        const std::string& path = files_[i].Path;
        Checked& c = checked_[i];
        c.Entry = files_[i];
        if (FolderExists(path)) {
          c.Kind = Verdict::Folder;
        } else {
          c.Kind = Verdict::Probed;
          c.Info = GetTFileInfo(object, path, settings_, empty_);
        }
      });
}

FileAdding::~FileAdding() {
  stop_ = true;
  if (opening_.joinable()) opening_.join();
  probes_.reset();  // no worker touches the verdicts after this
  DestroyWindow(window_);
}

std::optional<FileAdding::Checked> FileAdding::Next() {
  if (!opened_) return std::nullopt;
  if (openingError_) std::rethrow_exception(std::exchange(openingError_, nullptr));
  if (AllTaken()) return std::nullopt;
  try {
    if (!probes_->Done(next_)) return std::nullopt;
  } catch (const ProbeWorkerLost&) {
    Checked lost{files_[next_], Verdict::Lost, {}, std::current_exception()};
    ++next_;
    return lost;
  } catch (...) {
    Checked failed{files_[next_], Verdict::Failed, {}, std::current_exception()};
    ++next_;
    return failed;
  }
  return std::move(checked_[next_++]);
}

LRESULT CALLBACK FileAdding::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_TIMER || wp != kLookTimer) return DefWindowProcW(hwnd, msg, wp, lp);
  auto* adding = reinterpret_cast<FileAdding*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (adding) adding->onReady_();  // may end the adding: nothing of it is touched after
  return 0;
}

}  // namespace orvane
