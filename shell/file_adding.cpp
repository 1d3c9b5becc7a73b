#include "shell/file_adding.h"

#include "engine/files.h"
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

FileAdding::FileAdding(std::vector<File> files, const ConversionSettings& settings, const TFileInfo& emptyFileInfo,
                       std::function<void()> onReady)
    : files_(std::move(files)), settings_(settings), empty_(emptyFileInfo), onReady_(std::move(onReady)),
      checked_(files_.size()) {
  MediaInfoLibrary& mi = RealMediaInfo();  // before anything that would need undoing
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
  probes_ = std::make_unique<ParallelProbe>(
      mi, files_.size(),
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
  SetTimer(window_, kLookTimer, kLookEveryMs, nullptr);
}

FileAdding::~FileAdding() {
  probes_.reset();  // no worker touches the verdicts after this
  DestroyWindow(window_);
}

std::optional<FileAdding::Checked> FileAdding::Next() {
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
