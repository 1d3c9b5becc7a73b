#include "engine/saved_list.h"

#include <filesystem>
#include <system_error>

#include "engine/files.h"
#include "engine/text.h"

namespace orvane {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::vector<std::string> ReadSavedList(std::string_view pathUtf8) {
  if (!FileExists(pathUtf8)) return {};
  std::string text = ReadWholeFile(pathUtf8);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  std::vector<std::string> sources;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) sources.push_back(std::move(line));
    start = end + 1;
  }
  return sources;
}

void WriteSavedList(std::string_view pathUtf8, const std::vector<std::string>& sources) {
  if (sources.empty()) {
    std::error_code ignored;  // nothing there is as good as removed
    std::filesystem::remove(PathFromUtf8(pathUtf8), ignored);
    return;
  }
  std::string text(kByteOrderMark);
  for (const std::string& source : sources) text.append(source).append("\r\n");
  WriteFileReplacing(pathUtf8, text);
}

}  // namespace orvane
