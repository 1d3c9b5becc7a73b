// The first frames of crafted subtitle sets whose 100,000 entries all stand at one
// time and wait on the longest start delay there is (65535 units, 745.6 s): the
// first frame must learn every one of those delays. Once with every entry a unit of
// its own, once with all of them naming one unit. A plain program, so that it
// builds for the 32-bit module too; under Wine:
//   scripts/wine-run build/win32/bin/first_frame_bench.exe
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "filter/caprel/caprel.h"
#include "filter/caprel/tests/vobsub_writer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 100000;

caprel::fixture::Subpicture Waiting() {
  caprel::fixture::Subpicture sp;
  sp.rows = {"1111", "1111"};
  sp.startDelay = 65535;
  sp.stopDelay = std::nullopt;
  return sp;
}

caprel::fixture::Files OwnUnits() {
  caprel::fixture::VobSub set;
  set.languages.push_back({"en", 0, std::vector<caprel::fixture::Subpicture>(kEntries, Waiting())});
  return caprel::fixture::BuildVobSub(set);
}

// One unit, and its timestamp line 100,000 times.
caprel::fixture::Files OneUnit() {
  caprel::fixture::VobSub set;
  set.languages.push_back({"en", 0, {Waiting()}});
  caprel::fixture::Files files = caprel::fixture::BuildVobSub(set);
  const std::size_t line = files.idx.find("timestamp:");
  const std::size_t end = files.idx.find('\n', line) + 1;
  const std::string timestamp = files.idx.substr(line, end - line);
  std::string lines;
  for (int i = 0; i < kEntries; ++i) lines += timestamp;
  files.idx.replace(line, end - line, lines);
  return files;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A frame as the plug-in runs it, up to the rendered subpicture.
void Frame(CCaprelFile& file, MyFilterData& mfd, int timeMs) {
  int start = 0;
  const int index = file.GetFrameIdxByTimeStamp(timeMs - file.TimeOffsetMs, &start);
  if (index < 0 || !file.GetFrame(index)) return;
  CRect rect;
  file.GetDestrect(rect, 720, 576);
  caprelFetch(&mfd, rect, index);
}

void Measure(const char* name, const caprel::fixture::Files& files, const fs::path& base) {
  caprel::fixture::WriteFiles(files, base);
  std::vector<double> open, first, second;
  for (int round = 0; round < 3; ++round) {
    MyFilterData mfd{};
    caprelInitMFD(&mfd, true);
    auto* file = new CCaprelFile(0, nullptr);
    mfd.file = file;
    Clock::time_point t = Clock::now();
    if (!file->Open(CString{base.wstring()}, true)) {
      std::printf("%s: the set does not open\n", name);
      return;
    }
    open.push_back(MsSince(t));
    t = Clock::now();
    Frame(*file, mfd, 0);
    first.push_back(MsSince(t));
    t = Clock::now();
    Frame(*file, mfd, 40);
    second.push_back(MsSince(t));
    caprelDeInitMFD(&mfd);
  }
  auto range = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    char text[64];
    std::snprintf(text, sizeof text, "%9.1f (%.1f-%.1f)", v[v.size() / 2], v.front(), v.back());
    return std::string(text);
  };
  std::printf("%-10s open %s ms  first frame %s ms  next frame %s ms\n", name, range(open).c_str(),
              range(first).c_str(), range(second).c_str());
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / "caprel_first_frame_bench";
  fs::create_directories(folder);
  std::printf("%d entries at 0 ms, each waiting 745.6 s; median of 3 (lowest-highest)\n", kEntries);
  Measure("own units", OwnUnits(), folder / "own");
  Measure("one unit", OneUnit(), folder / "one");
  fs::remove_all(folder);
}
