#include "engine/output_names.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/paths.h"
#include "engine/presets.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/file_identity.h"
#include "platform/program_dir.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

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

OutputPlan PlanOutputs(std::string_view outputFolder, const std::vector<std::string>& sources, int videoSize,
                       const std::vector<std::string>& claimed) {
  std::unordered_set<std::string> takenNames;
  for (const std::vector<std::string>* paths : {&sources, &claimed})
    for (const std::string& path : *paths) takenNames.insert(PathCompareKey(path));

  // Identities are looked up once an output's own name is found on disk, as only then can it be
  // another spelling of a source; into a folder without such names a batch plans by names alone.
  using IdentitySet = std::unordered_set<platform::FileIdentity, platform::FileIdentityHash>;
  std::optional<IdentitySet> takenFiles;
  std::vector<platform::FileIdentity> chosenFiles;  // outputs planned over files already there
  auto takenFile = [&](const platform::FileIdentity& id) {
    if (!takenFiles) {
      takenFiles.emplace(chosenFiles.begin(), chosenFiles.end());
      for (const std::vector<std::string>* paths : {&sources, &claimed})
        for (const std::string& path : *paths)
          if (auto taken = platform::IdentityOf(PathFromUtf8(path))) takenFiles->insert(*taken);
    }
    return takenFiles->contains(id);
  };

  std::unordered_map<std::string, int> nextNumber;  // by the key of the name itself
  OutputPlan plan;
  for (const std::string& source : sources) {
    const std::string named = OutputPathFor(outputFolder, source);
    std::string path = named, written = TaggedOutputPath(named, videoSize), key = PathCompareKey(written);
    // The name itself may replace an earlier run's file that nothing claims.
    std::optional<platform::FileIdentity> id;
    std::error_code ec;
    bool free = !takenNames.contains(key);
    if (free && fs::exists(PathFromUtf8(written), ec)) {
      id = platform::IdentityOf(PathFromUtf8(written));
      free = !id || !takenFile(*id);
    }
    if (!free) {
      // A numbered one must be free on disk as well. The number goes before ".avi", which ends
      // the name and, upper-cased, its key.
      const std::string stem = named.substr(0, named.size() - 4), keyStem = key.substr(0, key.size() - 4);
      int& n = nextNumber.try_emplace(key, 2).first->second;
      do {
        const std::string number = std::to_string(n++);
        path = stem + " (" + number + ").avi";
        written = TaggedOutputPath(path, videoSize);
        key = keyStem + " (" + number + ").AVI";  // as PathCompareKey gives it
      } while (takenNames.contains(key) || fs::exists(PathFromUtf8(written), ec));
      id.reset();
      plan.Renamed.push_back({source, written});
    }
    takenNames.insert(std::move(key));
    if (id) {
      chosenFiles.push_back(*id);
      if (takenFiles) takenFiles->insert(*id);
    }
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
