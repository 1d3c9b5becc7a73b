// The commands on a list of 10,000 rows, each timed to the window's next answer: selecting all
// and deleting, clearing, switching the language (which names the columns and commands anew), and
// starting a batch; the window's memory with the rows and without. The window runs in this
// process, with boxes answered by the program. Prints the medians of the rounds
// (scripts/list-bench runs it after the start-up bench).
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/bench/bench_corpus.h"
#include "engine/bench/paired_rounds.h"
#include "engine/saved_list.h"
#include "engine/text.h"
#include "shell/Unit1.h"
#include "shell/bench/bench_app.h"
#include "shell/ui/dialogs.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 10000;
constexpr int kRounds = 3;

class Answers : public ui::Dialogs {
 public:
  Answers() { ui::SetDialogs(this); }
  ~Answers() override { ui::SetDialogs(nullptr); }
  void Message(std::string_view text, std::string_view, ui::BoxIcon) override { Last = text; }
  bool AskYesNo(std::string_view, std::string_view) override { return false; }
  Answer AskYesNoCancel(std::string_view, std::string_view) override { return Answer::Cancel; }
  std::vector<std::string> OpenFiles(const ui::OpenRequest&) override { return {}; }
  void ShowReport(std::string_view, std::string_view, const ui::ReportOptions&) override {}
  std::optional<std::string> BrowseFolder(std::string_view) override { return std::nullopt; }
  std::string Last;
};

size_t Memory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

// The command, then the window's messages until none waits: the time the window could not answer.
double Timed(TFormMain& form, const std::function<void()>& command) {
  const auto start = Clock::now();
  command();
  form.Form.ProcessMessages();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

bool WaitForRows(TFormMain& form, int rows) {
  const auto limit = Clock::now() + std::chrono::minutes(10);
  while ((form.Adding() || form.lvBAT.Count() < rows) && Clock::now() < limit) {
    form.Form.ProcessMessages();
    Sleep(5);
  }
  return form.lvBAT.Count() == rows;
}

int Run() {
  const fs::path root = fs::temp_directory_path() / "orvane-list-ops-bench";
  const fs::path app = root / "app";
  fs::remove_all(root);
  MakeBenchApp(app, root / "out");
  // Not a program: the batch writes its scripts, then finds it cannot start VirtualDub.
  fs::copy(PathFromUtf8(ORVANE_SHIPPED_LANGUAGES), app / "Languages", fs::copy_options::recursive);
  const std::vector<std::string> sources = DistinctNames(root / "sources", kRows);

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES;
  InitCommonControlsEx(&controls);
  Answers answers;
  std::map<std::string, std::vector<double>> times;
  size_t empty = 0, full = 0;
  for (int round = 0; round < kRounds; ++round) {
    WriteSavedList(PathToUtf8(app / "Batch.lst"), sources);
    empty = Memory();
    TFormMain form(PathToUtf8(app) + "\\");
    form.Form.Show();
    if (!WaitForRows(form, kRows)) {
      std::printf("round %d: the rows did not come\n", round);
      return 1;
    }
    full = Memory();
    const int languages = form.cbLanguage.Count();
    for (int i = 0; i < languages; ++i) {
      times["switching the language"].push_back(Timed(form, [&] {
        form.cbLanguage.SetIndex((form.cbLanguage.Index() + 1) % languages);
        form.cbLanguageChange();
      }));
    }
    times["starting a batch"].push_back(Timed(form, [&] { form.aBeginCmdExecute(); }));
    times["selecting all and deleting"].push_back(Timed(form, [&] {
      form.lvBAT.SelectAll();
      form.aDelCmdExecute();
    }));
    WriteSavedList(PathToUtf8(app / "Batch.lst"), sources);
    form.Form.Close();
  }
  // Clearing, on a list that came back once more.
  for (int round = 0; round < kRounds; ++round) {
    WriteSavedList(PathToUtf8(app / "Batch.lst"), sources);
    TFormMain form(PathToUtf8(app) + "\\");
    form.Form.Show();
    if (!WaitForRows(form, kRows)) return 1;
    times["clearing"].push_back(Timed(form, [&] { form.aClearCmdExecute(); }));
    form.Form.Close();
  }
  for (const auto& [what, seconds] : times)
    std::printf("%s, %d rows: median %.0f ms, highest %.0f ms\n", what.c_str(), kRows, Median(seconds) * 1000,
                *std::max_element(seconds.begin(), seconds.end()) * 1000);
  std::printf("memory with %d rows: %.1f MB, %.1f MB more than before the window\n", kRows,
              static_cast<double>(full) / (1024.0 * 1024.0), static_cast<double>(full - empty) / (1024.0 * 1024.0));
  fs::remove_all(root);
  return 0;
}

}  // namespace
}  // namespace orvane

int main() { return orvane::Run(); }
