// The main window: the batch list kept over a restart in "Batch.lst" beside Config.ini. Entries
// whose files are gone stay in it, in their places, while the user wants them kept; lines that
// cannot be read are set aside in a file of their own.
#include "engine/files.h"
#include "engine/saved_list.h"
#include "engine/texts.h"
#include "engine/version.h"
#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"
#include "shell/ui/dialogs.h"

namespace orvane {

namespace {

constexpr const char* kSavedList = "Batch.lst";
constexpr const char* kSetAside = "Batch.lst.unreadable.txt";

}  // namespace

void TFormMain::RestoreBatchList() {
  SavedList saved = ReadSavedList(AppDir + kSavedList);
  restore_ = {};
  for (const UnreadableLine& line : saved.Unreadable) restore_.UnreadableLines.push_back(line.Line);
  std::vector<std::string> files;
  std::vector<bool> present;
  for (const std::string& path : saved.Paths) {
    present.push_back(FileExists(path));
    if (present.back()) files.push_back(path);
  }
  std::vector<HeldEntry> gone = EntriesGone(saved.Paths, present);
  // Through the normal adding; its refusals and the rest are told once it is over.
  StartAdding(std::move(files), true);
  auto end = [this, gone = std::move(gone), unreadable = std::move(saved.Unreadable)] { EndRestore(gone, unreadable); };
  if (Adding())
    waiting_.push_back({false, end});
  else
    end();
}

void TFormMain::EndRestore(const std::vector<HeldEntry>& gone, const std::vector<UnreadableLine>& unreadable) {
  restore_.SetAsideFile = AppDir + kSetAside;
  try {
    SetAsideLines(restore_.SetAsideFile, unreadable);
  } catch (const std::exception& e) {
    restore_.SetAsideError = e.what();
  }
  for (const HeldEntry& entry : gone) restore_.Gone.push_back(entry.Path);
  const std::string text = shell::RestoreMessage(restore_);
  const bool setAside = restore_.SetAsideError.empty();
  restore_ = {};
  if (!gone.empty()) {
    if (ui::CurrentDialogs().AskYesNo(text, kAppTitle)) HeldEntries = gone;
  } else if (!text.empty()) {
    Inform(text);
  }
  // The unreadable lines are nowhere else: the saved list stays until a start can set them aside.
  if (!setAside) return;
  BatchListRestored = true;
  SaveBatchList();  // without the entries refused or let go, also when no row came back
}

void TFormMain::SaveBatchList() {
  // A list that was not read back (start-up failed before) must not replace the saved one.
  if (!BatchListRestored) return;
  std::vector<std::string> rows;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) rows.push_back(lvBAT.Cell(i, 0));
  // A folder that refuses the file refuses it at every change: told once, until a write succeeds.
  try {
    WriteSavedList(AppDir + kSavedList, WithHeldEntries(std::move(rows), HeldEntries));
    SavedListRefused = false;
  } catch (const std::exception&) {
    if (SavedListRefused) return;
    SavedListRefused = true;
    throw;
  }
}

}  // namespace orvane
