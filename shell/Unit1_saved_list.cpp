// The main window: the batch list kept over a restart in "Batch.lst" beside Config.ini.
#include "engine/files.h"
#include "engine/saved_list.h"
#include "engine/texts.h"
#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"

namespace orvane {

namespace {

constexpr const char* kSavedList = "Batch.lst";

}  // namespace

void TFormMain::RestoreBatchList() {
  std::vector<FileAdding::File> files;
  std::string gone;
  for (const std::string& path : ReadSavedList(AppDir + kSavedList)) {
    if (FileExists(path))
      files.push_back({path, static_cast<int>(files.size()) + 1});
    else
      gone += "\r\n" + path;
  }
  if (!gone.empty()) Inform(Text(TextId::SavedFilesGone) + gone);
  // Through the normal adding, which tells of the files it refuses; saved again once it is over.
  const int count = static_cast<int>(files.size());
  StartAdding(std::move(files), count);
  if (!WaitsForAdding(&TFormMain::BatchListRestoredSave)) BatchListRestoredSave();
}

void TFormMain::BatchListRestoredSave() {
  BatchListRestored = true;
  SaveBatchList();  // without the files left out, also when no row came back
}

void TFormMain::SaveBatchList() {
  // A list that was not read back (start-up failed before) must not replace the saved one.
  if (!BatchListRestored) return;
  std::vector<std::string> sources;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) sources.push_back(lvBAT.Cell(i, 0));
  // A folder that refuses the file refuses it at every change: told once, until a write succeeds.
  try {
    WriteSavedList(AppDir + kSavedList, sources);
    SavedListRefused = false;
  } catch (const std::exception&) {
    if (SavedListRefused) return;
    SavedListRefused = true;
    throw;
  }
}

}  // namespace orvane
