/*
 * Keeps a text record of checked outputs and answers from it whether a file is still one of them.
 * VerifiedOutputsOf picks the outputs out of a finished batch, RecordVerifiedOutputs merges them
 * into the record under a lock, and Read loads a snapshot that Unchanged consults. Read takes no
 * lock and relies on the record being replaced whole.
 */
#include "engine/verified_outputs.h"

#include <algorithm>

#include "engine/files.h"
#include "engine/job_states.h"
#include "engine/paths.h"
#include "engine/record_text.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/errors.h"
#include "platform/file_lock.h"

namespace orvane {
namespace {

using Entries = std::unordered_map<platform::FileIdentity, VerifiedOutput, platform::FileIdentityHash>;

// A record's line: the stamp, a tab, the path (no path a script can name holds a tab).
constexpr char kTab = '\t';

// Long enough for any other program's write of the record, short enough not to hang on a stuck one.
constexpr std::chrono::seconds kLockPatience(10);

// Only the file name counts, so an output whose folder was renamed still matches.
std::string NameKey(const std::string& path) { return PathCompareKey(PathToUtf8(PathFromUtf8(path).filename())); }

// FileError when the record is there but cannot be read.
Entries ReadEntries(const std::string& recordPath) {
  Entries entries;
  if (!FileExists(recordPath)) return entries;
  const std::string text = ReadWholeFile(recordPath);
  for (const std::string_view line : RecordLines(text)) {
    const size_t tab = line.find(kTab);
    // Splits at the first tab and passes over a line with no tab or no path. Of two lines for the
    // same file the later one wins.
    if (tab == std::string_view::npos || tab + 1 == line.size()) continue;
    if (auto stamp = ReadStampText(line.substr(0, tab)))
      entries[stamp->Identity] = VerifiedOutput{std::string(line.substr(tab + 1)), *stamp};
  }
  return entries;
}

}  // namespace

void RecordVerifiedOutputs(const std::string& appDir, const std::vector<VerifiedOutput>& outputs) {
  if (outputs.empty()) return;
  const std::string recordPath = appDir + kVerifiedOutputsFile;
  std::string why;
  // Held until the function returns, so that reading, merging and writing are one step; otherwise
  // two programs could each drop what the other added.
  const platform::FileLock lock = platform::TakeFileLock(PathFromUtf8(recordPath + ".lock"), kLockPatience, why);
  if (!lock) throw FileError(Text(TextId::CannotWrite, {recordPath + " (" + why + ")"}));

  // An unreadable record throws here, before anything is written over it.
  Entries entries = ReadEntries(recordPath);
  std::erase_if(entries, [](const auto& entry) {
    return platform::StampOf(PathFromUtf8(entry.second.Path)) != entry.second.Stamp;
  });
  for (const VerifiedOutput& output : outputs) entries[output.Stamp.Identity] = output;

  // These point into the map, which must not change until the text is built. Sorting keeps the
  // lines independent of the hash order.
  std::vector<const VerifiedOutput*> sorted;
  for (const auto& entry : entries) sorted.push_back(&entry.second);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->Path < b->Path; });
  std::string text;
  for (const VerifiedOutput* o : sorted) text += StampText(o->Stamp) + kTab + o->Path + "\r\n";
  WriteFileReplacing(recordPath, text);
}

std::vector<VerifiedOutput> VerifiedOutputsOf(const BatchJobs& jobs, const std::vector<JobReport>& reports) {
  std::vector<VerifiedOutput> verified;
  // Reports and jobs are paired by index.
  for (size_t i = 0; i < reports.size() && i < jobs.Jobs.size(); ++i) {
    const auto& checked = jobs.Jobs[i].Checked;
    const bool written = reports[i].State == JobState::Done || reports[i].State == JobState::Incomplete;
    // Checked may be absent, and so may the stamp inside it; both are tested before the stamp is
    // read.
    if (written && checked && checked->first)
      verified.push_back({reports[i].Output, *checked->first});
  }
  return verified;
}

VerifiedOutputs VerifiedOutputs::Read(const std::string& appDir) {
  VerifiedOutputs record;
  try {
    record.byFile_ = ReadEntries(appDir + kVerifiedOutputsFile);
  } catch (const FileError&) {
    // Nothing known to be ours: every file there is kept.
  }
  return record;
}

bool VerifiedOutputs::Unchanged(const std::string& path, const platform::FileStamp& now) const {
  // Looked up by identity, not by path; then the stamp must be equal and the name the same.
  const auto found = byFile_.find(now.Identity);
  return found != byFile_.end() && found->second.Stamp == now && NameKey(found->second.Path) == NameKey(path);
}

}  // namespace orvane
