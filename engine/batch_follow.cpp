/*
 * Follows running VirtualDub batches by polling: what a batch has come to is read again from its
 * files at each look, and the figures are worked out afresh from that. Read is the centre: it
 * counts the time, reads the job states, carries out a pending stop after the current job, then
 * passes the reports on to the rows and saves them when a state changed. rows_ ties a row to the
 * serial of the batch that took it last, so an older batch still running cannot overwrite it. Look
 * hands over the batches that ended and leaves their unconverted rows in retry_. One paused_ flag
 * holds for all batches, including one followed during a pause.
 */
#include "engine/batch_follow.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/paths.h"
#include "engine/saved_states.h"
#include "engine/text.h"
#include "platform/process.h"

namespace orvane {
namespace {

double SecondsBetween(FollowClock::time_point from, FollowClock::time_point to) {
  return std::max(0.0, std::chrono::duration<double>(to - from).count());
}

bool Converted(JobState state) { return state == JobState::Done; }
bool IsOver(JobState state) { return state != JobState::Waiting && state != JobState::Converting; }

// The work of each job from its report: frames, both passes counted in two-pass mode.
std::vector<JobWork> WorkOf(const BatchJobs& jobs, const std::vector<JobReport>& reports) {
  const int passes = jobs.TwoPass ? 2 : 1;
  std::vector<JobWork> work;
  for (const JobReport& r : reports) {
    JobWork w;
    // In two passes, 1000 expected frames make a total of 2000, and frame 250 of the second pass
    // makes 1250 written. An unknown length stays -1, for which FiguresOf puts in the mean.
    w.Total = r.Expected.Frames >= 0 ? r.Expected.Frames * passes : -1;
    w.Over = IsOver(r.State);
    if (r.State == JobState::Converting)
      w.Written = r.Pass == 2 ? std::max<std::int64_t>(r.Expected.Frames, 0) + r.Frames : r.Frames;
    else if (w.Over)
      w.Written = static_cast<std::int64_t>(r.Frames) * passes;
    work.push_back(w);
  }
  return work;
}

// The last job that no longer waits, from 1.
int JobAt(const std::vector<JobReport>& reports) {
  // Before any job has begun the answer is still 1, so the figures never speak of job 0.
  int at = 1;
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].State != JobState::Waiting) at = static_cast<int>(i) + 1;
  return at;
}

// Ends VirtualDub and waits for its end; false when the system would not end it (it goes on, followed).
bool End(const platform::Process& virtualDub) {
  if (!virtualDub.Terminate()) return false;
  virtualDub.Wait();
  return true;
}

void RemoveNewOutput(const Job& job) {
  if (job.Before) return;  // not this batch's to remove: it was there before
  const FileSnapshot now = SnapshotOf(job.Output);
  std::error_code ignored;
  if (now) std::filesystem::remove(PathFromUtf8(job.Output), ignored);
}

}  // namespace

// Gives the settings that do not touch the output one fixed value, so that two results compare
// equal when just those differ: a change of language keeps the rows' states.
ConversionSettings ForOutput(ConversionSettings s) {
  s.cbLanguage.clear();
  s.cbStayOnTop = false;
  s.cbPriority = -1;
  return s;
}

std::string DurationText(int seconds) {
  seconds = std::max(0, seconds);
  const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

// Jobs of 1000 and 3000 frames and one of unknown length, taken as 2000, make 6000. If the first
// ended at 500 frames and the second is at 1000, then 2000 are complete but 1500 written: after 30
// seconds that gives 33 percent and 4000 * 30 / 1500 = 80 seconds left.
BatchFigures FiguresOf(const std::vector<JobWork>& work, double activeSeconds) {
  BatchFigures f;
  f.Jobs = static_cast<int>(work.size());
  std::int64_t known = 0, knownTotal = 0;
  bool allOver = true;
  for (const JobWork& w : work) {
    if (w.Total >= 0) ++known, knownTotal += w.Total;
    allOver = allOver && w.Over;
  }
  // An empty list comes out here too, as 100 percent with nothing left.
  if (allOver) {
    f.Percent = 100;
    f.SecondsLeft = 0;
    return f;
  }
  // Without a single known length there is no mean to stand in for the others, so both figures
  // stay -1.
  if (known == 0) return f;
  const double mean = static_cast<double>(knownTotal) / static_cast<double>(known);
  double total = 0, complete = 0, written = 0;
  for (const JobWork& w : work) {
    const double t = w.Total >= 0 ? static_cast<double>(w.Total) : mean;
    total += t;
    // A job that is over counts in full even if it failed early, as nothing of it is left to do.
    // The rate below uses the frames written instead, or an early failure would make it look
    // faster.
    complete += w.Over ? t : std::min(static_cast<double>(w.Written), t);
    written += static_cast<double>(w.Written);
  }
  if (total <= 0) return f;
  // Held at 99 because some job is still not over, even if all expected frames are written.
  f.Percent = std::min(99, static_cast<int>(complete * 100 / total));
  if (activeSeconds >= kMeasuredSeconds && written > 0)
    f.SecondsLeft = static_cast<int>(std::ceil((total - complete) * activeSeconds / written));
  return f;
}

void BatchFollow::Follow(BatchJobs jobs, std::vector<RowId> rows, const ConversionSettings& settings,
                         FollowClock::time_point now, std::vector<LeftOutSource> leftOut,
                         std::vector<RowId> leftOutRows) {
  Batch& batch = batches_.emplace_back();
  batch.Serial = ++lastSerial_;
  batch.Jobs = std::move(jobs);
  batch.Rows = std::move(rows);
  // Every job gets an entry, 0 where no row was given, so the loops over the reports can index
  // Rows without a check.
  batch.Rows.resize(batch.Jobs.Jobs.size(), 0);
  batch.LastLook = now;
  batch.JobSeconds.assign(batch.Jobs.Jobs.size(), 0);
  batch.Percents.assign(batch.Jobs.Jobs.size(), -1);
  batch.Figures.Jobs = static_cast<int>(batch.Jobs.Jobs.size());
  batch.Figures.Job = 1;
  batch.Settings = SettingsFingerprint(settings);
  // A pause covers batches started during it; Resume lets this one go with the others.
  if (paused_) batch.Jobs.VirtualDub.Suspend();
  batch.LeftOut = std::move(leftOut);
  batch.LeftOutRows = std::move(leftOutRows);
  // Must come before the rows are entered below: it clears rows_ when the settings differ, which
  // would take this batch's new rows with it.
  MarkLeftOut(batch.Serial, batch.LeftOut, batch.LeftOutRows, settings);
  for (RowId id : batch.Rows)
    if (id) rows_[id] = {batch.Serial, {}};
  Read(batch, now);
}

void BatchFollow::LeftOutAll(const std::vector<LeftOutSource>& leftOut, const std::vector<RowId>& rows,
                             const ConversionSettings& settings) {
  // Takes a serial of its own though no batch has it, so a batch still running that held these
  // rows no longer updates them.
  MarkLeftOut(++lastSerial_, leftOut, rows, settings);
}

void BatchFollow::MarkLeftOut(int serial, const std::vector<LeftOutSource>& leftOut, const std::vector<RowId>& rows,
                              const ConversionSettings& settings) {
  retry_.clear();
  // Compares with the old settings_, so it has to run before the next line replaces them.
  SettingsNow(settings);
  settings_ = ForOutput(settings);
  for (size_t i = 0; i < leftOut.size() && i < rows.size(); ++i) {
    if (!rows[i]) continue;
    RowReport failed;
    failed.Report.State = JobState::Failed;
    failed.Report.Reason = leftOut[i].Reason;
    rows_[rows[i]] = {serial, failed};
    retry_.insert(rows[i]);
  }
}

void BatchFollow::Read(Batch& batch, FollowClock::time_point now) {
  // LastLook moves on during a pause as well, but the time is counted as 0.
  const double seconds = paused_ ? 0 : SecondsBetween(batch.LastLook, now);
  batch.LastLook = now;
  if (batch.Jobs.VirtualDub.Running()) batch.ActiveSeconds += seconds;
  const std::vector<JobReport> before = std::move(batch.Reports);
  batch.Reports = ReadJobStates(batch.Jobs);
  // On the first read there are no earlier reports, so the sizes differ and the states are saved
  // at once.
  bool changed = before.size() != batch.Reports.size();
  for (size_t i = 0; !changed && i < before.size(); ++i) changed = before[i].State != batch.Reports[i].State;
  for (size_t i = 0; i < batch.Reports.size(); ++i)
    if (batch.Reports[i].State == JobState::Converting) batch.JobSeconds[i] += seconds;

  if (batch.StopAfter && !batch.Jobs.StoppedAt) {
    // A later job that has begun shows that the one to finish is over. Kept jobs are passed over,
    // since their state says nothing about where VirtualDub is. If it cannot be ended, StoppedAt
    // stays unset and the next read tries again.
    for (size_t i = *batch.StopAfter + 1; i < batch.Reports.size(); ++i)
      if (batch.Reports[i].State != JobState::Waiting && !batch.Reports[i].Kept) {
        if (End(batch.Jobs.VirtualDub)) StopAt(batch, i, false);
        break;
      }
  }

  const std::vector<JobWork> work = WorkOf(batch.Jobs, batch.Reports);
  BatchFigures f = FiguresOf(work, batch.ActiveSeconds);
  f.Job = JobAt(batch.Reports);
  // The share shown never falls: after 40, a newly computed 38 still shows 40.
  if (f.Percent >= 0) batch.Percent = std::max(batch.Percent, f.Percent);
  f.Percent = batch.Percent;
  batch.Figures = f;
  TakeReports(batch);
  if (changed) SaveStates(batch);
}

void BatchFollow::TakeReports(Batch& batch) {
  std::int64_t batchWritten = 0;
  for (const JobWork& w : WorkOf(batch.Jobs, batch.Reports)) batchWritten += w.Written;
  for (size_t i = 0; i < batch.Reports.size(); ++i) {
    auto row = rows_.find(batch.Rows[i]);
    // The row was removed from the list, its states were cleared, or a later batch has taken it.
    if (row == rows_.end() || row->second.first != batch.Serial) continue;
    RowReport& shown = row->second.second;
    const JobReport& r = batch.Reports[i];
    // Starts from a fresh report, so figures of an earlier state do not linger; the highest
    // percentage survives in batch.Percents.
    shown = RowReport{r};
    if (r.State != JobState::Converting) continue;
    shown.Paused = paused_;
    if (r.Pass == 1) {
      shown.PassSeconds = static_cast<int>(batch.JobSeconds[i]);
      continue;
    }
    if (r.Expected.Frames > 0) {
      const int percent = std::min<std::int64_t>(99, static_cast<std::int64_t>(r.Frames) * 100 / r.Expected.Frames);
      batch.Percents[i] = std::max(batch.Percents[i], static_cast<int>(percent));
      shown.Percent = batch.Percents[i];
      // The file's frames still to write, at the batch's rate.
      if (batch.ActiveSeconds >= kMeasuredSeconds && batchWritten > 0) {
        // With 600 frames left and 1500 written by the batch in 30 seconds, the file needs 12
        // more. First-pass frames count in that rate too.
        const double left = static_cast<double>(std::max<std::int64_t>(0, r.Expected.Frames - r.Frames));
        shown.SecondsLeft = static_cast<int>(std::ceil(left * batch.ActiveSeconds / static_cast<double>(batchWritten)));
      }
    }
  }
}

std::vector<BatchFollow::Ended> BatchFollow::Look(FollowClock::time_point now) {
  std::vector<Ended> ended;
  for (auto it = batches_.begin(); it != batches_.end();) {
    // Asked after the read, a VirtualDub that wrote its last frames and ended in between would be
    // handed over with outdated states. One that ends during the read is kept until the next look.
    const bool over = !it->Jobs.VirtualDub.Running();  // asked first: then the reads are final
    Read(*it, now);
    if (!over) {
      ++it;
      continue;
    }
    // Each ended batch replaces the set, so of two that end in one look, the later one leaves its
    // rows.
    retry_.clear();
    for (size_t i = 0; i < it->Reports.size(); ++i)
      if (!Converted(it->Reports[i].State) && it->Rows[i]) retry_.insert(it->Rows[i]);
    for (RowId id : it->LeftOutRows)
      if (id) retry_.insert(id);
    ended.push_back({std::move(it->Jobs), std::move(it->Reports), std::move(it->Rows), std::move(it->LeftOut)});
    it = batches_.erase(it);
  }
  // Otherwise the next batch followed would be suspended at its start.
  if (batches_.empty()) paused_ = false;
  return ended;
}

bool BatchFollow::Converting() const {
  return std::any_of(batches_.begin(), batches_.end(), [](const Batch& b) { return b.Jobs.VirtualDub.Running(); });
}

bool BatchFollow::VirtualDubRuns() const { return Converting() || platform::TopLevelWindowExists("VirtualDub"); }

std::vector<BatchFigures> BatchFollow::Figures() const {
  std::vector<BatchFigures> figures;
  for (const Batch& b : batches_) figures.push_back(b.Figures);
  return figures;
}

// The plain mean of the batches, whatever their sizes, rounded down: 50 and 25 give 37. One batch
// without a known share makes the whole unknown.
int BatchFollow::TotalPercent() const {
  if (batches_.empty()) return -1;
  int sum = 0;
  for (const Batch& b : batches_) {
    if (b.Figures.Percent < 0) return -1;
    sum += b.Figures.Percent;
  }
  return sum / static_cast<int>(batches_.size());
}

// The pointer leads into rows_, so it holds until the row's entry is erased by KeepRows or
// SettingsNow; it is null for a row without a state.
const RowReport* BatchFollow::Row(RowId row) const {
  auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : &it->second.second;
}

std::vector<std::string> BatchFollow::Claimed() const {
  std::vector<std::string> outputs;
  for (const Batch& b : batches_)
    for (std::string& output : OutputsOf(b.Jobs)) outputs.push_back(std::move(output));
  return outputs;
}

// A running batch keeps the ids of removed rows and goes on converting; TakeReports finds no entry
// for them and passes them by.
void BatchFollow::KeepRows(const std::unordered_set<RowId>& present) {
  std::erase_if(rows_, [&](const auto& entry) { return !present.contains(entry.first); });
  std::erase_if(retry_, [&](RowId id) { return !present.contains(id); });
}

// Clears the rows but leaves retry_ and settings_ as they are; MarkLeftOut and RestoreSaved set
// the settings compared with here.
bool BatchFollow::SettingsNow(const ConversionSettings& settings) {
  if (rows_.empty() || ForOutput(settings) == settings_) return false;
  rows_.clear();
  return true;
}

void BatchFollow::RestoreSaved(const std::vector<std::pair<RowId, std::string>>& rows,
                               const ConversionSettings& settings) {
  if (statesDir_.empty()) return;
  std::vector<SavedState> saved = ReadSavedStates(statesDir_);
  const std::string fingerprint = SettingsFingerprint(settings);
  std::vector<bool> used(saved.size());
  for (const auto& [row, source] : rows) {
    // A source listed twice takes its states in turn.
    for (size_t i = 0; i < saved.size(); ++i) {
      if (used[i] || PathCompareKey(saved[i].Source) != PathCompareKey(source)) continue;
      // Used up even if it no longer holds, so that a second listing of the source gets the next
      // state and not this one.
      used[i] = true;
      if (saved[i].Settings == fingerprint && StillHolds(saved[i])) {
        // Serial 0 belongs to no batch, as lastSerial_ is raised before each use.
        rows_[row] = {0, RowReport{saved[i].Report}};
        if (!Converted(saved[i].Report.State)) retry_.insert(row);
      }
      break;
    }
  }
  settings_ = ForOutput(settings);
}

void BatchFollow::SaveStates(const Batch& batch) const {
  if (statesDir_.empty()) return;
  std::vector<SavedState> states;
  for (size_t i = 0; i < batch.Reports.size(); ++i) {
    const Job& job = batch.Jobs.Jobs[i];
    // The output's snapshot is taken now and goes with the state, which ties the state to the file
    // as it is at this moment.
    SavedState s{job.Source, batch.Reports[i], SnapshotOf(job.Output), job.Scripts, batch.Settings};
    if (!IsOver(s.Report.State)) s.Report.State = JobState::NotStarted;  // if the batch is cut short here
    states.push_back(std::move(s));
  }
  try {
    // Qualified, because the member of the same name hides the free function.
    orvane::SaveStates(statesDir_, states);
  } catch (const std::exception&) {
    // Without them a restart shows no states and a later batch converts these files again.
  }
}

void BatchFollow::StopAt(Batch& batch, size_t job, bool midway) {
  // The index may be one past the last job, when Stop found the last one whole; then there is no
  // output to remove. VirtualDub has ended by now, so it cannot write the file again.
  if (job < batch.Jobs.Jobs.size()) RemoveNewOutput(batch.Jobs.Jobs[job]);
  batch.Jobs.StoppedAt = job;
  batch.Jobs.StoppedMidway = midway;
}

void BatchFollow::Stop(FollowClock::time_point now) {
  for (Batch& batch : batches_) {
    // End stands last, so it is tried just on batches that run and are not stopped yet. If it
    // fails, the batch stays followed as it was.
    if (!batch.Jobs.VirtualDub.Running() || batch.Jobs.StoppedAt || !End(batch.Jobs.VirtualDub)) continue;
    // Ended now: the last job with an output of this batch is the one it was at, unless that one
    // is whole, when it had not begun the next.
    const std::vector<JobReport> reports = ReadJobStates(batch.Jobs);
    size_t at = 0;
    bool midway = true;
    for (size_t i = 0; i < reports.size(); ++i)
      if (reports[i].Size > 0 && !reports[i].Kept) at = i;
    // Of three jobs with the first two whole and no output for the third, at goes from 1 to 2, not
    // midway. With part of a third output, at is already 2 and the stop is midway.
    if (at < reports.size() && reports[at].State == JobState::Done && !reports[at].Kept) ++at, midway = false;
    StopAt(batch, at, midway);
    Read(batch, now);
  }
  // Cleared after the loop, so the reads in it add no paused time.
  paused_ = false;
}

// Marks the place from the last reports and ends nothing itself; Read does that. With job 0 done
// and job 1 converting, it marks 1, and the start of job 2 triggers the end.
void BatchFollow::StopAfterCurrent() {
  for (Batch& batch : batches_) {
    if (!batch.Jobs.VirtualDub.Running() || batch.Jobs.StoppedAt) continue;
    size_t at = 0;
    for (size_t i = 0; i < batch.Reports.size(); ++i)
      if (batch.Reports[i].State != JobState::Waiting && !batch.Reports[i].Kept) at = i;
    batch.StopAfter = at;
  }
}

bool BatchFollow::StoppingAfterCurrent() const {
  return std::any_of(batches_.begin(), batches_.end(), [](const Batch& b) { return b.StopAfter.has_value(); });
}

void BatchFollow::Pause(FollowClock::time_point now) {
  if (paused_) return;
  for (Batch& batch : batches_) {
    // Read while paused_ is still false, so the converting time up to now is counted.
    Read(batch, now);
    batch.Jobs.VirtualDub.Suspend();
  }
  paused_ = !batches_.empty();
  // The rows were filled before the flag changed; this second pass marks them as paused.
  for (Batch& batch : batches_) TakeReports(batch);
}

void BatchFollow::Resume(FollowClock::time_point now) {
  if (!paused_) return;
  for (Batch& batch : batches_) {
    batch.Jobs.VirtualDub.Resume();
    // Without this the stretch since the last look, spent suspended, would count as converting at
    // the next read.
    batch.LastLook = now;
  }
  paused_ = false;
  for (Batch& batch : batches_) TakeReports(batch);
}

}  // namespace orvane
