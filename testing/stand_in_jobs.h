#pragma once
// What the stand-in VirtualDub does with a job list: for each job, in order, it writes the file
// that the job's SaveAVI names, a finished AVI of the picture size and length the job asks for
// (from the AviSynth script it opens and its frame rate, range and subset), growing over a short
// time. "convert.txt" beside the program changes that, one instruction a line, K a job number
// from 1:
//   fail K     job K writes no output
//   hold K     job K writes its first part, then waits for a file "release_K" beside the program
//   stop K     the program ends (exit status 0) when it reaches job K
//   cut K      job K's output stops partway, as on a full disk; the program goes on
//   short K    job K's output is finished but a quarter of the length asked for
//   size K     job K's output is finished but 16 pixels wider than asked for
//   kill K     the program is killed in the middle of job K's (first) pass
//   between K  the program is killed after job K's first pass has written its whole file
//   pace MS    every output is written a frame at a time, MS milliseconds a frame (else in four
//              parts over a short time)
#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/avi_file.h"
#include "testing/avi_bytes.h"

namespace orvane::testing {

inline constexpr const char* kConvertControl = "convert.txt";
inline std::string ReleaseFileName(int job) { return "release_" + std::to_string(job); }

namespace stand_in {

inline std::filesystem::path FromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A script's string literal: "\\" is one backslash, "\xHH" one byte.
inline std::string Unescape(const std::string& literal) {
  std::string out;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 1 < literal.size() && literal[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (literal[i] == '\\' && i + 3 < literal.size() && literal[i + 1] == 'x') {
      out += static_cast<char>(std::stoi(literal.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      out += literal[i];
    }
  }
  return out;
}

inline std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The scripts name files in lower case, which Windows finds whatever their case. Elsewhere each
// part of the path that exists in another case is taken as it exists.
inline std::filesystem::path AsWindowsFindsIt(const std::filesystem::path& path) {
#ifdef _WIN32
  return path;
#else
  std::filesystem::path found = path.root_path();
  for (const auto& part : path.relative_path()) {
    std::filesystem::path next = found / part;
    std::error_code ec;
    if (!std::filesystem::exists(next, ec)) {
      for (const auto& entry : std::filesystem::directory_iterator(found, ec))
        if (AsciiLower(entry.path().filename().string()) == AsciiLower(part.string())) next = entry.path();
    }
    found = next;
  }
  return found;
#endif
}

struct Control {
  std::set<int> fail, hold, stop, cut, shorter, wider, kill, between, pace;
  int PaceMs() const { return pace.empty() ? 0 : *pace.begin(); }
};

inline Control ReadControl(const std::filesystem::path& folder) {
  Control control;
  std::ifstream in(folder / kConvertControl);
  const std::pair<const char*, std::set<int> Control::*> words[] = {
      {"fail", &Control::fail}, {"hold", &Control::hold},       {"stop", &Control::stop},
      {"cut", &Control::cut},   {"short", &Control::shorter},   {"size", &Control::wider},
      {"kill", &Control::kill}, {"between", &Control::between}, {"pace", &Control::pace},
  };
  std::string word;
  int job;
  while (in >> word >> job)
    for (const auto& [name, set] : words)
      if (word == name) (control.*set).insert(job);
  return control;
}

// Waits for the release file (at most five minutes, so that a test gone wrong leaves nothing behind).
inline void WaitForRelease(const std::filesystem::path& folder, int job) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  std::error_code ec;
  while (!std::filesystem::exists(folder / ReleaseFileName(job), ec) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The text between the first "(" after `call` and the next ")", split at commas; empty when absent.
inline std::vector<std::string> Arguments(const std::string& text, const std::string& call, size_t from = 0) {
  const size_t at = text.find(call + "(", from);
  if (at == std::string::npos) return {};
  const size_t open = at + call.size() + 1, close = text.find(')', open);
  std::vector<std::string> args;
  std::stringstream list(text.substr(open, close - open));
  for (std::string a; std::getline(list, a, ',');) args.push_back(a);
  return args;
}

// The number at the start of the text ("." as the decimal point whatever the locale), else `otherwise`.
inline double NumberAt(std::string_view text, double otherwise) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  double value = otherwise;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

inline double Number(const std::vector<std::string>& args, size_t i, double otherwise) {
  return i < args.size() ? NumberAt(args[i], otherwise) : otherwise;
}

// One pass of a job: what its processing script and the AviSynth script it opens ask for.
struct Pass {
  std::string avs;
  double targetRate = 0;
  double rangeSeconds = 0;
  long frames = 0;
  std::filesystem::path output;

  AviShape Shape() const {
    std::ifstream in(AsWindowsFindsIt(FromUtf8(avs)), std::ios::binary);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AviShape shape;
    shape.Width = shape.Height = 16;
    std::vector<std::string> resize;
    for (size_t at = 0; (at = script.find("LanczosResize(", at)) != std::string::npos; ++at)
      resize = Arguments(script, "LanczosResize", at);
    if (!resize.empty()) {
      shape.Width = static_cast<std::int32_t>(Number(resize, 0, 16));
      shape.Height = static_cast<std::int32_t>(Number(resize, 1, 16));
    } else {
      // Shown at the target size already: the source's own picture.
      const size_t at = script.find("VideoFile = \"");
      const size_t start = at + 13;
      const std::string video = at == std::string::npos ? "" : script.substr(start, script.find('"', start) - start);
      const AviFacts source = ReadAviFacts(FromUtf8(video));
      if (source.Width > 0) shape.Width = source.Width, shape.Height = source.Height;
    }
    if (script.find("TurnRight()") != std::string::npos) std::swap(shape.Width, shape.Height);
    const size_t fps = script.find("fps=");
    const double sourceRate = fps == std::string::npos ? 25.0 : NumberAt(std::string_view(script).substr(fps + 4), 25.0);
    const double seconds = std::max(0.0, frames / sourceRate - rangeSeconds);
    // One frame more than the length asked for, as a rate conversion may give.
    shape.Frames = static_cast<std::uint32_t>(seconds * targetRate) + 1;
    shape.Rate = static_cast<std::uint32_t>(std::lround(targetRate * 10000));
    shape.Scale = 10000;
    return shape;
  }
};

// Writes the file in `steps` parts, `ms` apart; `part` runs after the first one and may end the
// program. Only `whole` parts are written.
inline void WriteGrowing(const std::filesystem::path& output, const std::string& bytes, int steps, int whole, int ms,
                         const std::function<void()>& part) {
  std::ofstream out(AsWindowsFindsIt(output), std::ios::binary);
  const size_t step = (bytes.size() + steps - 1) / steps;
  for (int i = 0; i < whole; ++i) {
    out << bytes.substr(i * step, step) << std::flush;
    if (i == 0 && part) part();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

}  // namespace stand_in

// Runs the job list named after "/s" in the arguments, if any; `die` kills the program. False
// when told to stop midway.
inline bool RunJobList(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::function<void()>& die) {
  using namespace stand_in;
  std::string jobList;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "/s") jobList = args[i + 1];
  if (jobList.empty()) return true;

  const Control control = ReadControl(folder);
  std::ifstream in(FromUtf8(jobList), std::ios::binary);
  const std::string jobMark = "// job";
  int job = 0, passOfJob = 0;
  Pass pass;
  std::string line;
  while (std::getline(in, line)) {
    const bool jobStarts = line.rfind(jobMark, 0) == 0 && line.size() > jobMark.size() &&
                           std::isdigit(static_cast<unsigned char>(line[jobMark.size()]));
    if (jobStarts) {
      job = std::stoi(line.substr(jobMark.size()));
      passOfJob = 0;
      if (control.stop.count(job)) return false;
    }
    const std::string open = "VirtualDub.Open(\"";
    if (line.rfind(open, 0) == 0) {
      pass = Pass{};
      pass.avs = Unescape(line.substr(open.size(), line.find('"', open.size()) - open.size()));
    }
    if (auto a = Arguments(line, "VirtualDub.video.SetTargetFrameRate"); a.size() == 2)
      pass.targetRate = Number(a, 0, 0) / Number(a, 1, 1);
    if (auto a = Arguments(line, "VirtualDub.video.SetRange"); a.size() == 2)
      pass.rangeSeconds = (Number(a, 0, 0) + Number(a, 1, 0)) / 1000;
    if (auto a = Arguments(line, "VirtualDub.subset.AddRange"); a.size() == 2) pass.frames = static_cast<long>(Number(a, 1, 0));

    const std::string save = "VirtualDub.SaveAVI(\"";
    const size_t at = line.find(save);
    if (at == std::string::npos || control.fail.count(job)) continue;
    const size_t start = at + save.size();
    pass.output = FromUtf8(Unescape(line.substr(start, line.find("\");", start) - start)));
    ++passOfJob;
    AviShape shape = pass.Shape();
    if (control.shorter.count(job)) shape.Frames /= 4;
    if (control.wider.count(job)) shape.Width += 16;
    const bool killed = control.kill.count(job) && passOfJob == 1;
    const int steps = control.PaceMs() > 0 ? static_cast<int>(std::max<std::uint32_t>(shape.Frames, 4)) : 4;
    const int whole = control.cut.count(job) ? steps / 2 : steps;
    WriteGrowing(pass.output, AviBytes(shape), steps, whole, control.PaceMs() > 0 ? control.PaceMs() : 30, [&] {
      if (control.hold.count(job)) WaitForRelease(folder, job);
      if (killed) die();
    });
    if (control.between.count(job) && passOfJob == 1) die();
  }
  return true;
}

}  // namespace orvane::testing
