#include "engine/batch.h"

#include <filesystem>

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
  for (size_t i = 0; refusal.empty() && i < request.Sources.size(); ++i)
    refusal = AvsPathRefusal(request.Sources[i], TextId::SourceFileName);
  if (refusal.empty()) refusal = ScriptPathRefusal(request.Settings.edtDstDirectory, TextId::OutputFolderName);
  return refusal;
}

}  // namespace

std::string BatchProgressText(int k, int n) {
  return Text(TextId::ProcessingFile, {k, n});
}

BatchOutcome RunBatch(MediaInfoLibrary& mi, const BatchRequest& request, const BatchProgress& progress) {
  BatchOutcome outcome;
  const ConversionSettings& settings = request.Settings;
  if (!FileExists(request.VirtualDubExe)) {
    outcome.Message = Text(TextId::VirtualDubMissing);
    return outcome;
  }
  if (request.Sources.empty()) {
    outcome.Message = Text(TextId::AddFilesFirst);
    return outcome;
  }
  outcome.Message = ScriptPathsRefusal(request);
  if (!outcome.Message.empty()) return outcome;
  outcome.BatchFolder = MakeBatchFolder(request.AppDir);
  if (outcome.BatchFolder.empty() || !FolderExists(outcome.BatchFolder)) {
    outcome.Message = Text(TextId::TempFolderInvalid);
    return outcome;
  }
  if (!FolderExists(settings.edtDstDirectory)) {
    outcome.Message = Text(TextId::OutputFolderInvalid);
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
  OutputClaims claims(settings.edtDstDirectory, request.Sources, settings.cbVideoSize, request.Claimed,
                      VerifiedOutputs::Read(request.AppDir));
  const OutputPlan& outputs = claims.Plan();
  std::vector<OutputExpectation> expected;
  std::string jobs = JobListHeader(request.Sources.size());
  SubtitleChooser subtitles;
  NewFileWrites scripts;
  // A script that could not be written ends the run as it would have at its own turn: its error
  // wins over what came after it.
  try {
    for (int i = 0; i < n; ++i) {
      if (scripts.Failed()) scripts.Finish();
      const int k = i + 1;
      if (progress) progress(k, n);
      const std::string& source = request.Sources[i];
      const std::string& output = outputs.Paths[i];

      // A probe whose worker was lost or late costs its file only, as a file that is no video does.
      std::string probeFailure;
      try {
        probes.WaitFor(i);
      } catch (const ProbeWorkerLost& e) {
        probeFailure = e.what();
      }
      const TFileInfo cur = probeFailure.empty() ? std::move(probed[i]) : request.EmptyFileInfo;
      if (!cur.Valid) {
        scripts.Finish();
        outcome.Message = probeFailure.empty() ? Text(TextId::SourceInvalid) + "\r\n" + source : probeFailure;
        return outcome;
      }
      const std::string avsPath = outcome.BatchFolder + "me" + std::to_string(i) + ".avs";
      // The batch folder is new; a safe replacement would cost a rename per script (and under Wine
      // each new name a search of the growing folder).
      scripts.Write(avsPath, AvsScriptFileBytes(CreateAvsScript(source, request.AppDir, settings, cur, subtitles)));

      jobs.append("// job").append(std::to_string(k)).append(kCrLf).append(kCrLf);
      if (settings.cb2pass) {
        for (int pass : {1, 2})
          jobs += CreateVDScript_Mode1_2pass(avsPath, output, settings, cur, request.CodecLines, pass);
      } else {
        jobs += CreateVDScript_Mode1(avsPath, output, settings, cur, request.CodecLines);
      }
      jobs += kJobEnd;
      expected.push_back(ExpectedOutput(settings, cur));
    }
  } catch (...) {
    scripts.Finish();
    throw;
  }
  scripts.Finish();
  jobs.append("// done").append(kCrLf).append(kCrLf);

  const std::string jobListPath = outcome.BatchFolder + "me.jobs";
  WriteFileReplacing(jobListPath, jobs);
  outcome.Renamed = outputs.Renamed;
  outcome.Jobs.TwoPass = settings.cb2pass;
  for (int i = 0; i < n; ++i) {
    Job& job = outcome.Jobs.Jobs.emplace_back();
    job.Source = request.Sources[i];
    job.Output = TaggedOutputPath(outputs.Paths[i], settings.cbVideoSize);
    job.Expected = expected[i];
    job.Before = SnapshotOf(job.Output);
  }
  if (request.StartVirtualDub && FileExists(jobListPath))
    outcome.Jobs.VirtualDub = platform::StartProgram(request.VirtualDubExe, "/r /s \"" + jobListPath + "\" /x",
                                                     platform::ShowMode::Hidden);
  claims.HandTo(outcome.Jobs.VirtualDub);
  // Without its record the batch still runs; only a later start of the window cannot find it again.
  try {
    WriteBatchRecord(outcome.BatchFolder, outcome.Jobs);
  } catch (const std::exception&) {
  }
  return outcome;
}

}  // namespace orvane
