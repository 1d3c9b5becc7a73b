#pragma once
// The output files of a batch, named after their sources. No job writes over another job's output,
// a listed source, an output another batch claims or a file that is not an earlier output of ours:
// names are compared as Windows compares them, without regard to case, and files by their
// identity, whatever the spelling that reaches them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/verified_outputs.h"

namespace orvane {

// The part of a path after its last folder separator (or the drive colon on Windows).
std::string_view FileNamePart(std::string_view path);

// The output folder with its separator, then the source's file name with the extension ".avi".
std::string OutputPathFor(std::string_view outputFolder, std::string_view source);

// The file VirtualDub writes for an output path: size presets 0 and 3 put their tag before the name.
std::string TaggedOutputPath(std::string_view outputPath, int videoSize);

struct OutputRename {
  std::string Source;
  std::string Output;  // the file VirtualDub writes, tag included
};

struct OutputPlan {
  std::vector<std::string> Paths;     // per source, the output path the processing-script builders take
  std::vector<OutputRename> Renamed;  // the outputs that are not named as OutputPathFor names them
};

// Each source's output path, in list order. The first keeps the name OutputPathFor gives; one that
// would be an earlier job's output, any listed source, a claimed file (one another batch writes or
// will write) or a file on disk that is not one of `ours` unchanged gets " (2)", " (3)", ...
// before ".avi", the first number free in the batch and on disk, where again only such an output
// of ours may be replaced. The next number of each name is remembered, so that many sources of
// one name plan as fast as as many names.
OutputPlan PlanOutputs(std::string_view outputFolder, const std::vector<std::string>& sources, int videoSize,
                       const std::vector<std::string>& claimed = {}, const VerifiedOutputs& ours = {});

// "source -> output", how a rename is told.
std::string RenameLine(const OutputRename& rename);
// The message after a run that renamed outputs, one line per rename.
std::string RenamedOutputsMessage(const std::vector<OutputRename>& renamed);

}  // namespace orvane
