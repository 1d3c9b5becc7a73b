#include "engine/vcf.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/text.h"
#include "platform/codepage.h"
#include "platform/file_attributes.h"

namespace orvane {
namespace {

constexpr std::string_view kCompressionPrefix = "VirtualDub.video.SetCompression";
constexpr std::string_view kCompDataPrefix = "VirtualDub.video.SetCompData";
constexpr size_t kMinCompressionChars = 51;  // a compression line of 50 characters or fewer is no codec line

size_t CharCount(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(),
                                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Lines of raw file bytes without their CR LF or LF. Splitting the bytes is safe in the double-byte
// code pages: neither CR nor LF occurs as the second byte of a character.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    size_t nl = bytes.find('\n');
    std::string_view line = bytes.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    bytes.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace

std::vector<std::string> ListVcfFiles(std::string_view folderUtf8) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(PathFromUtf8(folderUtf8), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || platform::IsHiddenOrSystem(it->path())) continue;
    std::string name = PathToUtf8(it->path().filename());
    // The file search matches "*.vcf" without regard to case.
    if (AsciiLower(name).ends_with(".vcf")) names.push_back(std::move(name));
  }
  // As the sorted drop-down list orders them: letters without regard to case.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = AsciiLower(a), lb = AsciiLower(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

bool ReadVcfCodecLines(std::string_view pathUtf8, VcfCodecLines& lines) {
  lines = {};
  const std::string bytes = ReadWholeFile(pathUtf8);
  const std::vector<std::string_view> fileLines = SplitLines(bytes);
  // The prefixes are ASCII and begin each line, so comparing bytes is exact in any ANSI code page.
  for (size_t i = 0; i < fileLines.size(); ++i) {
    if (!fileLines[i].starts_with(kCompressionPrefix)) continue;
    std::string compression = platform::AnsiToUtf8(fileLines[i]);
    if (CharCount(compression) < kMinCompressionChars) continue;
    // The line after it is the codec-data candidate, and is never tested as a compression line.
    if (++i < fileLines.size() && fileLines[i].starts_with(kCompDataPrefix)) {
      lines.CompressionLine = std::move(compression);
      lines.CompDataLine = platform::AnsiToUtf8(fileLines[i]);
      return true;
    }
  }
  return false;
}

}  // namespace orvane
