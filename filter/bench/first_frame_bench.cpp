// The first frame, and a seek, of crafted subtitle sets against a plain set of 1,000
// entries. Every entry of a crafted set stands at 0 ms and waits on the longest start
// delay there is (65535 units, 745.6 s): with units of their own; with units spread over
// 8,192 packets of 8 bytes each, another stream's packet between two of them, each entry
// starting at the next packet; with one unit all of them name. Goal: at most 3 times the
// plain set. A plain program, so that it builds for the 32-bit module too; under Wine:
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
using caprel::fixture::Files;

constexpr int kRounds = 21;
constexpr int kPlainEntries = 1000;
constexpr int kSeekMs = 800000;  // past the longest start delay

caprel::fixture::Subpicture Small(int startMs, int startDelay) {
  caprel::fixture::Subpicture sp;
  sp.startMs = startMs;
  sp.rows = {"1111", "1111"};
  sp.startDelay = startDelay;
  return sp;
}

// One subpicture every two seconds, each shown at its timestamp.
Files Plain() {
  caprel::fixture::VobSub set;
  std::vector<caprel::fixture::Subpicture> pictures;
  for (int i = 0; i < kPlainEntries; ++i) pictures.push_back(Small(i * 2000, 0));
  set.languages.push_back({"en", 0, pictures});
  return caprel::fixture::BuildVobSub(set);
}

Files OwnUnits(int entries) {
  caprel::fixture::VobSub set;
  set.languages.push_back({"en", 0, std::vector<caprel::fixture::Subpicture>(entries, Small(0, 65535))});
  return caprel::fixture::BuildVobSub(set);
}

std::string IndexAtZero(const std::vector<std::uint64_t>& positions) {
  std::string idx = "# VobSub index file, v7 (do not modify this line!)\nsize: 720x576\nid: en, index: 0\n";
  for (const std::uint64_t pos : positions) {
    char line[64];
    std::snprintf(line, sizeof line, "timestamp: 00:00:00:000, filepos: %09llx\n", static_cast<unsigned long long>(pos));
    idx += line;
  }
  return idx;
}

// Every packet carries the same 8 bytes, so that a unit of 65535 bytes starts at any of
// them: its size, its one control sequence at 0xFFF0 (delay 0xFFFF, pointing at itself),
// the start command and the end.
Files SpreadUnits(int entries) {
  constexpr std::uint8_t kPack[] = {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x89, 0xC3, 0xF8};
  constexpr std::uint8_t kPacket[] = {0x00, 0x00, 0x01, 0xBD, 0x00, 0x0C, 0x81, 0x00, 0x00, 0x20,
                                      0xFF, 0xFF, 0xFF, 0xF0, 0x01, 0xFF, 0x00, 0x00};
  constexpr std::uint8_t kFiller[] = {0x00, 0x00, 0x01, 0xBE, 0x00, 0x02, 0xFF, 0xFF};
  Files files;
  std::vector<std::uint64_t> positions;
  for (int i = 0; i < entries + 8192; ++i) {
    if (i < entries) positions.push_back(files.sub.size());
    files.sub.insert(files.sub.end(), std::begin(kPack), std::end(kPack));
    files.sub.insert(files.sub.end(), std::begin(kPacket), std::end(kPacket));
    files.sub.insert(files.sub.end(), std::begin(kFiller), std::end(kFiller));
  }
  files.sub.insert(files.sub.end(), {0x00, 0x00, 0x01, 0xB9});
  files.idx = IndexAtZero(positions);
  return files;
}

// One unit, and its timestamp line as many times as there are entries.
Files OneUnit(int entries) {
  Files files = OwnUnits(1);
  files.idx = IndexAtZero(std::vector<std::uint64_t>(entries, 0));
  return files;
}

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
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

struct Times {
  double first = 0, seek = 0;
};

// A fresh instance: its first frame, at 0 ms, then a seek far ahead.
Times Run(const fs::path& base) {
  MyFilterData mfd{};
  caprelInitMFD(&mfd, true);
  mfd.file = new CCaprelFile(0, nullptr);
  Times t;
  if (mfd.file->Open(CString{base.wstring()}, true)) {
    Clock::time_point at = Clock::now();
    Frame(*mfd.file, mfd, 0);
    t.first = MicrosecondsSince(at);
    at = Clock::now();
    Frame(*mfd.file, mfd, kSeekMs);
    t.seek = MicrosecondsSince(at);
  } else {
    std::printf("%s does not open\n", base.string().c_str());
  }
  caprelDeInitMFD(&mfd);
  return t;
}

std::string Spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  char text[64];
  std::snprintf(text, sizeof text, "%6.2f [%.2f-%.2f]", v[v.size() / 2], v.front(), v.back());
  return text;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Paired rounds, the plain set first in every other one.
void Pair(const std::string& name, const fs::path& crafted, const fs::path& plain) {
  std::vector<double> first, seek, craftedFirst, plainFirst;
  for (int round = 0; round < kRounds; ++round) {
    Times c, p;
    if (round % 2) {
      p = Run(plain);
      c = Run(crafted);
    } else {
      c = Run(crafted);
      p = Run(plain);
    }
    first.push_back(c.first / p.first);
    seek.push_back(c.seek / p.seek);
    craftedFirst.push_back(c.first);
    plainFirst.push_back(p.first);
  }
  std::printf("%-20s %-22s %-22s %9.1f %9.1f\n", name.c_str(), Spread(first).c_str(), Spread(seek).c_str(),
              Median(craftedFirst), Median(plainFirst));
  std::fflush(stdout);
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / "caprel_first_frame_bench";
  fs::create_directories(folder);
  const fs::path plain = folder / "plain";
  caprel::fixture::WriteFiles(Plain(), plain);
  std::printf("Crafted sets against a plain set of %d entries: time ratio, median of %d paired rounds "
              "[lowest-highest]; goal at most 3\n",
              kPlainEntries, kRounds);
  std::printf("%-20s %-22s %-22s %9s %9s\n", "set", "first frame", "seek to 800 s", "first us", "plain us");
  struct Crafted {
    const char* kind;
    Files (*make)(int entries);
    int entries;
  } sets[] = {
      {"own units", OwnUnits, 20000},    {"own units", OwnUnits, 100000}, {"spread units", SpreadUnits, 20000},
      {"spread units", SpreadUnits, 100000}, {"one unit", OneUnit, 100000},
  };
  for (const Crafted& c : sets) {
    const std::string name = std::string(c.kind) + ", " + std::to_string(c.entries);
    const fs::path base = folder / "crafted";
    caprel::fixture::WriteFiles(c.make(c.entries), base);
    Pair(name, base, plain);
  }
  fs::remove_all(folder);
}
