#include "cli/commands.h"

#include <filesystem>
#include <iostream>

#include "cli/probe_record.h"
#include "engine/avs_script.h"
#include "engine/batch.h"
#include "engine/file_info.h"
#include "engine/job_states.h"
#include "engine/mediainfo.h"
#include "engine/paths.h"
#include "engine/probe.h"
#include "engine/text.h"
#include "engine/vd_script.h"
#include "platform/program_dir.h"

namespace orvane::cli {
namespace {

constexpr char kInvalidSource[] = "Error: Source file is invalid.";

std::string FullPath(const std::string& path) {
  return PathToUtf8(std::filesystem::absolute(PathFromUtf8(path)).lexically_normal());
}

TFileInfo Probe(const CommandSetup& setup, const std::string& source) {
  return GetTFileInfo(RealMediaInfo(), source, setup.settings, MakeEmptyFileInfo());
}

}  // namespace

Result RunCommand(const Options& options) {
  const std::string currentDir = AddPathSeparator(PathToUtf8(std::filesystem::current_path()));
  const CommandSetup setup = MakeSetup(options, currentDir, platform::ProgramDirectory());
  const ConversionSettings& s = setup.settings;
  std::vector<std::string> sources;
  for (const std::string& f : options.files) sources.push_back(FullPath(f));
  const std::string& source = sources.front();
  Result result;

  if (options.command == "probe") {
    result.output = FormatProbeRecord(Probe(setup, source));
  } else if (options.command == "info") {
    result.output = FullInformationText(RealMediaInfo(), source);
    if (result.output.empty()) result.message = kInvalidSource;
  } else if (options.command == "avs" || options.command == "vd") {
    TFileInfo info = Probe(setup, source);
    if (!info.Valid) {
      result.message = std::string(kInvalidSource) + "\n" + source;
    } else if (options.command == "avs") {
      result.output = AvsScriptFileBytes(CreateAvsScript(source, setup.appDir, s, info));
    } else {
      const std::string avsPath = options.avs ? FullPath(*options.avs) : currentDir + "me0.avs";
      const std::string outputPath = OutputPathFor(s.edtDstDirectory, source);
      if (s.cb2pass) {
        result.output = CreateVDScript_Mode1_2pass(avsPath, outputPath, s, info, setup.codecLines, 1) +
                        CreateVDScript_Mode1_2pass(avsPath, outputPath, s, info, setup.codecLines, 2);
      } else {
        result.output = CreateVDScript_Mode1(avsPath, outputPath, s, info, setup.codecLines);
      }
    }
  } else {
    // batch
    BatchRequest request;
    request.AppDir = setup.appDir;
    request.VirtualDubExe = setup.appDir + "VirtualDub" + platform::PathSeparator() + "VirtualDub.exe";
    request.Sources = sources;
    request.Settings = s;
    request.CodecLines = setup.codecLines;
    request.EmptyFileInfo = MakeEmptyFileInfo();
    request.StartVirtualDub = !options.noStart;
    BatchOutcome outcome = RunBatch(RealMediaInfo(), request, [](int k, int n) {
      std::cerr << BatchProgressText(k, n) << "\n";
    });
    result.message = StrReplaceAll(outcome.Message, "\r\n", "\n", true);
    if (result.message.empty()) result.output = outcome.BatchFolder + "\n";
    if (result.message.empty() && options.wait) {
      outcome.Jobs.VirtualDub.Wait();
      // Once VirtualDub has ended every job is done or failed.
      const std::vector<JobReport> reports = ReadJobStates(outcome.Jobs);
      for (const JobReport& r : reports)
        result.output += (r.State == JobState::Done ? "done\t" : "failed\t") + r.Output + "\t" +
                         std::to_string(r.Size) + "\n";
      if (!AllDone(reports)) result.message = StrReplaceAll(BatchSummaryText(outcome.Jobs, reports), "\r\n", "\n", true);
    }
  }
  return result;
}

}  // namespace orvane::cli
