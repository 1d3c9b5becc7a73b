// The main window: batches that an earlier run of the window left to VirtualDub, found again at
// start-up through the records in their folders and followed to their end; and the question at a
// close that leaves VirtualDub converting.
#include <algorithm>
#include <unordered_map>

#include "engine/batch_record.h"
#include "engine/texts.h"
#include "engine/version.h"
#include "shell/Unit1.h"
#include "shell/ui/dialogs.h"

namespace orvane {

void TFormMain::FollowFoundBatches() {
  // What the last batches came to, then what still runs over it.
  Follow.KeepStatesIn(AppDir);
  std::vector<std::pair<RowId, std::string>> listed;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) listed.push_back({lvBAT.RowId(i), lvBAT.Cell(i, 0)});
  Follow.RestoreSaved(listed, Settings());
  FillStateColumn();
  std::vector<BatchJobs> found = FindRunningBatches(AppDir + "jobs\\");
  if (found.empty()) return;
  std::unordered_map<std::string, std::vector<RowId>> rowsOf;  // by source, in list order
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) rowsOf[lvBAT.Cell(i, 0)].push_back(lvBAT.RowId(i));
  for (BatchJobs& jobs : found) {
    // Each job shows on a row of its source, the list being back as it was at the close; a source
    // listed twice gives its rows to its jobs in order, and a job whose source has no row shows none.
    std::unordered_map<std::string, size_t> used;
    std::vector<RowId> rows;
    for (const Job& job : jobs.Jobs) {
      const std::vector<RowId>& ids = rowsOf[job.Source];
      size_t& next = used[job.Source];
      rows.push_back(next < ids.size() ? ids[next++] : 0);
    }
    FollowBatch(std::move(jobs), std::move(rows));
  }
}

bool TFormMain::MayCloseWhileConverting() {
  if (!Follow.Converting()) return true;
  using Answer = ui::Dialogs::Answer;
  switch (ui::CurrentDialogs().AskYesNoCancel(Text(TextId::CloseWhileConverting, {kAppTitle, kAppTitle, kAppTitle}),
                                              kAppTitle)) {
    case Answer::Yes:
      aStopCmdExecute();
      return true;
    case Answer::No:
      DubInProgress = true;  // the jobs folder stays for VirtualDub, whatever the clock's last tick saw
      return true;
    case Answer::Cancel: break;
  }
  return false;
}

}  // namespace orvane
