#include "engine/batch.h"

#include <filesystem>

#include "engine/avs_script.h"
#include "engine/errors.h"
#include "engine/files.h"
#include "engine/parallel_probe.h"
#include "engine/paths.h"
#include "engine/probe.h"
#include "engine/text.h"
#include "engine/vd_script.h"
#include "engine/version.h"
#include "platform/process.h"
#include "platform/program_dir.h"
#include "platform/temp.h"

namespace orvane {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The part after the last folder separator (or the drive colon on Windows).
std::string_view FileNamePart(std::string_view path) {
  const std::string_view delimiters = platform::PathSeparator() == '\\' ? "\\:" : "/";
  size_t cut = path.find_last_of(delimiters);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string WithAviExtension(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.rfind('.'))) + ".avi";
}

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

// A fresh folder named like a new temporary file, in the jobs folder; empty when no name is to be had.
std::string MakeBatchFolder(const std::string& appDir) {
  std::string tempName = platform::GetTempJobName();
  if (tempName.empty()) return {};
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(tempName), ignored);

  const char separator = platform::PathSeparator();
  std::string folder = appDir + "jobs" + separator + std::string(FileNamePart(tempName));
  std::error_code ec;
  std::filesystem::create_directories(PathFromUtf8(folder), ec);
  folder += separator;
  if (ec) throw FileError("Cannot create " + folder);
  return folder;
}

}  // namespace

std::string OutputPathFor(std::string_view outputFolder, std::string_view source) {
  return AddPathSeparator(outputFolder) + WithAviExtension(FileNamePart(source));
}

std::string BatchProgressText(int k, int n) {
  return "processing file: " + std::to_string(k) + " / " + std::to_string(n) + " ... ";
}

BatchOutcome RunBatch(MediaInfoLibrary& mi, const BatchRequest& request, const BatchProgress& progress) {
  BatchOutcome outcome;
  const ConversionSettings& settings = request.Settings;
  if (!FileExists(request.VirtualDubExe)) {
    outcome.Message = "Error: VirtualDub not found, please reinstall Trellane.";
    return outcome;
  }
  if (request.Sources.empty()) {
    outcome.Message = "Please add video files first!";
    return outcome;
  }
  outcome.BatchFolder = MakeBatchFolder(request.AppDir);
  if (outcome.BatchFolder.empty() || !FolderExists(outcome.BatchFolder)) {
    outcome.Message = "Error: Temporary directory is invalid!";
    return outcome;
  }
  if (!FolderExists(settings.edtDstDirectory)) {
    outcome.Message = "Error: Taget directory is invalid!";
    return outcome;
  }
  if (request.CodecLines.Empty()) {
    outcome.Message = "Error: Cannot detect the VirtualDub configuration file (*.VCF), try another one! ";
    return outcome;
  }

  const int n = static_cast<int>(request.Sources.size());
  std::string jobs = JobListHeader(request.Sources.size());
  SubtitleChooser subtitles;
  // The probes run ahead on worker threads; everything else, files above all, happens here in
  // list order, so a run that stops leaves what the one-by-one run left.
  std::vector<TFileInfo> probed(request.Sources.size());
  ParallelProbe probes(mi, probed.size(), [&](MediaInfoLibrary& object, size_t i) {
    probed[i] = GetTFileInfo(object, request.Sources[i], settings, request.EmptyFileInfo);
  });
  for (int i = 0; i < n; ++i) {
    const int k = i + 1;
    if (progress) progress(k, n);
    const std::string& source = request.Sources[i];
    const std::string output = OutputPathFor(settings.edtDstDirectory, source);

    probes.WaitFor(i);
    const TFileInfo cur = std::move(probed[i]);
    if (!cur.Valid) {
      outcome.Message = "Error: Source file is invalid.\r\n" + source;
      return outcome;
    }
    const std::string avsPath = outcome.BatchFolder + "me" + std::to_string(i) + ".avs";
    WriteFileReplacing(avsPath, AvsScriptFileBytes(CreateAvsScript(source, request.AppDir, settings, cur, subtitles)));

    jobs.append("// job").append(std::to_string(k)).append(kCrLf).append(kCrLf);
    if (settings.cb2pass) {
      for (int pass : {1, 2})
        jobs += CreateVDScript_Mode1_2pass(avsPath, output, settings, cur, request.CodecLines, pass);
    } else {
      jobs += CreateVDScript_Mode1(avsPath, output, settings, cur, request.CodecLines);
    }
    jobs += kJobEnd;
  }
  jobs.append("// done").append(kCrLf).append(kCrLf);

  const std::string jobListPath = outcome.BatchFolder + "me.jobs";
  WriteFileReplacing(jobListPath, jobs);
  if (request.StartVirtualDub && FileExists(jobListPath))
    outcome.Started = platform::StartProgram(request.VirtualDubExe, "/r /s \"" + jobListPath + "\" /x",
                                             platform::ShowMode::Hidden);
  return outcome;
}

}  // namespace orvane
