#pragma once
// The batch run: one AviSynth script per source and one VirtualDub job list in a fresh batch
// folder under "jobs", then VirtualDub started on that list. The window's begin command and the
// command-line front end both run it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_info.h"
#include "engine/job_states.h"
#include "engine/mediainfo.h"
#include "engine/output_names.h"
#include "engine/settings.h"
#include "engine/vcf.h"

namespace orvane {

struct BatchRequest {
  std::string AppDir;         // ends in the path separator
  std::string VirtualDubExe;  // full path
  std::vector<std::string> Sources;  // full paths, in list order
  ConversionSettings Settings;
  VcfCodecLines CodecLines;
  TFileInfo EmptyFileInfo;
  bool StartVirtualDub = true;  // false: write everything, start nothing
  // Leaves out every job whose output from an earlier batch still reads back whole and was made
  // from exactly the scripts this one would write (the saved states say so): it is done, kept.
  bool SkipDone = false;
  // The files VirtualDub writes for batches still followed: no output of this one is named so.
  std::vector<std::string> Claimed;
};

struct BatchOutcome {
  std::string Message;      // the expected failure that ended the run; empty when none
  std::vector<LeftOutSource> LeftOut;  // in list order; the jobs are the other sources
  std::string BatchFolder;  // full path with its final separator; empty when none was made
  std::vector<OutputRename> Renamed;  // outputs renamed so as not to write over another; once the job list is written
  // Once the job list is written: its jobs, and the VirtualDub started on it (Jobs.VirtualDub
  // tells whether the system accepted the start).
  BatchJobs Jobs;
};

// Called before each source with its position k (from 1) and the count n.
using BatchProgress = std::function<void(int k, int n)>;

// "processing file: k / n ... " (TextId::ProcessingFile), the progress text the status bar shows.
std::string BatchProgressText(int k, int n);

// Runs the checks in order (VirtualDub, sources, paths the scripts can name, batch folder, output
// folder, codec lines), stopping with their message. A source whose probe is not valid (or whose
// probe's worker was lost or late) is left out with its reason and the others are converted; when
// none is left, TextId::NothingToConvert with each source and its reason, and nothing is started.
// Outputs are named and claimed (OutputClaims) before anything is written, and again for the
// others when a source was left out; the claims pass to the VirtualDub started. Just before
// VirtualDub starts, each output is noted as it is,
// so that following the batch tells its outputs by their change. FileError (path and reason) when
// the batch folder cannot be
// created or a file cannot be written; the errors of the probe and the script builders pass through.
// Files written before a failure stay.
// The sources are probed ahead on worker threads, each through its own `mi.OneObject()`.
BatchOutcome RunBatch(MediaInfoLibrary& mi, const BatchRequest& request, const BatchProgress& progress);

// The jobs' sources and reports with each left-out source put back at its place as failed with its
// reason: the whole list as the user gave it.
void PutBackLeftOut(const std::vector<LeftOutSource>& leftOut, std::vector<std::string>& sources,
                    std::vector<JobReport>& reports);

// One line per left-out source, "source (reason)" (TextId::IncompleteLine), each after a line break.
std::string LeftOutLines(const std::vector<LeftOutSource>& leftOut);

}  // namespace orvane
