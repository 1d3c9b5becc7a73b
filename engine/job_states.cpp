/*
 * Judges each job of a batch from its output on disk and turns the resulting reports into the
 * texts shown. ReadJobStates goes over the jobs twice: first it takes a snapshot of each output to
 * find the last one changed since the start, then it sets each job's state by its position
 * relative to that one. What it learns on the way, the last check and the progress, stays in the
 * jobs, so repeated calls must pass the same batch. The text functions work from the finished
 * reports.
 */
#include "engine/job_states.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/paths.h"
#include "engine/text.h"
#include "engine/texts.h"

namespace orvane {

FileSnapshot SnapshotOf(const std::string& pathUtf8) { return platform::StampOf(PathFromUtf8(pathUtf8)); }

std::vector<std::string> SourcesOf(const BatchJobs& jobs) {
  std::vector<std::string> sources;
  for (const Job& job : jobs.Jobs) sources.push_back(job.Source);
  return sources;
}

std::vector<std::string> OutputsOf(const BatchJobs& jobs) {
  std::vector<std::string> outputs;
  for (const Job& job : jobs.Jobs) outputs.push_back(job.Output);
  return outputs;
}

namespace {

// The snapshot was taken before the check, so a file that changes in between differs at the next
// look and is checked again. Returned by value: the faults BlameAbnormalEnd writes into a report
// don't reach the stored check.
OutputCheck CheckOnce(Job& job, const FileSnapshot& now) {
  if (!job.Checked || job.Checked->first != now) job.Checked.emplace(now, CheckOutput(PathFromUtf8(job.Output), job.Expected));
  return job.Checked->second;
}

// After an abnormal end: the first job from `from` that is not done is where VirtualDub ended,
// and those after it were never reached.
void BlameAbnormalEnd(std::vector<JobReport>& reports, size_t from, int exitCode) {
  // With states Done, Incomplete, Failed, Failed and `from` 0, job 1 gets the exit code and jobs 2
  // and 3 become NotReached.
  size_t i = from;
  while (i < reports.size() && reports[i].State == JobState::Done) ++i;
  if (i == reports.size()) return;
  reports[i].ExitCode = exitCode;
  // A fault found in the file itself, such as CutOff, says more and is kept.
  if (reports[i].Check.Fault == OutputFault::None) reports[i].Check.Fault = OutputFault::VirtualDubEnded;
  // Only failed jobs are marked: a kept one further on stays Done, and an incomplete one keeps its
  // own fault.
  for (++i; i < reports.size(); ++i)
    if (reports[i].State == JobState::Failed) reports[i].Check.Fault = OutputFault::NotReached;
}

}  // namespace

std::vector<JobReport> ReadJobStates(BatchJobs& batch) {
  // Asked first, so that the files read afterwards are final when it has ended.
  const bool ended = !batch.VirtualDub.Running();
  // An end without a known exit code counts as a normal one, so no job is blamed.
  const int exitCode = ended ? batch.VirtualDub.ExitCode().value_or(0) : 0;
  std::vector<Job>& jobs = batch.Jobs;

  std::vector<JobReport> reports;
  // Kept for the second loop, so that both loops judge the same moment.
  std::vector<FileSnapshot> now;
  // jobs.size() stands for no such job; while VirtualDub runs, every job without an output then
  // waits.
  size_t current = jobs.size();  // the last job with an output of this batch: VirtualDub is at it
  for (size_t i = 0; i < jobs.size(); ++i) {
    JobReport report;
    report.Output = jobs[i].Output;
    report.Expected = jobs[i].Expected;
    report.Kept = jobs[i].Kept;
    now.push_back(SnapshotOf(jobs[i].Output));
    if (jobs[i].Kept) {
      report.Size = now[i] ? now[i]->Size : 0;
      now[i].reset();  // not VirtualDub's
    } else if (now[i] && now[i] != jobs[i].Before) {
      report.Size = now[i]->Size;
      current = i;
    } else {
      now[i].reset();  // none of this batch
    }
    reports.push_back(report);
  }

  for (size_t i = 0; i < reports.size(); ++i) {
    JobReport& r = reports[i];
    // While VirtualDub runs and outputs 0 and 2 of 5 have changed, current is 2: job 1 is over and
    // failed, job 2 is converting, jobs 3 and 4 wait.
    const bool over = ended || (current < reports.size() && i < current);
    // Asked before the stop, so a kept job behind the stopping point still counts as done.
    if (jobs[i].Kept) {
      r.State = JobState::Done;
    } else if (batch.StoppedAt && i >= *batch.StoppedAt) {
      r.State = i == *batch.StoppedAt && batch.StoppedMidway ? JobState::Stopped : JobState::NotStarted;
    } else if (!ended && i == current) {
      r.State = JobState::Converting;
      r.Frames = jobs[i].Progress.Look(PathFromUtf8(jobs[i].Output));
      if (batch.TwoPass) r.Pass = jobs[i].Progress.Restarts() > 0 ? 2 : 1;
    } else if (!now[i]) {
      r.State = over ? JobState::Failed : JobState::Waiting;
    } else {
      r.Check = CheckOnce(jobs[i], now[i]);
      r.Frames = r.Check.Frames;
      r.State = r.Check.Fault == OutputFault::None ? JobState::Done : JobState::Incomplete;
    }
  }
  // After a stop by the user the exit code is blamed on no job.
  if (ended && exitCode != 0 && !batch.StoppedAt) {
    // A whole file at the job VirtualDub ended at may be the first pass's.
    if (batch.TwoPass && current < reports.size() && reports[current].State == JobState::Done &&
        jobs[current].Progress.Restarts() == 0)
      reports[current].State = JobState::Incomplete;
    // With no output of this batch at all, the search starts at the first job and passes over kept
    // ones.
    BlameAbnormalEnd(reports, current < reports.size() ? current : 0, exitCode);
  }
  // Stored only now, so that the jobs hold the blame as well.
  for (size_t i = 0; i < jobs.size(); ++i) jobs[i].Result = reports[i];
  return reports;
}

// True for an empty list.
bool AllDone(const std::vector<JobReport>& reports) {
  for (const JobReport& r : reports)
    if (r.State != JobState::Done) return false;
  return true;
}

std::string FollowProgressText(const std::vector<JobReport>& reports) {
  // Done, Failed, Converting, Waiting gives 3 of 4; all waiting gives 1.
  size_t at = 1;
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].State != JobState::Waiting) at = i + 1;
  return Text(TextId::FollowProgress, {at, reports.size()});
}

std::string IncompleteReason(const JobReport& r) {
  if (!r.Reason.empty()) return r.Reason;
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
    case OutputFault::NotReached: return Text(TextId::ReasonNotReached);
    // Also a job that failed although VirtualDub ended normally: there was no output to check, so
    // no fault was set.
    case OutputFault::None: break;
  }
  return {};
}

std::string BatchSummaryText(const BatchJobs& jobs, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed) {
  return BatchSummaryText(SourcesOf(jobs), reports, listed);
}

std::string BatchSummaryText(const std::vector<std::string>& sources, const std::vector<JobReport>& reports,
                             const std::vector<std::string>& listed) {
  auto nameOf = [](const std::string& path) { return PathToUtf8(PathFromUtf8(path).filename()); };
  // Sets of paths, so a source that is also in `listed` counts once; a/clip.avi and b/clip.avi
  // make two, and both are shown in full.
  std::unordered_map<std::string, std::unordered_set<std::string>> pathsOfName;
  for (const std::vector<std::string>* paths : {&std::as_const(sources), &listed})
    for (const std::string& path : *paths) pathsOfName[PathCompareKey(nameOf(path))].insert(PathCompareKey(path));
  auto shown = [&](size_t i) {
    const std::string& source = sources[i];
    const std::string name = pathsOfName[PathCompareKey(nameOf(source))].size() > 1 ? source : nameOf(source);
    const std::string reason = IncompleteReason(reports[i]);
    // Each entry brings its own leading line break, so the lists can follow their headings
    // directly.
    return "\r\n" + (reason.empty() ? name : Text(TextId::IncompleteLine, {name, reason}));
  };

  std::string incomplete, failed, stopped;
  size_t done = 0;
  for (size_t i = 0; i < reports.size() && i < sources.size(); ++i) {
    switch (reports[i].State) {
      case JobState::Done: ++done; break;
      case JobState::Incomplete: incomplete += shown(i); break;
      case JobState::Stopped:
      case JobState::NotStarted: stopped += shown(i); break;
      default: failed += shown(i); break;
    }
  }
  const size_t n = reports.size();
  // Compared with the number of reports, so an empty list also reads as all finished, with 0.
  if (done == n) return n == 1 ? Text(TextId::FinishedOne) : Text(TextId::FinishedAll, {n});
  std::string text = Text(TextId::FinishedSome, {done, n});
  if (!incomplete.empty()) text += "\r\n" + Text(TextId::IncompleteHeading) + incomplete;
  if (!failed.empty()) text += "\r\n" + Text(TextId::FailedHeading) + failed;
  if (!stopped.empty()) text += "\r\n" + Text(TextId::StoppedHeading) + stopped;
  return text;
}

}  // namespace orvane
