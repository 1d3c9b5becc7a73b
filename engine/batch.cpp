#include "engine/batch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/ansi_names.h"
#include "engine/avs_script.h"
#include "engine/batch_record.h"
#include "platform/errors.h"
#include "engine/files.h"
#include "engine/output_check.h"
#include "engine/output_claims.h"
#include "engine/new_file_writes.h"
#include "engine/output_names.h"
#include "engine/parallel_probe.h"
#include "engine/probe_worker.h"
#include "engine/paths.h"
#include "engine/script_paths.h"
#include "engine/probe.h"
#include "engine/saved_states.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "engine/vd_script.h"
#include "engine/version.h"
#include "platform/process.h"
#include "platform/program_dir.h"
#include "platform/temp.h"

namespace orvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string JobListHeader(size_t count) {
  std::string text;
  for (std::string_view line : {std::string_view("// VirtualDub job list (Sylia script format)"),
                                std::string_view("// This is a program generated file -- edit at your own risk.")})
    text.append(line).append(kCrLf);
  text.append("// This script created by ").append(kVersionText).append(kCrLf);
  text.append("//").append(kCrLf);
  text.append("// numjobs ").append(std::to_string(count)).append(kCrLf);
  text.append("//").append(kCrLf);
  text.append(kCrLf);
  return text;
}

constexpr std::string_view kJobEnd =
    "// endjob\r\n"
    "//\r\n"
    "//--------------------------------------------------\r\n"
    "\r\n";

// Enough for any jobs folder in use: a run of this many taken names after the system's next one
// is no longer a folder of batches but a fault.
constexpr int kBatchFolderAttempts = 100;

// A folder in the jobs folder, named like a fresh temporary file and created new by this run (an
// earlier batch's folder is never taken over); empty when no name is to be had. Each throw-away file
// stays until the end, so that the system does not offer a name found taken again.
std::string MakeBatchFolder(const std::string& appDir) {
  namespace fs = std::filesystem;
  const char separator = platform::PathSeparator();
  const std::string jobs = appDir + "jobs" + separator;
  CreateFolder(jobs);  // its own failure, not the batch folder's that would follow from it
  std::error_code ignored;

  std::vector<std::string> throwAways;
  struct Cleanup {
    std::vector<std::string>& files;
    ~Cleanup() {
      std::error_code ignored;
      for (const std::string& f : files) fs::remove(PathFromUtf8(f), ignored);
    }
  } cleanup{throwAways};
  for (int attempt = 0; attempt < kBatchFolderAttempts; ++attempt) {
    const std::string tempName = platform::GetTempJobName();
    if (tempName.empty()) return {};
    const std::string folder = jobs + std::string(FileNamePart(tempName));
    // With the temporary folder as the jobs folder the throw-away file holds the very name.
    if (PathCompareKey(folder) == PathCompareKey(tempName)) fs::remove(PathFromUtf8(tempName), ignored);
    else throwAways.push_back(tempName);
    std::error_code ec;
    if (fs::create_directory(PathFromUtf8(folder), ec)) return folder + separator;
    if (ec && ec != std::errc::file_exists)
      throw FileError(Text(TextId::CannotCreate, {folder + separator + " (" + ec.message() + ")"}));
  }
  return {};
}

// The expected failure for a path the run's scripts could not name, before anything is written.
std::string ScriptPathsRefusal(const BatchRequest& request) {
  std::string refusal = AvsPathRefusal(request.AppDir, TextId::AppFolderName);
  // A source the code page cannot hold is named by another form (AnsiNames), or left out.
  for (size_t i = 0; refusal.empty() && i < request.Sources.size(); ++i)
    refusal = ScriptPathRefusal(request.Sources[i], TextId::SourceFileName);
  if (refusal.empty()) refusal = ScriptPathRefusal(request.Settings.edtDstDirectory, TextId::OutputFolderName);
  return refusal;
}

// Why a source whose probe is not valid cannot be converted.
std::string LeftOutReason(const std::string& source) {
  if (!FileExists(source)) return Text(TextId::ReasonSourceMissing);
  if (!std::ifstream(PathFromUtf8(source), std::ios::binary)) return Text(TextId::ReasonSourceUnreadable);
  return Text(TextId::ReasonNotVideo);
}

// Whether Windows would reach the folder by another name: it drops a dot or a blank that ends a
// part of a path (not of one written "\\\\?\\", which it takes as it is).
bool EndsAPartInDotOrBlank(std::string_view folder) {
  if (folder.starts_with("\\\\?\\")) return false;
  size_t start = 0;
  for (size_t end = 0; end <= folder.size(); ++end) {
    if (end < folder.size() && folder[end] != '\\' && folder[end] != '/') continue;
    const std::string_view part = folder.substr(start, end - start);
    if (!part.empty() && part != "." && part != ".." && (part.back() == '.' || part.back() == ' ')) return true;
    start = end + 1;
  }
  return false;
}

// The message refusing the output folder, naming it with the reason, or empty when a new file can be
// made in it; checked before anything is written.
std::string OutputFolderRefusal(const std::string& folder) {
  if (folder.empty()) return Text(TextId::OutputFolderInvalid, {folder});
  const std::string why = EndsAPartInDotOrBlank(folder) ? Text(TextId::ReasonNameTrimmed) : NewFileRefusal(folder);
  if (why.empty()) return {};
  return Text(TextId::OutputFolderInvalid, {folder + " (" + why + ")"});
}

// Whether an earlier batch's output of this job is whole and was made from exactly these scripts.
bool AlreadyDone(const std::vector<SavedState>& saved, const std::string& source, const std::string& output,
                 const std::string& fingerprint, const OutputExpectation& expected) {
  for (const SavedState& s : saved) {
    if (s.Report.State != JobState::Done || s.Scripts != fingerprint || PathCompareKey(s.Source) != PathCompareKey(source) ||
        PathCompareKey(s.Report.Output) != PathCompareKey(output))
      continue;
    return StillHolds(s) && CheckOutput(PathFromUtf8(output), expected).Fault == OutputFault::None;
  }
  return false;
}

}  // namespace

std::string BatchProgressText(int k, int n) {
  return Text(TextId::ProcessingFile, {k, n});
}

BatchOutcome RunBatch(MediaInfoLibrary& mi, const BatchRequest& request, const BatchProgress& progress) {
  BatchOutcome outcome;
  const ConversionSettings& settings = request.Settings;
  if (!FileExists(request.VirtualDubExe)) {
    outcome.Message = Text(TextId::VirtualDubMissing, {request.VirtualDubExe});
    return outcome;
  }
  if (request.Sources.empty()) {
    outcome.Message = Text(TextId::AddFilesFirst);
    return outcome;
  }
  outcome.Message = ScriptPathsRefusal(request);
  if (outcome.Message.empty()) outcome.Message = OutputFolderRefusal(settings.edtDstDirectory);
  if (!outcome.Message.empty()) return outcome;
  outcome.BatchFolder = MakeBatchFolder(request.AppDir);
  if (outcome.BatchFolder.empty() || !FolderExists(outcome.BatchFolder)) {
    outcome.Message = Text(TextId::TempFolderInvalid, {platform::GetTempDirectory()});
    return outcome;
  }
  if (request.CodecLines.Empty()) {
    outcome.Message = Text(TextId::NoCodecLines);
    return outcome;
  }

  const int n = static_cast<int>(request.Sources.size());
  // The probes run ahead on worker threads, begun first so that their workers start while the
  // outputs are named; everything else happens here in list order (the scripts are written in that
  // order on threads of their own), so a run that stops leaves what the one-by-one run left.
  std::vector<TFileInfo> probed(request.Sources.size());
  ParallelProbe probes(mi, probed.size(), [&](MediaInfoLibrary& object, size_t i) {
    probed[i] = GetTFileInfo(object, request.Sources[i], settings, request.EmptyFileInfo);
  });
  const VerifiedOutputs verified = VerifiedOutputs::Read(request.AppDir);
  std::optional<OutputClaims> claims;
  claims.emplace(settings.edtDstDirectory, request.Sources, settings.cbVideoSize, request.Claimed, verified);
  std::vector<std::string> sources, avsPaths, avsTexts;
  std::vector<TFileInfo> infos;
  SubtitleChooser subtitles;
  AnsiNames names(outcome.BatchFolder);
  NewFileWrites scripts;
  // A script that could not be written ends the run as it would have at its own turn: its error
  // wins over what came after it.
  try {
    for (int i = 0; i < n; ++i) {
      if (scripts.Failed()) scripts.Finish();
      if (progress) progress(i + 1, n);
      const std::string& source = request.Sources[i];
      // A probe whose worker was lost or late costs its file only, as a file that is no video does.
      std::string probeFailure;
      try {
        probes.WaitFor(i);
      } catch (const ProbeWorkerLost& e) {
        probeFailure = e.what();
      }
      TFileInfo cur = probeFailure.empty() ? std::move(probed[i]) : request.EmptyFileInfo;
      if (!cur.Valid) {
        outcome.LeftOut.push_back(
            {static_cast<size_t>(i), source, probeFailure.empty() ? LeftOutReason(source) : probeFailure});
        continue;
      }
      const std::string avsPath = outcome.BatchFolder + "me" + std::to_string(sources.size()) + ".avs";
      std::string script;
      try {
        script = CreateAvsScript(source, request.AppDir, settings, cur, subtitles, names);
      } catch (const NoAnsiName&) {
        outcome.LeftOut.push_back({static_cast<size_t>(i), source, Text(TextId::ReasonNoAnsiName)});
        continue;
      }
      // The batch folder is new; a safe replacement would cost a rename per script (and under Wine
      // each new name a search of the growing folder).
      avsTexts.push_back(AvsScriptFileBytes(script));
      scripts.Write(avsPath, avsTexts.back());
      sources.push_back(source);
      avsPaths.push_back(avsPath);
      infos.push_back(std::move(cur));
    }
  } catch (...) {
    scripts.Finish();
    throw;
  }
  scripts.Finish();
  if (sources.empty()) {
    outcome.Message = Text(TextId::NothingToConvert) + LeftOutLines(outcome.LeftOut);
    return outcome;
  }
  // A source left out takes no output name from another: the others are named and claimed again.
  if (!outcome.LeftOut.empty()) {
    claims.reset();
    claims.emplace(settings.edtDstDirectory, sources, settings.cbVideoSize, request.Claimed, verified);
  }
  const OutputPlan& outputs = claims->Plan();

  std::string jobs;
  std::vector<OutputExpectation> expected;
  std::vector<std::string> fingerprints;
  std::vector<bool> kept;
  const std::vector<SavedState> saved = request.SkipDone ? ReadSavedStates(request.AppDir) : std::vector<SavedState>{};
  int written = 0;
  for (size_t j = 0; j < sources.size(); ++j) {
    auto processing = [&](const std::string& avsPath) {
      if (!settings.cb2pass) return CreateVDScript_Mode1(avsPath, outputs.Paths[j], settings, infos[j], request.CodecLines);
      std::string both;
      for (int pass : {1, 2})
        both += CreateVDScript_Mode1_2pass(avsPath, outputs.Paths[j], settings, infos[j], request.CodecLines, pass);
      return both;
    };
    expected.push_back(ExpectedOutput(settings, infos[j]));
    // The scripts' mark leaves out the batch folder, which every batch has anew.
    fingerprints.push_back(Fingerprint(avsTexts[j] + processing("me.avs")));
    kept.push_back(AlreadyDone(saved, sources[j], TaggedOutputPath(outputs.Paths[j], settings.cbVideoSize),
                               fingerprints.back(), expected.back()));
    if (kept.back()) continue;
    jobs.append("// job").append(std::to_string(++written)).append(kCrLf).append(kCrLf);
    jobs += processing(avsPaths[j]);
    jobs += kJobEnd;
  }
  jobs = JobListHeader(written) + jobs;
  jobs.append("// done").append(kCrLf).append(kCrLf);

  const std::string jobListPath = outcome.BatchFolder + "me.jobs";
  WriteFileReplacing(jobListPath, jobs);
  outcome.Renamed = outputs.Renamed;
  outcome.Jobs.TwoPass = settings.cb2pass;
  for (size_t j = 0; j < sources.size(); ++j) {
    Job& job = outcome.Jobs.Jobs.emplace_back();
    job.Source = sources[j];
    job.Output = TaggedOutputPath(outputs.Paths[j], settings.cbVideoSize);
    job.Expected = expected[j];
    job.Before = SnapshotOf(job.Output);
    job.Scripts = fingerprints[j];
    job.Kept = kept[j];
  }
  // Nothing left to convert: no VirtualDub.
  if (request.StartVirtualDub && written > 0 && FileExists(jobListPath))
    outcome.Jobs.VirtualDub = platform::StartProgram(request.VirtualDubExe, "/r /s \"" + jobListPath + "\" /x",
                                                     platform::ShowMode::Hidden);
  claims->HandTo(outcome.Jobs.VirtualDub);
  // Without its record the batch still runs; only a later start of the window cannot find it again.
  try {
    WriteBatchRecord(outcome.BatchFolder, outcome.Jobs);
  } catch (const std::exception&) {
  }
  return outcome;
}

void PutBackLeftOut(const std::vector<LeftOutSource>& leftOut, std::vector<std::string>& sources,
                    std::vector<JobReport>& reports) {
  for (const LeftOutSource& left : leftOut) {
    const size_t at = std::min(left.Index, reports.size());
    JobReport failed;
    failed.State = JobState::Failed;
    failed.Reason = left.Reason;
    reports.insert(reports.begin() + static_cast<std::ptrdiff_t>(at), failed);
    sources.insert(sources.begin() + static_cast<std::ptrdiff_t>(std::min(at, sources.size())), left.Source);
  }
}

std::string LeftOutLines(const std::vector<LeftOutSource>& leftOut) {
  std::string lines;
  for (const LeftOutSource& left : leftOut) lines += "\r\n" + Text(TextId::IncompleteLine, {left.Source, left.Reason});
  return lines;
}

}  // namespace orvane
