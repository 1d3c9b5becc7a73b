// The main window: following the batches that VirtualDub runs, in the list's state column and
// the status bar, up to one message for each that sums it up when its VirtualDub ends; and the
// command that converts again what a batch did not.
#include <algorithm>
#include <thread>

#include "engine/batch.h"
#include "engine/mediainfo.h"
#include "engine/texts.h"
#include "engine/output_claims.h"
#include "engine/version.h"
#include "platform/power.h"
#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/job_state_text.h"
#include "shell/ui/dialogs.h"

namespace orvane {

namespace {

constexpr int kStateColumn = 5;
// Values of the posted message: the list changed, or a followed VirtualDub ended.
constexpr WPARAM kListChanged = 0;
constexpr WPARAM kVirtualDubEnded = 1;

}  // namespace

void TFormMain::aBeginCmdExecute() {
  if (!FocusedBoxAccepted() || WaitsForAdding(&TFormMain::aBeginCmdExecute)) return;
  std::vector<int> rows(static_cast<size_t>(lvBAT.Count()));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  StartBatch(rows);
}

void TFormMain::aRetryCmdExecute() {
  if (!FocusedBoxAccepted() || WaitsForAdding(&TFormMain::aRetryCmdExecute)) return;
  std::vector<int> rows;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i)
    if (Follow.RetryRows().contains(lvBAT.RowId(i))) rows.push_back(i);
  if (!rows.empty()) StartBatch(rows);
}

void TFormMain::aSkipDoneCmdExecute() {
  if (!FocusedBoxAccepted() || WaitsForAdding(&TFormMain::aSkipDoneCmdExecute)) return;
  std::vector<int> rows(static_cast<size_t>(lvBAT.Count()));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  StartBatch(rows, true);
}

void TFormMain::aStopCmdExecute() {
  Follow.Stop(FollowClock::now());
  ShowJobStates();
}

void TFormMain::aStopAfterCmdExecute() { Follow.StopAfterCurrent(); }

void TFormMain::aPauseCmdExecute() {
  if (Follow.Paused()) Follow.Resume(FollowClock::now());
  else Follow.Pause(FollowClock::now());
  ShowJobStates();
}

void TFormMain::StartBatch(const std::vector<int>& rows, bool skipDone) {
  if (Follow.Converting() && !ui::CurrentDialogs().AskYesNo(Text(TextId::SecondBatch), kAppTitle)) return;
  BatchRequest request;
  request.AppDir = AppDir;
  // Where it must be when it is missing: the message names that place.
  request.VirtualDubExe = VirtualDubExe.empty() ? AppDir + std::string(kVirtualDubInAppDir) : VirtualDubExe;
  for (int row : rows) request.Sources.push_back(lvBAT.Cell(row, 0));
  request.Settings = Settings();
  request.CodecLines = VcfLines;
  request.EmptyFileInfo = EmptyFileInfo;
  request.SkipDone = skipDone;
  // No output of this batch is named as one of a batch still followed.
  request.Claimed = Follow.Claimed();
  BatchOutcome outcome =
      RunBatch(RealMediaInfo(), request, [this](int k, int n) { SetStatus(BatchProgressText(k, n)); });
  // With no codec settings file at all, what to do rather than "try another one".
  if (outcome.Message == Text(TextId::NoCodecLines) && cbVcfFile.Count() == 0)
    outcome.Message = Text(TextId::NoCodecFile, {AppDir + "vcf\\"});
  if (!outcome.Message.empty()) Inform(outcome.Message);
  else if (!outcome.Renamed.empty()) Inform(RenamedOutputsMessage(outcome.Renamed));
  std::vector<RowId> ids, leftOutIds;
  auto left = outcome.LeftOut.begin();
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool leftOut = left != outcome.LeftOut.end() && left->Index == i;
    (leftOut ? leftOutIds : ids).push_back(lvBAT.RowId(rows[i]));
    if (leftOut) ++left;
  }
  // Followed also when every job was kept: their rows show so.
  const bool kept = std::any_of(outcome.Jobs.Jobs.begin(), outcome.Jobs.Jobs.end(), [](const Job& j) { return j.Kept; });
  if (outcome.Jobs.VirtualDub || (kept && outcome.Message.empty())) {
    FollowBatch(std::move(outcome.Jobs), std::move(ids), std::move(outcome.LeftOut), std::move(leftOutIds));
  } else if (!outcome.LeftOut.empty()) {
    Follow.LeftOutAll(outcome.LeftOut, leftOutIds, Settings());
    FillStateColumn();
  }
}

void TFormMain::FollowBatch(BatchJobs jobs, std::vector<RowId> rows, std::vector<LeftOutSource> leftOut,
                            std::vector<RowId> leftOutRows) {
  // Nothing here blocks: a thread of its own waits for VirtualDub's end and says so by message.
  std::thread([virtualDub = jobs.VirtualDub, window = Form.Handle()] {
    virtualDub.Wait();
    PostMessageW(window, ui::Form::kPostedMessage, kVirtualDubEnded, 0);
  }).detach();
  Follow.Follow(std::move(jobs), std::move(rows), Settings(), FollowClock::now(), std::move(leftOut),
                std::move(leftOutRows));
  ShowJobStates();
}

void TFormMain::ShowJobStates() {
  const bool cleared = Follow.SettingsNow(Settings());
  std::vector<BatchFollow::Ended> ended = Follow.Look(FollowClock::now());
  if (Follow.Converting() != KeptAwake) {
    KeptAwake = !KeptAwake;
    platform::CurrentPower().KeepAwake(KeptAwake);
  }
  std::string progress;
  for (const BatchFigures& f : Follow.Figures()) {
    const TextArg left = DurationText(f.SecondsLeft);
    const std::string text = f.Percent < 0        ? Text(TextId::FollowProgress, {f.Job, f.Jobs})
                             : f.SecondsLeft < 0 ? Text(TextId::FollowPercent, {f.Job, f.Jobs, f.Percent})
                                                 : Text(TextId::FollowTimeLeft, {f.Job, f.Jobs, f.Percent, left});
    progress += (progress.empty() ? "" : "  ") + text;
  }
  if (!progress.empty()) StatusIdleText = progress;
  if (cleared || !progress.empty() || !ended.empty()) FillStateColumn();
  ShowTitle();
  if (!ended.empty()) Timer1Timer();  // the idle text without the ended batches, before the box
  for (const BatchFollow::Ended& batch : ended) {
    std::vector<std::string> listed;
    for (int i = 0, n = lvBAT.Count(); i < n; ++i) listed.push_back(lvBAT.Cell(i, 0));
    NoteEndedBatch(AppDir, batch.Jobs, batch.Reports);  // before the box, which may wait long
    std::vector<std::string> sources = SourcesOf(batch.Jobs);
    std::vector<JobReport> reports = batch.Reports;
    PutBackLeftOut(batch.LeftOut, sources, reports);
    Inform(BatchSummaryText(sources, reports, listed));
  }
}

void TFormMain::ShowTitle() {
  const int percent = Follow.TotalPercent();
  const std::string title = percent < 0 ? std::string(kVersionText) : Text(TextId::TitlePercent, {percent, kVersionText});
  if (Form.Text() != title) Form.SetText(title);
}

void TFormMain::lvBATRowsChanged() {
  // Inside the list's own change: the rest waits for the message.
  if (ListChangePosted) return;
  ListChangePosted = true;
  PostMessageW(Form.Handle(), ui::Form::kPostedMessage, kListChanged, 0);
}

void TFormMain::FormPosted(WPARAM value) {
  if (value == kVirtualDubEnded) {
    ShowJobStates();
    return;
  }
  ListChangePosted = false;
  // A removed row takes its state and its retry with it.
  std::unordered_set<RowId> present;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) present.insert(lvBAT.RowId(i));
  Follow.KeepRows(present);
  FillStateColumn();
  SaveBatchList();
}

void TFormMain::FillStateColumn() {
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) {
    const RowReport* row = Follow.Row(lvBAT.RowId(i));
    const std::string text = row ? shell::JobStateText(*row) : "";
    if (lvBAT.Cell(i, kStateColumn) != text) lvBAT.SetCell(i, kStateColumn, text);
    const int picture = row ? shell::StatePicture(row->Report.State) : -1;
    if (lvBAT.RowPicture(i) != picture) lvBAT.SetRowPicture(i, picture);
  }
}

}  // namespace orvane
