// What checking that an output is whole costs, and that it holds on a large file another writer
// made: a 2.49 GB OpenDML file of 900 uncompressed 1280x720 frames with sound, made here by ffmpeg
// on the first run (never kept in the sources), and files of three hours at 25 frames a second
// (270,000 frames of 4 KB, their data left as holes), one OpenDML and one AVI 1.0. Each round
// reads the headers alone (the first 12 bytes of the file, opened and closed) and then checks the
// whole file, in turn; prints the medians. Then the large file is damaged step by step, from its
// end towards its start (the last byte missing, zeros from 45 places on, cut at its parts' ends),
// and each step must read as not whole. A plain program, built for Windows too; there it needs
// the large file made beforehand (its path as the argument).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/avi_file.h"
#include "engine/text.h"
#include "testing/avi_bytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool MakeLargeFile(const fs::path& path) {
#ifdef _WIN32
  std::fprintf(stderr, "%s is missing: make it on Linux with this program first\n", PathToUtf8(path).c_str());
  return false;
#else
  std::printf("making %s with ffmpeg\n", path.c_str());
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -nostdin -y -f lavfi -i testsrc=size=1280x720:rate=25 -f lavfi -i "
      "sine=sample_rate=44100 -frames:v 900 -c:v rawvideo -pix_fmt bgr24 -c:a pcm_s16le -shortest '" +
      path.string() + "'";
  return std::system(command.c_str()) == 0;
#endif
}

void Time(const char* what, const fs::path& path) {
  std::vector<double> heads, checks;
  AviFacts facts;
  for (int round = 0; round < kRounds; ++round) {
    const auto t0 = Clock::now();
    {
      std::ifstream in(path, std::ios::binary);
      char head[12];
      in.read(head, sizeof head);
    }
    const auto t1 = Clock::now();
    facts = ReadAviFacts(path);
    const auto t2 = Clock::now();
    heads.push_back(Ms(t1 - t0));
    checks.push_back(Ms(t2 - t1));
  }
  std::printf("%-40s fault %d, %u frames: headers alone %.3f ms, the check %.3f ms\n", what,
              static_cast<int>(facts.Fault), facts.Frames, Median(heads), Median(checks));
}

int Run(int argc, char** argv) {
  const fs::path large = argc > 1 ? PathFromUtf8(argv[1]) : fs::temp_directory_path() / "orvane-opendml-bench.avi";
  std::error_code ec;
  if (!fs::exists(large, ec) && !MakeLargeFile(large)) return 1;
  const auto ends = testing::RiffPartEnds(large);
  const std::uintmax_t size = fs::file_size(large);
  std::printf("%s: %ju bytes in %zu parts\n", PathToUtf8(large).c_str(), size, ends.size());
  Time("ffmpeg's OpenDML file", large);

  const fs::path longFile = fs::temp_directory_path() / "orvane-long-bench.avi";
  testing::AviShape shape;
  shape.Frames = 270000;
  shape.FrameBytes = 4096;
  shape.Rate = 250000;
  shape.OpenDml = true;
  shape.FramesPerPart = 240000;  // about a gigabyte a part
  testing::WriteSparseAvi(longFile, shape);
  Time("three hours, OpenDML", longFile);
  shape.OpenDml = false;
  testing::WriteSparseAvi(longFile, shape);
  Time("three hours, AVI 1.0", longFile);
  fs::remove(longFile, ec);

  bool whole = ReadAviFacts(large).Fault == AviFault::None;
  if (!whole) std::printf("FAULT: the whole file does not read as whole\n");
  auto damaged = [&](const std::string& what) {
    const AviFault fault = ReadAviFacts(large).Fault;
    std::printf("%-40s fault %d%s\n", what.c_str(), static_cast<int>(fault), fault == AviFault::None ? "  FAULT" : "");
    whole = whole && fault != AviFault::None;
  };
  fs::resize_file(large, size - 1);
  damaged("its last byte missing");
  for (int i = 45; i >= 1; --i) {
    const std::uintmax_t from = size / 46 * i;
    fs::resize_file(large, from);
    fs::resize_file(large, size);
    damaged("zeros from " + std::to_string(from));
  }
  for (size_t part = ends.size() - 1; part-- > 0;) {
    fs::resize_file(large, ends[part]);
    damaged("cut at the end of part " + std::to_string(part + 1));
  }
  fs::remove(large, ec);  // damaged now: made again next time
  return whole ? 0 : 1;
}

}  // namespace
}  // namespace orvane

int main(int argc, char** argv) { return orvane::Run(argc, argv); }
