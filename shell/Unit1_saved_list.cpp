// The main window: the batch list kept over a restart in "Batch.lst" beside Config.ini.
#include "engine/saved_list.h"
#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"

namespace orvane {

namespace {

constexpr const char* kSavedList = "Batch.lst";

}  // namespace

void TFormMain::RestoreBatchList() {
  std::string leftOut;
  for (const std::string& path : ReadSavedList(AppDir + kSavedList))
    if (!AddSourceRow(path).empty()) leftOut += "\r\n" + path;
  BatchListRestored = true;
  if (leftOut.empty()) return;
  Inform("These files of the last batch list are gone or no longer valid videos:" + leftOut);
  SaveBatchList();  // without them, also when no row came back
}

void TFormMain::SaveBatchList() {
  // A list that was not read back (start-up failed before) must not replace the saved one.
  if (!BatchListRestored) return;
  std::vector<std::string> sources;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) sources.push_back(lvBAT.Cell(i, 0));
  WriteSavedList(AppDir + kSavedList, sources);
}

}  // namespace orvane
