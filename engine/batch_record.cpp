#include "engine/batch_record.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/files.h"
#include "engine/paths.h"
#include "engine/text.h"

namespace orvane {
namespace {

constexpr std::string_view kVirtualDubKey = "VirtualDub=";
constexpr std::string_view kStartedKey = "Started=";
constexpr std::string_view kJobKey = "Job=";
// Between a job's source and output: no file name holds a tab, and no source a script can name.
constexpr char kTab = '\t';

template <typename Number>
bool ReadNumber(std::string_view text, Number& number) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

struct Record {
  platform::ProgramId VirtualDub;
  BatchJobs Jobs;
};

std::optional<Record> ReadRecord(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const std::exception&) {
    return std::nullopt;  // a record that cannot be read is no batch to follow
  }
  Record r;
  bool virtualDub = false;
  for (std::string_view rest = text; !rest.empty();) {
    const size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    if (line.starts_with(kVirtualDubKey)) {
      const std::string_view value = line.substr(kVirtualDubKey.size());
      const size_t comma = value.find(',');
      virtualDub = comma != std::string_view::npos && ReadNumber(value.substr(0, comma), r.VirtualDub.Number) &&
                   ReadNumber(value.substr(comma + 1), r.VirtualDub.StartTime);
      if (!virtualDub) return std::nullopt;
    } else if (line.starts_with(kStartedKey)) {
      std::int64_t count = 0;
      if (!ReadNumber(line.substr(kStartedKey.size()), count)) return std::nullopt;
      r.Jobs.Started = std::filesystem::file_time_type(std::filesystem::file_time_type::duration(count));
    } else if (line.starts_with(kJobKey)) {
      const std::string_view value = line.substr(kJobKey.size());
      const size_t tab = value.find(kTab);
      if (tab == std::string_view::npos || tab == 0 || tab + 1 == value.size()) return std::nullopt;
      r.Jobs.Sources.emplace_back(value.substr(0, tab));
      r.Jobs.Outputs.emplace_back(value.substr(tab + 1));
    } else if (!line.empty()) {
      return std::nullopt;
    }
  }
  if (!virtualDub || r.Jobs.Sources.empty()) return std::nullopt;
  return r;
}

// The batch recorded in that folder with its VirtualDub found again; none when there is no
// record, it cannot be read, or its VirtualDub no longer runs.
std::optional<Record> FindRunning(const std::string& batchFolder) {
  std::optional<Record> r = ReadRecord(batchFolder + kBatchRecord);
  if (!r) return std::nullopt;
  r->Jobs.VirtualDub = platform::FindRunningProgram(r->VirtualDub);
  if (!r->Jobs.VirtualDub.Running()) return std::nullopt;
  return r;
}

}  // namespace

void WriteBatchRecord(const std::string& batchFolder, const BatchJobs& jobs) {
  const std::optional<platform::ProgramId> id = jobs.VirtualDub.Id();
  if (!id) return;
  std::string text = std::string(kVirtualDubKey) + std::to_string(id->Number) + "," + std::to_string(id->StartTime) + "\r\n";
  text += std::string(kStartedKey) + std::to_string(jobs.Started.time_since_epoch().count()) + "\r\n";
  for (size_t i = 0; i < jobs.Sources.size() && i < jobs.Outputs.size(); ++i)
    text += std::string(kJobKey) + jobs.Sources[i] + kTab + jobs.Outputs[i] + "\r\n";
  WriteFileReplacing(batchFolder + kBatchRecord, text);
}

std::vector<BatchJobs> FindRunningBatches(const std::string& jobsFolder) {
  std::vector<Record> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(PathFromUtf8(jobsFolder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    if (auto r = FindRunning(AddPathSeparator(PathToUtf8(it->path())))) found.push_back(std::move(*r));
  }
  std::sort(found.begin(), found.end(),
            [](const Record& a, const Record& b) { return a.VirtualDub.StartTime < b.VirtualDub.StartTime; });
  std::vector<BatchJobs> batches;
  for (Record& r : found) batches.push_back(std::move(r.Jobs));
  return batches;
}

}  // namespace orvane
