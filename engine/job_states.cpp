#include "engine/job_states.h"

#include <system_error>

#include "engine/text.h"
#include "engine/texts.h"

namespace orvane {
namespace fs = std::filesystem;

std::vector<JobReport> ReadJobStates(const BatchJobs& jobs) {
  // Asked first, so that the files read afterwards are final when it has ended.
  const bool ended = !jobs.VirtualDub.Running();

  std::vector<JobReport> reports;
  std::vector<bool> ofThisBatch;
  for (const std::string& output : jobs.Outputs) {
    JobReport report;
    report.Output = output;
    const fs::path path = PathFromUtf8(output);
    std::error_code ec;
    bool fresh = fs::is_regular_file(path, ec) && fs::last_write_time(path, ec) >= jobs.Started && !ec;
    if (fresh) {
      report.Size = fs::file_size(path, ec);
      if (ec) report.Size = 0;
    }
    ofThisBatch.push_back(fresh);
    reports.push_back(report);
  }

  // The last job with an output of this batch is the one VirtualDub is at.
  size_t current = reports.size();
  for (size_t i = 0; i < reports.size(); ++i)
    if (ofThisBatch[i]) current = i;

  for (size_t i = 0; i < reports.size(); ++i) {
    const bool over = ended || (current < reports.size() && i < current);
    JobState& state = reports[i].State;
    if (!ended && i == current)
      state = JobState::Converting;
    else if (ofThisBatch[i] && reports[i].Size > 0)
      state = JobState::Done;
    else
      state = over ? JobState::Failed : JobState::Waiting;
  }
  return reports;
}

bool AllDone(const std::vector<JobReport>& reports) {
  for (const JobReport& r : reports)
    if (r.State != JobState::Done) return false;
  return true;
}

std::string FollowProgressText(const std::vector<JobReport>& reports) {
  size_t at = 1;
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].State != JobState::Waiting) at = i + 1;
  return Text(TextId::FollowProgress, {at, reports.size()});
}

std::string BatchSummaryText(const BatchJobs& jobs, const std::vector<JobReport>& reports) {
  std::string names;
  size_t failed = 0;
  for (size_t i = 0; i < reports.size(); ++i) {
    if (reports[i].State == JobState::Done) continue;
    ++failed;
    names += "\r\n" + PathToUtf8(PathFromUtf8(jobs.Sources[i]).filename());
  }
  const size_t n = reports.size();
  if (failed == 0) return n == 1 ? Text(TextId::FinishedOne) : Text(TextId::FinishedAll, {n});
  return (n == 1 ? Text(TextId::FailedOne) : Text(TextId::FailedSome, {failed, n})) + names;
}

}  // namespace orvane
