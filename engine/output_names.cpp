#include "engine/output_names.h"

#include <unordered_set>

#include "engine/paths.h"
#include "engine/presets.h"
#include "engine/texts.h"
#include "platform/program_dir.h"

namespace orvane {
namespace {

std::string_view WithoutExtension(std::string_view fileName) { return fileName.substr(0, fileName.rfind('.')); }

}  // namespace

std::string_view FileNamePart(std::string_view path) {
  const std::string_view delimiters = platform::PathSeparator() == '\\' ? "\\:" : "/";
  size_t cut = path.find_last_of(delimiters);
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

std::string OutputPathFor(std::string_view outputFolder, std::string_view source) {
  return AddPathSeparator(outputFolder) + std::string(WithoutExtension(FileNamePart(source))) + ".avi";
}

std::string TaggedOutputPath(std::string_view outputPath, int videoSize) {
  if (videoSize < 0 || videoSize >= static_cast<int>(kVideoSizePresets.size())) return std::string(outputPath);
  const size_t nameStart = outputPath.find_last_of("\\/") + 1;  // npos + 1 == 0
  return std::string(outputPath.substr(0, nameStart)) + std::string(kVideoSizePresets[videoSize].Tag) +
         std::string(outputPath.substr(nameStart));
}

OutputPlan PlanOutputs(std::string_view outputFolder, const std::vector<std::string>& sources, int videoSize) {
  std::unordered_set<std::string> taken;
  for (const std::string& source : sources) taken.insert(PathCompareKey(source));
  OutputPlan plan;
  for (const std::string& source : sources) {
    const std::string named = OutputPathFor(outputFolder, source);
    const std::string stem = named.substr(0, named.size() - 4);  // without ".avi"
    std::string path = named;
    for (int n = 2; taken.contains(PathCompareKey(TaggedOutputPath(path, videoSize))); ++n)
      path = stem + " (" + std::to_string(n) + ").avi";
    const std::string written = TaggedOutputPath(path, videoSize);
    taken.insert(PathCompareKey(written));
    if (path != named) plan.Renamed.push_back({source, written});
    plan.Paths.push_back(std::move(path));
  }
  return plan;
}

std::string RenameLine(const OutputRename& rename) { return rename.Source + " -> " + rename.Output; }

std::string RenamedOutputsMessage(const std::vector<OutputRename>& renamed) {
  std::string text = Text(TextId::OutputsRenamed);
  for (const OutputRename& r : renamed) text += "\r\n" + RenameLine(r);
  return text;
}

}  // namespace orvane
