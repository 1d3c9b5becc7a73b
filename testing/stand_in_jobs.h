#pragma once
// What the stand-in VirtualDub does with a job list: for each job, in order, it writes the file
// that the job's SaveAVI names, a few kilobytes growing over a short time. "convert.txt" beside
// the program changes that, one instruction a line, K a job number from 1:
//   fail K   job K writes no output
//   hold K   job K writes its first part, then waits for a file "release_K" beside the program
//   stop K   the program ends when it reaches job K
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
  std::set<int> fail, hold, stop;
};

inline Control ReadControl(const std::filesystem::path& folder) {
  Control control;
  std::ifstream in(folder / kConvertControl);
  std::string word;
  int job;
  while (in >> word >> job) {
    if (word == "fail") control.fail.insert(job);
    if (word == "hold") control.hold.insert(job);
    if (word == "stop") control.stop.insert(job);
  }
  return control;
}

// Waits for the release file (at most five minutes, so that a test gone wrong leaves nothing behind).
inline void WaitForRelease(const std::filesystem::path& folder, int job) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  std::error_code ec;
  while (!std::filesystem::exists(folder / ReleaseFileName(job), ec) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

inline void WriteOutput(const std::filesystem::path& folder, const std::filesystem::path& output, bool hold,
                        int job) {
  std::ofstream out(AsWindowsFindsIt(output), std::ios::binary);
  const std::string part(4096, 'v');
  for (int i = 0; i < 4; ++i) {
    out << part << std::flush;
    if (i == 0 && hold) WaitForRelease(folder, job);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

}  // namespace stand_in

// Runs the job list named after "/s" in the arguments, if any. False when told to stop midway.
inline bool RunJobList(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  std::string jobList;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "/s") jobList = args[i + 1];
  if (jobList.empty()) return true;

  const stand_in::Control control = stand_in::ReadControl(folder);
  std::ifstream in(stand_in::FromUtf8(jobList), std::ios::binary);
  const std::string jobMark = "// job", save = "VirtualDub.SaveAVI(\"";
  int job = 0;
  std::string line;
  while (std::getline(in, line)) {
    const bool jobStarts = line.rfind(jobMark, 0) == 0 && line.size() > jobMark.size() &&
                           std::isdigit(static_cast<unsigned char>(line[jobMark.size()]));
    if (jobStarts) {
      job = std::stoi(line.substr(jobMark.size()));
      if (control.stop.count(job)) return false;
    }
    const size_t at = line.find(save);
    if (at == std::string::npos || control.fail.count(job)) continue;
    const size_t start = at + save.size();
    const std::string literal = line.substr(start, line.find("\");", start) - start);
    stand_in::WriteOutput(folder, stand_in::FromUtf8(stand_in::Unescape(literal)), control.hold.count(job) > 0, job);
  }
  return true;
}

}  // namespace orvane::testing
