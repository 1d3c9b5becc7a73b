#include "engine/batch_record.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/files.h"
#include "engine/paths.h"
#include "engine/record_text.h"
#include "engine/text.h"

namespace orvane {
namespace {

constexpr std::string_view kVirtualDubKey = "VirtualDub=";
constexpr std::string_view kJobKey = "Job=";
constexpr std::string_view kTwoPassLine = "TwoPass";  // each job writes its output twice
// Between a job's fields: no file name holds a tab, and no source a script can name.
constexpr char kTab = '\t';
constexpr std::string_view kNoFile = "-";  // the output was not there when the batch started

// Whole numbers separated by commas, exactly as many as are asked for.
template <typename... Number>
bool ReadNumbers(std::string_view text, Number&... numbers) {
  const std::vector<std::string_view> parts = SplitAt(text, ',');
  if (parts.size() != sizeof...(numbers)) return false;
  size_t i = 0;
  auto read = [&](auto& number) {
    const std::string_view part = parts[i++];
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    return error == std::errc() && end == part.data() + part.size();
  };
  return (read(numbers) && ...);
}

std::string JobLine(const Job& job) {
  const OutputExpectation& e = job.Expected;
  std::string line = std::string(kJobKey) + job.Source + kTab + job.Output + kTab + std::to_string(e.Width) + "," +
                     std::to_string(e.Height) + "," + std::to_string(e.Frames) + "," + std::to_string(e.Tolerance) + kTab;
  line += job.Before ? StampText(*job.Before) : std::string(kNoFile);
  return line + kTab + job.Scripts + kTab + (job.Kept ? "kept" : "") + "\r\n";
}

bool ReadJob(std::string_view value, BatchJobs& jobs) {
  const std::vector<std::string_view> fields = SplitAt(value, kTab);
  // A record of an earlier version has no scripts' mark and keeps no job.
  if ((fields.size() != 4 && fields.size() != 6) || fields[0].empty() || fields[1].empty()) return false;
  OutputExpectation e;
  if (!ReadNumbers(fields[2], e.Width, e.Height, e.Frames, e.Tolerance)) return false;
  FileSnapshot before;
  if (fields[3] != kNoFile && !(before = ReadStampText(fields[3]))) return false;
  Job& job = jobs.Jobs.emplace_back();
  job.Source = fields[0];
  job.Output = fields[1];
  job.Expected = e;
  job.Before = before;
  if (fields.size() == 6) {
    job.Scripts = fields[4];
    job.Kept = fields[5] == "kept";
  }
  return true;
}

// VirtualDub holds the number and start time as read from the file; the running program found from
// them goes into Jobs.VirtualDub.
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
  for (const std::string_view line : RecordLines(text)) {
    if (line.starts_with(kVirtualDubKey)) {
      virtualDub = ReadNumbers(line.substr(kVirtualDubKey.size()), r.VirtualDub.Number, r.VirtualDub.StartTime);
      if (!virtualDub) return std::nullopt;
    } else if (line == kTwoPassLine) {
      r.Jobs.TwoPass = true;
    } else if (line.starts_with(kJobKey)) {
      if (!ReadJob(line.substr(kJobKey.size()), r.Jobs)) return std::nullopt;
    } else if (!line.empty()) {
      return std::nullopt;
    }
  }
  if (!virtualDub || r.Jobs.Jobs.empty()) return std::nullopt;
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
  if (jobs.TwoPass) text += std::string(kTwoPassLine) + "\r\n";
  for (const Job& job : jobs.Jobs) text += JobLine(job);
  WriteFileReplacing(batchFolder + kBatchRecord, text);
}

std::vector<BatchJobs> FindRunningBatches(const std::string& jobsFolder) {
  std::vector<Record> found;
  std::error_code ec;
  // A missing jobs folder sets ec at once and gives an empty result. An error while stepping on
  // ends the search but keeps the batches found so far.
  for (std::filesystem::directory_iterator it(PathFromUtf8(jobsFolder), ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) continue;
    // The separator is needed because FindRunning appends the record's file name directly to the
    // folder.
    if (auto r = FindRunning(AddPathSeparator(PathToUtf8(it->path())))) found.push_back(std::move(*r));
  }
  // Folder listings come in no fixed order. The sort has to happen while the records still carry
  // their start times, before only the jobs are moved out.
  std::sort(found.begin(), found.end(),
            [](const Record& a, const Record& b) { return a.VirtualDub.StartTime < b.VirtualDub.StartTime; });
  std::vector<BatchJobs> batches;
  for (Record& r : found) batches.push_back(std::move(r.Jobs));
  return batches;
}

}  // namespace orvane
