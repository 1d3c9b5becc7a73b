#pragma once
// Following the batches VirtualDub runs, for the window and the command line alike: each job's
// state and progress, the time left, the user's stop, stop after this file and pause, and the
// rows the last ended batch left to convert again. The callers show what it says and pass the
// user's commands on; nothing here blocks for longer than ending a VirtualDub takes.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/job_states.h"
#include "engine/settings.h"

namespace orvane {

using FollowClock = std::chrono::steady_clock;
using RowId = std::uintptr_t;  // a list row, whatever rows are added or removed meanwhile; 0: none

// How far a batch is: job k of n (the last that no longer waits), its share of the work done and
// the seconds left at the rate measured in this batch; -1 while not known.
struct BatchFigures {
  int Job = 0;
  int Jobs = 0;
  int Percent = -1;
  int SecondsLeft = -1;
};

// What a row shows of its job.
struct RowReport {
  JobReport Report;
  int Percent = -1;      // while converting (in two passes: the second), never going back
  int SecondsLeft = -1;  // of the file, once a few seconds are measured
  int PassSeconds = -1;  // during a first pass, the time it has taken so far
  bool Paused = false;
};

// The work a job asks for (frames, each pass counted) and how much of it is written, and the
// figures of the batch from them at `activeSeconds` of converting. A job of unknown length
// counts as long as the known ones on average.
struct JobWork {
  std::int64_t Total = -1;  // -1: not known
  std::int64_t Written = 0;
  bool Over = false;        // the job has ended, whatever it came to
};
BatchFigures FiguresOf(const std::vector<JobWork>& work, double activeSeconds);

// At least this much converting is measured before a time left is shown.
inline constexpr double kMeasuredSeconds = 3;

class BatchFollow {
 public:
  struct Ended {
    BatchJobs Jobs;
    std::vector<JobReport> Reports;
    std::vector<RowId> Rows;
    std::vector<LeftOutSource> LeftOut;  // the sources the batch left out
  };

  // Follows a batch whose VirtualDub was started; `rows` gives each job's row. The rows become
  // this batch's; states made with settings other than `settings` are cleared. The sources the
  // batch left out, with `leftOutRows` their rows, are failed with their reasons from the start,
  // and the retry converts them again.
  void Follow(BatchJobs jobs, std::vector<RowId> rows, const ConversionSettings& settings, FollowClock::time_point now,
              std::vector<LeftOutSource> leftOut = {}, std::vector<RowId> leftOutRows = {});
  // The same for a batch that left out every source and started nothing.
  void LeftOutAll(const std::vector<LeftOutSource>& leftOut, const std::vector<RowId>& rows,
                  const ConversionSettings& settings);

  // Reads every batch's files; returns the batches whose VirtualDub has ended, with their final
  // states, no longer followed. The rows they leave unconverted become the retry set.
  std::vector<Ended> Look(FollowClock::time_point now);

  // The one place that says whether a followed VirtualDub runs.
  bool Converting() const;
  // Whether any VirtualDub runs, followed or started by the user: the jobs folder stays for it.
  bool VirtualDubRuns() const;
  std::vector<BatchFigures> Figures() const;
  // The whole percentage of every followed batch together; -1 when none is known.
  int TotalPercent() const;
  const RowReport* Row(RowId row) const;
  // The files the followed batches write: no other batch may name them.
  std::vector<std::string> Claimed() const;

  const std::unordered_set<RowId>& RetryRows() const { return retry_; }
  // Rows no longer in the list take their states and their retry with them.
  void KeepRows(const std::unordered_set<RowId>& present);
  // The settings now: other ones than those the states were made with clear them; true then.
  bool SettingsNow(const ConversionSettings& settings);
  // Keeps every batch's states in the application folder's saved states as they change.
  void KeepStatesIn(std::string appDir) { statesDir_ = std::move(appDir); }
  // Puts back the saved states of these rows (each with its source, in list order) that were made
  // with these settings and whose outputs are still the files they were taken on; the rows among
  // them not converted become the retry set.
  void RestoreSaved(const std::vector<std::pair<RowId, std::string>>& rows, const ConversionSettings& settings);
  const ConversionSettings& StatesSettings() const { return settings_; }

  // Ends every VirtualDub now: the job it was at is stopped, its new output removed, and the jobs
  // after it are not started.
  void Stop(FollowClock::time_point now);
  // Lets the jobs being written finish, and ends VirtualDub once it begins the next one.
  void StopAfterCurrent();
  bool StoppingAfterCurrent() const;
  // Holds and lets go every thread of every VirtualDub; the time left does not count meanwhile.
  void Pause(FollowClock::time_point now);
  void Resume(FollowClock::time_point now);
  bool Paused() const { return paused_; }

 private:
  struct Batch {
    int Serial = 0;
    BatchJobs Jobs;
    std::vector<RowId> Rows;
    std::vector<JobReport> Reports;
    double ActiveSeconds = 0;  // converting, not paused
    FollowClock::time_point LastLook;
    std::vector<double> JobSeconds;  // per job, converting
    std::vector<int> Percents;       // per job, the highest shown
    int Percent = -1;                // the highest shown
    std::optional<size_t> StopAfter;  // the job after which it stops
    std::string Settings;             // their fingerprint, kept with the states
    BatchFigures Figures;
    std::vector<LeftOutSource> LeftOut;
    std::vector<RowId> LeftOutRows;
  };
  void MarkLeftOut(int serial, const std::vector<LeftOutSource>& leftOut, const std::vector<RowId>& rows,
                   const ConversionSettings& settings);
  void Read(Batch& batch, FollowClock::time_point now);
  // VirtualDub has been ended: `job` is the first not converted, stopped midway or not begun.
  void StopAt(Batch& batch, size_t job, bool midway);
  void TakeReports(Batch& batch);
  void SaveStates(const Batch& batch) const;
  std::string statesDir_;
  std::vector<Batch> batches_;
  std::unordered_map<RowId, std::pair<int, RowReport>> rows_;  // by row: the batch's serial and the report
  std::unordered_set<RowId> retry_;
  ConversionSettings settings_;
  int lastSerial_ = 0;
  bool paused_ = false;
};

// The settings the states depend on: all but those that change nothing in the output.
ConversionSettings ForOutput(ConversionSettings s);

// "1:02:03" or "2:03".
std::string DurationText(int seconds);

}  // namespace orvane
