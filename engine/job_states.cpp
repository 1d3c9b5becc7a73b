#include "engine/job_states.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/paths.h"
#include "engine/text.h"
#include "engine/texts.h"

namespace orvane {

FileSnapshot SnapshotOf(const std::string& pathUtf8) { return platform::StampOf(PathFromUtf8(pathUtf8)); }

namespace {

OutputCheck CheckOnce(BatchJobs& jobs, size_t i, const FileSnapshot& now) {
  if (jobs.Checked.size() < jobs.Outputs.size()) jobs.Checked.resize(jobs.Outputs.size());
  auto& last = jobs.Checked[i];
  if (!last || last->first != now) {
    const OutputExpectation expected = i < jobs.Expected.size() ? jobs.Expected[i] : OutputExpectation{};
    last.emplace(now, CheckOutput(PathFromUtf8(jobs.Outputs[i]), expected));
  }
  return last->second;
}

}  // namespace

std::vector<JobReport> ReadJobStates(BatchJobs& jobs) {
  // Asked first, so that the files read afterwards are final when it has ended.
  const bool ended = !jobs.VirtualDub.Running();
  const int exitCode = ended ? jobs.VirtualDub.ExitCode().value_or(0) : 0;

  std::vector<JobReport> reports;
  std::vector<FileSnapshot> now;
  size_t current = jobs.Outputs.size();  // the last job with an output of this batch: VirtualDub is at it
  for (size_t i = 0; i < jobs.Outputs.size(); ++i) {
    JobReport report;
    report.Output = jobs.Outputs[i];
    if (i < jobs.Expected.size()) report.Expected = jobs.Expected[i];
    now.push_back(SnapshotOf(jobs.Outputs[i]));
    const bool before = i < jobs.Before.size() && now[i] == jobs.Before[i];
    if (now[i] && !before) {
      report.Size = now[i]->Size;
      current = i;
    } else {
      now[i].reset();  // none of this batch
    }
    reports.push_back(report);
  }

  for (size_t i = 0; i < reports.size(); ++i) {
    JobReport& r = reports[i];
    const bool over = ended || (current < reports.size() && i < current);
    if (!ended && i == current) {
      r.State = JobState::Converting;
    } else if (!now[i]) {
      r.State = over ? JobState::Failed : JobState::Waiting;
    } else {
      r.Check = CheckOnce(jobs, i, now[i]);
      r.State = r.Check.Fault == OutputFault::None ? JobState::Done : JobState::Incomplete;
      // The file of the job VirtualDub ended at is never taken for whole: in two passes it may be the first's.
      if (ended && exitCode != 0 && i == current) {
        r.ExitCode = exitCode;
        if (r.State == JobState::Done) r.Check.Fault = OutputFault::VirtualDubEnded;
        r.State = JobState::Incomplete;
      }
    }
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

std::string IncompleteReason(const JobReport& r) {
  switch (r.Check.Fault) {
    case OutputFault::NotAvi: return Text(TextId::ReasonNotAvi);
    case OutputFault::CutOff: return Text(TextId::ReasonCutOff);
    case OutputFault::NoIndex: return Text(TextId::ReasonNoIndex);
    case OutputFault::NoFrames: return Text(TextId::ReasonNoFrames);
    case OutputFault::TooShort: return Text(TextId::ReasonTooShort, {r.Check.Frames, r.Expected.Frames});
    case OutputFault::TooLong: return Text(TextId::ReasonTooLong, {r.Check.Frames, r.Expected.Frames});
    case OutputFault::OtherSize:
      return Text(TextId::ReasonOtherSize, {r.Check.Width, r.Check.Height, r.Expected.Width, r.Expected.Height});
    case OutputFault::VirtualDubEnded: return Text(TextId::ReasonVirtualDubEnded, {r.ExitCode});
    case OutputFault::None: break;
  }
  return {};
}

std::string BatchSummaryText(const BatchJobs& jobs, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed) {
  return BatchSummaryText(jobs.Sources, reports, listed);
}

std::string BatchSummaryText(const std::vector<std::string>& sources, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed) {
  auto nameOf = [](const std::string& path) { return PathToUtf8(PathFromUtf8(path).filename()); };
  std::unordered_map<std::string, std::unordered_set<std::string>> pathsOfName;
  for (const std::vector<std::string>* paths : {&sources, &listed})
    for (const std::string& path : *paths) pathsOfName[PathCompareKey(nameOf(path))].insert(PathCompareKey(path));
  auto shown = [&](size_t i) {
    const std::string& source = sources[i];
    return pathsOfName[PathCompareKey(nameOf(source))].size() > 1 ? source : nameOf(source);
  };

  std::string incomplete, failed;
  size_t done = 0;
  for (size_t i = 0; i < reports.size(); ++i) {
    if (reports[i].State == JobState::Done) ++done;
    else if (reports[i].State == JobState::Incomplete)
      incomplete += "\r\n" + Text(TextId::IncompleteLine, {shown(i), IncompleteReason(reports[i])});
    else if (!reports[i].Reason.empty())
      failed += "\r\n" + Text(TextId::IncompleteLine, {shown(i), reports[i].Reason});
    else
      failed += "\r\n" + shown(i);
  }
  const size_t n = reports.size();
  if (done == n) return n == 1 ? Text(TextId::FinishedOne) : Text(TextId::FinishedAll, {n});
  std::string text = Text(TextId::FinishedSome, {done, n});
  if (!incomplete.empty()) text += "\r\n" + Text(TextId::IncompleteHeading) + incomplete;
  if (!failed.empty()) text += "\r\n" + Text(TextId::FailedHeading) + failed;
  return text;
}

}  // namespace orvane
