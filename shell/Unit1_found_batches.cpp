// The main window: batches that an earlier run of the window left to VirtualDub, found again at
// start-up through the records in their folders and followed to their end; and the question at a
// close that leaves VirtualDub converting.
#include "engine/batch_record.h"
#include "engine/texts.h"
#include "engine/version.h"
#include "shell/Unit1.h"
#include "shell/ui/dialogs.h"

namespace orvane {

void TFormMain::FollowFoundBatches() {
  for (BatchJobs& jobs : FindRunningBatches(AppDir + "jobs\\")) {
    std::vector<std::string> rows;
    for (int i = 0, n = lvBAT.Count(); i < n; ++i) rows.push_back(lvBAT.Cell(i, 0));
    const bool rowsAreTheBatch = rows == jobs.Sources;
    FollowBatch(std::move(jobs));
    // The list came back as it was at the close, perhaps changed since the batch began.
    RowsAreTheBatch = rowsAreTheBatch;
    ShowJobStates();
  }
}

bool TFormMain::MayCloseWhileConverting() {
  if (!FollowedBatch || !FollowedBatch->VirtualDub.Running()) return true;
  return ui::CurrentDialogs().AskYesNo(Text(TextId::CloseWhileConverting, {kAppTitle, kAppTitle}), kAppTitle);
}

}  // namespace orvane
