/*
 * Turns a mixed list of files and folders into one list of sources, opening folders depth first.
 * WithFoldersOpened hands each path to a single Lister, whose set of seen keys spans all the
 * paths, so a video reached through two folders is listed once. HasVideoExtension decides what
 * counts as a video and NameBefore sets the order within a folder.
 */
#include "engine/folder_videos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "engine/text.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }


// Keeps references to the result and the stop function, so both must outlive it.
class Lister {
 public:
  Lister(NamedSources& out, const std::function<bool()>& stopped) : out_(out), stopped_(stopped) {}

  // A file named comes as often as it is named; one found in a folder, once and only when not
  // named or found before.
  void Add(std::string pathUtf8, bool inFolder) {
    // The insert comes first so that named files are recorded too. A file named twice is listed
    // twice, and a folder opened later does not add it again; if the folder came first, naming the
    // file still adds it.
    if (seen_.insert(SameFileKey(pathUtf8)).second || !inFolder) out_.Sources.push_back({std::move(pathUtf8), inFolder});
  }
  bool Stopped() const { return stopped_ && stopped_(); }

  void OpenFolder(const fs::path& folder) {
    // Entries are gathered before being added because a directory iterator gives them in no
    // particular order.
    std::vector<fs::path> files, folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end && !Stopped(); it.increment(error)) {
      std::error_code ec;
      if (it->is_symlink(ec) && it->is_directory(ec)) continue;  // a link could lead round in a circle
      if (it->is_directory(ec))
        folders.push_back(it->path());
      else if (!it->is_regular_file(ec))
        continue;
      else if (HasVideoExtension(PathToUtf8(it->path())))
        files.push_back(it->path());
      else
        ++out_.NonVideos;
    }
    const auto byName = [](const fs::path& a, const fs::path& b) {
      return NameBefore(PathToUtf8(a.filename()), PathToUtf8(b.filename()));
    };
    std::sort(files.begin(), files.end(), byName);
    std::sort(folders.begin(), folders.end(), byName);
    for (const fs::path& file : files) Add(PathToUtf8(file), true);
    for (const fs::path& sub : folders)
      if (!Stopped()) OpenFolder(sub);
  }

 private:
  NamedSources& out_;
  const std::function<bool()>& stopped_;
  std::unordered_set<std::string> seen_;
};

}  // namespace

const std::vector<VideoKind>& VideoKinds() {
  static const std::vector<VideoKind> kinds = {
      {"MPEG-4", "mp4;m4v"},
      {"Matroska", "mkv"},
      {"AVI", "avi;divx"},
      {"Flash Video", "flv;f4v"},
      {"Windows Media", "wmv;asf"},
      {"QuickTime", "mov"},
      {"RealVideo", "rm;rmvb"},
      {"MPEG-1/MPEG-2", "mpg;mpeg;vob;dat"},
      {"MPEG-TS", "ts;m2ts;mts"},
      {"3GPP", "3gp"},
      {"WebM", "webm"},
      {"Ogg Media", "ogm"},
  };
  return kinds;
}

bool HasVideoExtension(std::string_view pathUtf8) {
  // Separators are searched for along with the dot, so in "a.mp4/readme" the slash is found last
  // and the folder's dot is not taken for an extension.
  const size_t dot = pathUtf8.find_last_of("./\\");
  if (dot == std::string_view::npos || pathUtf8[dot] != '.') return false;
  const std::string extension = AsciiLower(pathUtf8.substr(dot + 1));
  // Semicolons around both texts force a whole match: "mp" is not found inside "mp4;m4v".
  for (const VideoKind& kind : VideoKinds())
    if ((";" + std::string(kind.Extensions) + ";").find(";" + extension + ";") != std::string::npos) return true;
  return false;
}

bool NameBefore(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Runs of digits by their value: without leading zeros the longer run is the larger.
      size_t iEnd = i, jEnd = j;
      while (iEnd < a.size() && IsDigit(a[iEnd])) ++iEnd;
      while (jEnd < b.size() && IsDigit(b[jEnd])) ++jEnd;
      // The last digit is kept even when it is zero, so "000" is compared as "0".
      size_t iStart = i, jStart = j;
      while (iStart + 1 < iEnd && a[iStart] == '0') ++iStart;
      while (jStart + 1 < jEnd && b[jStart] == '0') ++jStart;
      // Comparing lengths and then digits avoids converting to an integer, so long runs cannot
      // overflow: "007" becomes "7" and comes before "10".
      const std::string_view x = a.substr(iStart, iEnd - iStart), y = b.substr(jStart, jEnd - jStart);
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = iEnd;
      j = jEnd;
      continue;
    }
    const char x = Folded(a[i]), y = Folded(b[j]);
    // Compared as unsigned so that UTF-8 bytes above 127 sort after ASCII whether or not char is
    // signed.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    ++i;
    ++j;
  }
  // One name has run out here; the one with less left goes first, as "clip" before "clip 2".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // names equal but for case or zeros: still one order
}

std::string SameFileKey(std::string_view pathUtf8) {
  // The normalising works on the text alone, so links are not resolved and a relative and an
  // absolute path to one file give different keys.
  return AsciiLower(PathToUtf8(PathFromUtf8(pathUtf8).lexically_normal()));
}

NamedSources WithFoldersOpened(const std::vector<std::string>& pathsUtf8, const std::function<bool()>& stopped) {
  NamedSources out;
  Lister lister(out, stopped);
  for (const std::string& path : pathsUtf8) {
    const fs::path p = PathFromUtf8(path);
    std::error_code ec;
    if (fs::is_directory(p, ec))
      lister.OpenFolder(p);
    else
      lister.Add(path, false);  // as named
  }
  return out;
}

}  // namespace orvane
