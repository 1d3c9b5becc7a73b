#include "cli/commands.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "cli/probe_record.h"
#include "engine/avs_script.h"
#include "engine/batch.h"
#include "engine/batch_follow.h"
#include "engine/file_info.h"
#include "engine/files.h"
#include "engine/folder_videos.h"
#include "engine/job_states.h"
#include "engine/mediainfo.h"
#include "engine/output_claims.h"
#include "engine/output_names.h"
#include "engine/paths.h"
#include "engine/probe.h"
#include "engine/probe_worker.h"
#include "engine/script_paths.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "engine/vd_script.h"
#include "engine/verified_outputs.h"
#include "platform/errors.h"
#include "platform/console.h"
#include "platform/power.h"
#include "platform/program_dir.h"

namespace orvane::cli {
namespace {

constexpr char kInvalidSource[] = "Error: Source file is invalid.";
constexpr char kVcfHint[] = "Hint: name a codec settings file of the vcf folder with --vcf NAME.";

// The library, loaded only when a probe needs it: the checks before that give their own message
// whether or not it is there.
class MediaInfoOnFirstUse : public MediaInfoLibrary {
 public:
  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override { return RealMediaInfo().Open(pathUtf8); }
  std::unique_ptr<MediaInfoLibrary> OneObject() override { return RealMediaInfo().OneObject(); }
  // Loaded here only when no worker starts.
  std::unique_ptr<MediaInfoLibrary> ObjectInWorker() override {
    return ObjectInProbeWorker(ProbeWorkerProgram(), [] { return RealMediaInfo().OneObject(); });
  }
};

// A source that is no video is told by Valid in the record: avs and vd refuse it, while the probe
// command prints the record as it is.
TFileInfo Probe(MediaInfoLibrary& mi, const CommandSetup& setup, const std::string& source) {
  return GetTFileInfo(mi, source, setup.settings, MakeEmptyFileInfo());
}

std::string CliText(std::string_view message) { return StrReplaceAll(message, "\r\n", "\n", true); }

// Renames go to the notes, not the message, because a message makes the exit status 1.
void AddRenames(Result& result, const std::vector<OutputRename>& renamed) {
  for (const OutputRename& r : renamed) result.notes.push_back("Output renamed: " + RenameLine(r));
}

std::string StateWord(JobState state) {
  switch (state) {
    case JobState::Done: return "done";
    case JobState::Incomplete: return "incomplete";
    case JobState::Stopped: return "stopped";
    case JobState::NotStarted: return "not-started";
    default: return "failed";
  }
}

// The progress of the running batch on stderr: on a console one line drawn again in place; else
// a line "progress K/N P% S" (tab-separated, S the seconds left or "-") each time the file's
// whole percentage changes.
class ProgressLines {
 public:
  void Show(const BatchFollow& follow) {
    const std::vector<BatchFigures> figures = follow.Figures();
    if (figures.empty()) return;
    const BatchFigures& f = figures.front();
    const RowReport* row = follow.Row(static_cast<RowId>(f.Job));
    const int percent = row && row->Percent >= 0 ? row->Percent : 0;
    const std::string jobs = std::to_string(f.Job) + "/" + std::to_string(f.Jobs);
    if (console_) {
      std::string line = "job " + jobs + ": " + std::to_string(percent) + "%";
      if (f.SecondsLeft >= 0) line += ", batch " + DurationText(f.SecondsLeft) + " left";
      line.resize(std::max(line.size(), drawn_), ' ');
      drawn_ = line.size();
      platform::WriteText(platform::StdStream::Err, "\r" + line);
    } else if (jobs != lastJobs_ || percent != lastPercent_) {
      platform::WriteText(platform::StdStream::Err, "progress\t" + jobs + "\t" + std::to_string(percent) + "%\t" +
                                                        (f.SecondsLeft < 0 ? "-" : std::to_string(f.SecondsLeft)) + "\n");
    }
    lastJobs_ = jobs;
    lastPercent_ = percent;
  }
  void End() {
    if (console_ && drawn_) platform::WriteText(platform::StdStream::Err, "\n");
  }

 private:
  bool console_ = platform::IsConsole(platform::StdStream::Err);
  size_t drawn_ = 0;
  std::string lastJobs_;
  int lastPercent_ = -1;
};

// Follows the batch until its VirtualDub ends, showing its progress once a second; Ctrl+C (or
// Ctrl+Break, or the console closing) stops it as the window's stop does. The final states.
std::vector<JobReport> FollowToTheEnd(BatchJobs& jobs, const ConversionSettings& settings, const std::string& appDir) {
  platform::CatchConsoleStop();
  BatchFollow follow;
  follow.KeepStatesIn(appDir);
  std::vector<RowId> rows;
  for (size_t i = 0; i < jobs.Jobs.size(); ++i) rows.push_back(i + 1);  // a row per job, for its figures
  const platform::Process virtualDub = jobs.VirtualDub;
  follow.Follow(std::move(jobs), rows, settings, FollowClock::now());
  ProgressLines progress;
  platform::CurrentPower().KeepAwake(true);  // a night's batch is not cut short by the system's sleep
  for (auto nextLook = FollowClock::now();;) {
    if (platform::ConsoleStopAsked() && follow.Converting()) follow.Stop(FollowClock::now());
    if (FollowClock::now() >= nextLook || !virtualDub.Running()) {
      std::vector<BatchFollow::Ended> ended = follow.Look(FollowClock::now());
      if (!ended.empty()) {
        progress.End();
        platform::CurrentPower().KeepAwake(false);
        platform::ConsoleStopDone();
        jobs = std::move(ended.front().Jobs);
        return std::move(ended.front().Reports);
      }
      progress.Show(follow);
      nextLook += std::chrono::seconds(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

Result Batch(const Options& options, const CommandSetup& setup) {
  BatchRequest request;
  request.AppDir = setup.appDir;
  request.VirtualDubExe = setup.appDir + "VirtualDub" + platform::PathSeparator() + "VirtualDub.exe";
  // A folder named brings in the videos of its tree.
  const NamedSources named = WithFoldersOpened(setup.sources);
  for (const NamedSource& source : named.Sources) request.Sources.push_back(source.Path);
  request.Settings = setup.settings;
  request.CodecLines = setup.codecLines;
  request.EmptyFileInfo = MakeEmptyFileInfo();
  request.StartVirtualDub = !options.noStart;
  request.SkipDone = options.skipDone;
  MediaInfoOnFirstUse mi;
  BatchOutcome outcome = RunBatch(mi, request, [](int k, int n) {
    platform::WriteText(platform::StdStream::Err, BatchProgressText(k, n) + "\n");
  });
  Result result;
  if (named.NonVideos > 0) result.notes.push_back(Text(TextId::SkippedNonVideos, {named.NonVideos}));
  auto leftOutLine = [](const std::string& source, const std::string& reason) {
    return "failed\t" + source + "\t" + reason + "\n";
  };
  result.message = CliText(outcome.Message);
  if (outcome.Message == Text(TextId::NoCodecLines) && !options.vcf) result.message += std::string("\n") + kVcfHint;
  if (!result.message.empty()) {
    for (const LeftOutSource& left : outcome.LeftOut) result.output += leftOutLine(left.Source, left.Reason);
    return result;
  }
  AddRenames(result, outcome.Renamed);
  result.output = outcome.BatchFolder + "\n";
  const bool left = std::any_of(outcome.Jobs.Jobs.begin(), outcome.Jobs.Jobs.end(), [](const Job& j) { return !j.Kept; });
  if (request.StartVirtualDub && left && !outcome.Jobs.VirtualDub) {
    result.message = "Error: VirtualDub could not be started: " + request.VirtualDubExe;
    return result;
  }
  if (!options.wait) {
    for (const LeftOutSource& left : outcome.LeftOut) result.output += leftOutLine(left.Source, left.Reason);
    if (!outcome.LeftOut.empty()) result.message = CliText(Text(TextId::FailedHeading) + LeftOutLines(outcome.LeftOut));
    return result;
  }
  const std::vector<JobReport> jobReports = FollowToTheEnd(outcome.Jobs, request.Settings, request.AppDir);
  try {
    NoteEndedBatch(request.AppDir, outcome.Jobs, jobReports);
  } catch (const FileError& e) {
    result.notes.push_back(CliText(e.what()));  // the outputs stand; only a later batch renames instead of replacing
  }
  // The sources left out in their places among the jobs.
  std::vector<JobReport> reports = jobReports;
  std::vector<std::string> sources = SourcesOf(outcome.Jobs);
  PutBackLeftOut(outcome.LeftOut, sources, reports);
  for (size_t i = 0; i < reports.size(); ++i) {
    const JobReport& r = reports[i];
    if (!r.Reason.empty()) {
      result.output += leftOutLine(sources[i], r.Reason);
      continue;
    }
    result.output += StateWord(r.State) + "\t" + r.Output;
    // A stopped job's output is gone, or what was there before.
    if (r.State == JobState::Stopped || r.State == JobState::NotStarted) {
      result.output += "\n";
      continue;
    }
    result.output += "\t" + std::to_string(r.Size);
    if (const std::string reason = IncompleteReason(r); !reason.empty()) result.output += "\t" + reason;
    if (r.Kept) result.output += "\tkept";
    result.output += "\n";
  }
  if (!AllDone(reports)) result.message = CliText(BatchSummaryText(sources, reports));
  return result;
}

}  // namespace

Result RunCommand(const Options& options) {
  // A POSIX name may be any bytes; one that is not UTF-8 names no file the engine can reach.
  for (const std::string& file : options.files) {
    if (ValidUtf8(file) == file) continue;
    Result refused;
    refused.message = std::string(kInvalidSource) + "\n" + ValidUtf8(file);
    return refused;
  }
  const std::string currentDir = AddPathSeparator(PathToUtf8(std::filesystem::current_path()));
  const CommandSetup setup = MakeSetup(options, currentDir, platform::ProgramDirectory());
  if (options.command == "batch") return Batch(options, setup);

  const ConversionSettings& s = setup.settings;
  const std::string& source = setup.sources.front();
  Result result;
  if (!FileExists(source)) {
    result.message = std::string(kInvalidSource) + "\n" + source;
    return result;
  }
  if (options.command == "probe") {
    result.output = FormatProbeRecord(Probe(RealMediaInfo(), setup, source));
    return result;
  }
  if (options.command == "info") {
    result.output = FullInformationText(RealMediaInfo(), source);
    return result;
  }

  // avs, vd: the source is named in the AviSynth script.
  // A name beyond the code page is written by its short form, where the volume keeps one.
  std::string refusal = ScriptPathRefusal(source, TextId::SourceFileName);
  if (refusal.empty() && options.command == "avs") refusal = AvsPathRefusal(setup.appDir, TextId::AppFolderName);
  if (!refusal.empty()) {
    result.message = CliText(refusal);
    return result;
  }
  TFileInfo info = Probe(RealMediaInfo(), setup, source);
  if (!info.Valid) {
    result.message = std::string(kInvalidSource) + "\n" + source;
    return result;
  }
  result.outputIsScript = true;
  if (options.command == "avs") {
    try {
      result.output = AvsScriptFileBytes(CreateAvsScript(source, setup.appDir, s, info));
    } catch (const NoAnsiName& e) {
      result.outputIsScript = false;
      result.message = CliText(Text(TextId::NotInCodePage, {Text(TextId::SourceFileName)}) + "\r\n" + e.Path());
    }
    return result;
  }
  const OutputPlan outputs = PlanOutputs(s.edtDstDirectory, {source}, s.cbVideoSize, {}, VerifiedOutputs::Read(setup.appDir));
  AddRenames(result, outputs.Renamed);
  const std::string& outputPath = outputs.Paths.front();
  if (s.cb2pass) {
    result.output = CreateVDScript_Mode1_2pass(setup.avsPath, outputPath, s, info, setup.codecLines, 1) +
                    CreateVDScript_Mode1_2pass(setup.avsPath, outputPath, s, info, setup.codecLines, 2);
  } else {
    result.output = CreateVDScript_Mode1(setup.avsPath, outputPath, s, info, setup.codecLines);
  }
  return result;
}

}  // namespace orvane::cli
