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
                       const std::vector<std::string>& claimed, const VerifiedOutputs& ours) {
  std::unordered_set<std::string> takenNames;
  for (const std::vector<std::string>* paths : {&sources, &claimed})
    for (const std::string& path : *paths) takenNames.insert(PathCompareKey(path));

  // Identities are looked up once a file of ours is found at an output's name, as only then can
  // it be another spelling of a source; into a folder without such files a batch plans by names alone.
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
  // Whether the job may write that file; `replaced` is the file there that it writes over.
  auto mayWrite = [&](const std::string& written, const std::string& key, std::optional<platform::FileIdentity>& replaced) {
    replaced.reset();
    if (takenNames.contains(key)) return false;
    std::error_code ec;
    if (!fs::exists(PathFromUtf8(written), ec)) return true;
    const auto stamp = platform::StampOf(PathFromUtf8(written));
    if (!stamp || !ours.Unchanged(written, *stamp) || takenFile(stamp->Identity)) return false;
    replaced = stamp->Identity;
    return true;
  };

  std::unordered_map<std::string, int> nextNumber;  // by the key of the name itself
  OutputPlan plan;
  for (const std::string& source : sources) {
    const std::string named = OutputPathFor(outputFolder, source);
    std::string path = named, written = TaggedOutputPath(named, videoSize), key = PathCompareKey(written);
    std::optional<platform::FileIdentity> replaced;
    if (!mayWrite(written, key, replaced)) {
      // The number goes before ".avi", which ends the name and, upper-cased, its key.
      const std::string stem = named.substr(0, named.size() - 4), keyStem = key.substr(0, key.size() - 4);
      int& n = nextNumber.try_emplace(key, 2).first->second;
      do {
        const std::string number = std::to_string(n++);
        path = stem + " (" + number + ").avi";
        written = TaggedOutputPath(path, videoSize);
        key = keyStem + " (" + number + ").AVI";  // as PathCompareKey gives it
      } while (!mayWrite(written, key, replaced));
      plan.Renamed.push_back({source, written});
    }
    takenNames.insert(std::move(key));
    if (replaced) {
      chosenFiles.push_back(*replaced);
      if (takenFiles) takenFiles->insert(*replaced);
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
