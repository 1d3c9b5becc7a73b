// Orvane.exe shows a big saved list: the window started on a Batch.lst of 2000 entries against
// `orvane-cli batch --no-start` over the same files, and on 10,000 entries against 2000, in turn in
// every round; then 2000 files chosen in the open dialog. The window is another process, polled
// for its row count; each poll is a message it has to answer, and the slowest answer is kept.
// Prints each round, the medians and the ratios' median, lowest and highest (scripts/list-bench).
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/bench/bench_corpus.h"
#include "engine/bench/paired_rounds.h"
#include "engine/saved_list.h"
#include "engine/text.h"
#include "platform/piped_process.h"
#include "platform/program_dir.h"
#include "shell/bench/bench_app.h"
#include "shell/logic/commands.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSmall = 2000;
constexpr int kBig = 10000;
constexpr int kRounds = 3;
constexpr DWORD kAnswerLimitMs = 60000;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct Shown {
  double Seconds = 0;       // from the start (or the dialog's OK) to the last row
  double SlowestAnswer = 0;  // of the window to a message, in seconds
  std::size_t MemoryBytes = 0;  // the window's committed bytes with all rows
  double DialogSeconds = 0;  // from the open dialog's OK to its end
};

struct Search {
  DWORD Process;
  const wchar_t* Class;
  HWND Found;
};

BOOL CALLBACK Look(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (owner != s->Process || wcscmp(name, s->Class) != 0 || !IsWindowVisible(hwnd)) return TRUE;
  s->Found = hwnd;
  return FALSE;
}

// A shown top-level window of this class of the process.
HWND WindowOf(DWORD process, const wchar_t* className) {
  Search search{process, className, nullptr};
  EnumWindows(&Look, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// A message sent to the window's thread, timed; false when it gave no answer in the limit.
bool Ask(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD_PTR& answer, double& slowest) {
  const auto sent = Clock::now();
  const bool answered = SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_NORMAL, kAnswerLimitMs, &answer) != 0;
  slowest = std::max(slowest, Seconds(sent));
  return answered;
}

// Polls the list until it has `rows` rows; the time counts from `since`.
bool WaitForRows(HWND list, int rows, Clock::time_point since, Shown& shown) {
  for (;;) {
    DWORD_PTR count = 0;
    if (!Ask(list, LVM_GETITEMCOUNT, 0, 0, count, shown.SlowestAnswer)) return false;
    if (static_cast<int>(count) >= rows) break;
    if (Seconds(since) > 1200) return false;
    Sleep(10);
  }
  shown.Seconds = Seconds(since);
  return true;
}

class Window {
 public:
  explicit Window(const fs::path& exe) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    started_ = Clock::now();
    if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        exe.parent_path().c_str(), &si, &pi_))
      return;
    while (!(form_ = WindowOf(pi_.dwProcessId, L"TFormMain")) && Seconds(started_) < 60) Sleep(5);
    if (form_) list_ = FindWindowExW(form_, nullptr, WC_LISTVIEWW, nullptr);
  }
  ~Window() {
    if (!pi_.hProcess) return;
    if (form_) PostMessageW(form_, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(pi_.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(pi_.hProcess, 1);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  bool Ready() const { return list_ != nullptr; }
  HWND Form() const { return form_; }
  HWND List() const { return list_; }
  Clock::time_point Started() const { return started_; }
  std::size_t Memory() const {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(pi_.hProcess, &counters, sizeof counters);
    return counters.PagefileUsage;
  }

 private:
  PROCESS_INFORMATION pi_{};
  HWND form_ = nullptr, list_ = nullptr;
  Clock::time_point started_;
};

struct Bench {
  fs::path Root, App, Sources;
  std::vector<std::string> Paths;  // kBig sources

  void Prepare() {
    Root = fs::temp_directory_path() / "orvane-list-bench";
    App = Root / "app";
    Sources = Root / "sources";
    fs::remove_all(Root);
    MakeBenchApp(App, Root / "out");
    const fs::path here = PathFromUtf8(platform::ProgramDirectory());
    for (const char* file : {"Orvane.exe", "orvane-cli.exe", "MediaInfo.dll"}) fs::copy_file(here / file, App / file);
    Paths = DistinctNames(Sources, kBig);
  }

  void SaveList(int rows) {
    WriteSavedList(PathToUtf8(App / "Batch.lst"),
                   std::vector<std::string>(Paths.begin(), Paths.begin() + rows));
  }

  bool Cli(double& seconds) {
    fs::current_path(Sources);  // names relative to it keep the command line short enough
    std::string parameters = "batch --no-start --app-dir ..\\app --vcf bench.vcf --out ..\\out";
    for (int i = 0; i < kSmall; ++i) parameters.append(" ").append(Paths[i].substr(Paths[i].find_last_of("\\/") + 1));
    const auto start = Clock::now();
    auto process = platform::PipedProcess::Start(PathToUtf8(App / "orvane-cli.exe"), parameters);
    if (!process) return false;
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = process->ReadSome(buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    process.reset();
    seconds = Seconds(start);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    if (output.empty()) return false;
    std::error_code ignored;
    fs::remove_all(PathFromUtf8(output), ignored);
    return true;
  }

  // The window started on a saved list of `rows` entries.
  bool Restored(int rows, Shown& shown) {
    SaveList(rows);
    Window window(App / "Orvane.exe");
    if (!window.Ready() || !WaitForRows(window.List(), rows, window.Started(), shown)) return false;
    shown.MemoryBytes = window.Memory();
    return true;
  }

  // The window started on an empty list, then `rows` files chosen in its open dialog (Ctrl+O):
  // the folder typed first, then the names, each in quotes.
  bool ThroughDialog(int rows, Shown& shown) {
    fs::remove(App / "Batch.lst");
    Window window(App / "Orvane.exe");
    if (!window.Ready()) return false;
    PostMessageW(window.Form(), WM_COMMAND, static_cast<WPARAM>(shell::Command::Add), 0);
    DWORD process = 0;
    GetWindowThreadProcessId(window.Form(), &process);
    HWND dialog = nullptr;
    for (const auto start = Clock::now(); !(dialog = WindowOf(process, L"#32770")) && Seconds(start) < 30;) Sleep(20);
    if (!dialog) return false;
    DWORD_PTR ignored = 0;
    HWND name = FileNameBox(dialog);
    if (!name) return false;
    SetWindowTextW(name, Sources.wstring().c_str());
    SendMessageTimeoutW(dialog, WM_COMMAND, IDOK, 0, SMTO_NORMAL, kAnswerLimitMs, &ignored);
    std::wstring names;
    for (int i = 0; i < rows; ++i) {
      const std::string& path = Paths[i];
      names += L"\"" + Utf8ToWide(path.substr(path.find_last_of("\\/") + 1)) + L"\" ";
    }
    SetWindowTextW(name, names.c_str());
    const auto chosen = Clock::now();
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    // The dialog's own work on the names, in the window's thread: told apart from the window's.
    while (IsWindow(dialog) && Seconds(chosen) < 600) Sleep(5);
    shown.DialogSeconds = Seconds(chosen);
    if (!WaitForRows(window.List(), rows, chosen, shown)) return false;
    shown.MemoryBytes = window.Memory();
    return true;
  }

  // The dialog's file-name box: the edit of its combo box (id 0x47C), or its plain edit (0x480).
  static HWND FileNameBox(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, 0x47C)) {
      if (HWND edit = FindWindowExW(combo, nullptr, L"Edit", nullptr)) return edit;
      return combo;
    }
    return GetDlgItem(dialog, 0x480);
  }
};

void Print(const char* what, const std::vector<Shown>& rounds) {
  std::vector<double> seconds, slowest;
  for (const Shown& s : rounds) {
    seconds.push_back(s.Seconds);
    slowest.push_back(s.SlowestAnswer);
  }
  std::printf("%s, median: %.2f s, slowest answer %.0f ms (highest %.0f ms), memory %.1f MB\n", what,
              Median(seconds), Median(slowest) * 1000, *std::max_element(slowest.begin(), slowest.end()) * 1000,
              static_cast<double>(rounds.back().MemoryBytes) / (1024.0 * 1024.0));
}

void PrintRatio(const char* what, const std::vector<double>& ratios) {
  std::printf("%s: %.2f (lowest %.2f, highest %.2f)\n", what, Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
}

int Run() {
  Bench bench;
  bench.Prepare();
  std::vector<Shown> small, big, dialog;
  std::vector<double> clis, overCli, bigOverSmall, dialogOverCli;
  for (int round = 0; round <= kRounds; ++round) {
    double cli = 0;
    Shown s, b, d;
    if (!bench.Cli(cli) || !bench.Restored(kSmall, s) || !bench.Restored(kBig, b) || !bench.ThroughDialog(kSmall, d)) {
      std::printf("round %d failed\n", round);
      return 1;
    }
    if (round == 0) continue;  // the files read once
    clis.push_back(cli);
    small.push_back(s);
    big.push_back(b);
    dialog.push_back(d);
    dialogOverCli.push_back(d.Seconds / cli);
    overCli.push_back(s.Seconds / cli);
    bigOverSmall.push_back(b.Seconds / s.Seconds);
    std::printf("round %d: cli %.2f s; window: %d rows %.2f s (slowest answer %.0f ms), %d rows %.2f s (%.0f ms), "
                "%d through the dialog %.2f s (its own part %.2f s; %.0f ms)\n",
                round, cli, kSmall, s.Seconds, s.SlowestAnswer * 1000, kBig, b.Seconds, b.SlowestAnswer * 1000, kSmall,
                d.Seconds, d.DialogSeconds, d.SlowestAnswer * 1000);
  }
  std::printf("orvane-cli batch --no-start, %d files, median: %.2f s\n", kSmall, Median(clis));
  Print("window on a saved list of 2000 entries", small);
  Print("window on a saved list of 10,000 entries", big);
  Print("window, 2000 files through the open dialog", dialog);
  PrintRatio("2000 rows over the cli", overCli);
  PrintRatio("2000 through the dialog over the cli", dialogOverCli);
  PrintRatio("10,000 rows over 2000", bigOverSmall);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
