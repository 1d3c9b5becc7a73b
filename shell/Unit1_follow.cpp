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
#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/job_state_text.h"
#include "shell/ui/dialogs.h"

namespace orvane {

namespace {

constexpr int kStateColumn = 5;
// Values of the posted message: the list changed, or else the serial of a batch whose VirtualDub ended.
constexpr WPARAM kListChanged = 0;

// The settings the states depend on: all but those that change nothing in the output.
ConversionSettings ForOutput(ConversionSettings s) {
  s.cbLanguage.clear();
  s.cbStayOnTop = false;
  s.cbPriority = -1;
  return s;
}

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
    if (RetryRows.contains(lvBAT.RowId(i))) rows.push_back(i);
  if (!rows.empty()) StartBatch(rows);
}

void TFormMain::StartBatch(const std::vector<int>& rows) {
  const bool running = std::any_of(Followed.begin(), Followed.end(),
                                   [](const FollowedBatch& b) { return b.Jobs.VirtualDub.Running(); });
  if (running && !ui::CurrentDialogs().AskYesNo(Text(TextId::SecondBatch), kAppTitle)) return;
  BatchRequest request;
  request.AppDir = AppDir;
  // Where it must be when it is missing: the message names that place.
  request.VirtualDubExe = VirtualDubExe.empty() ? AppDir + std::string(kVirtualDubInAppDir) : VirtualDubExe;
  for (int row : rows) request.Sources.push_back(lvBAT.Cell(row, 0));
  request.Settings = Settings();
  request.CodecLines = VcfLines;
  request.EmptyFileInfo = EmptyFileInfo;
  // No output of this batch is named as one of a batch still followed.
  for (const FollowedBatch& b : Followed)
    request.Claimed.insert(request.Claimed.end(), b.Jobs.Outputs.begin(), b.Jobs.Outputs.end());
  BatchOutcome outcome =
      RunBatch(RealMediaInfo(), request, [this](int k, int n) { SetStatus(BatchProgressText(k, n)); });
  // With no codec settings file at all, what to do rather than "try another one".
  if (outcome.Message == Text(TextId::NoCodecLines) && cbVcfFile.Count() == 0)
    outcome.Message = Text(TextId::NoCodecFile, {AppDir + "vcf\\"});
  if (!outcome.Message.empty()) Inform(outcome.Message);
  else if (!outcome.Renamed.empty()) Inform(RenamedOutputsMessage(outcome.Renamed));
  std::vector<std::uintptr_t> ids, leftOutIds;
  auto left = outcome.LeftOut.begin();
  for (size_t i = 0; i < rows.size(); ++i) {
    const bool leftOut = left != outcome.LeftOut.end() && left->Index == i;
    (leftOut ? leftOutIds : ids).push_back(lvBAT.RowId(rows[i]));
    if (leftOut) ++left;
  }
  if (outcome.Jobs.VirtualDub) {
    FollowBatch(std::move(outcome.Jobs), std::move(ids), std::move(outcome.LeftOut), std::move(leftOutIds));
  } else if (!outcome.LeftOut.empty()) {
    RetryRows.clear();
    MarkLeftOut(kListChanged, outcome.LeftOut, leftOutIds);
    FillStateColumn();
  }
}

void TFormMain::FollowBatch(BatchJobs jobs, std::vector<std::uintptr_t> rows, std::vector<LeftOutSource> leftOut,
                            std::vector<std::uintptr_t> leftOutRows) {
  static WPARAM lastSerial = kListChanged;  // for the whole program: a late message never passes for another
  FollowedBatch& batch = Followed.emplace_back(
      FollowedBatch{++lastSerial, std::move(jobs), std::move(rows), std::move(leftOut), std::move(leftOutRows)});
  RetryRows.clear();
  MarkLeftOut(batch.Serial, batch.LeftOut, batch.LeftOutRows);
  for (std::uintptr_t id : batch.Rows) RowStates[id] = {batch.Serial, {}};
  // Nothing here blocks: a thread of its own waits for VirtualDub's end and says so by message.
  std::thread([virtualDub = batch.Jobs.VirtualDub, window = Form.Handle(), serial = batch.Serial] {
    virtualDub.Wait();
    PostMessageW(window, ui::Form::kPostedMessage, serial, 0);
  }).detach();
  ShowJobStates();
}

void TFormMain::MarkLeftOut(WPARAM serial, const std::vector<LeftOutSource>& leftOut,
                            const std::vector<std::uintptr_t>& rows) {
  // The rows are this batch's now; states made with other settings no longer apply.
  const ConversionSettings settings = ForOutput(Settings());
  if (settings != StatesSettings) RowStates.clear();
  StatesSettings = settings;
  for (size_t i = 0; i < leftOut.size() && i < rows.size(); ++i) {
    JobReport failed;
    failed.State = JobState::Failed;
    failed.Reason = leftOut[i].Reason;
    RowStates[rows[i]] = {serial, failed};
    RetryRows.insert(rows[i]);
  }
}

void TFormMain::TakeReports(const FollowedBatch& batch, const std::vector<JobReport>& reports) {
  for (size_t i = 0; i < reports.size() && i < batch.Rows.size(); ++i) {
    auto state = RowStates.find(batch.Rows[i]);
    if (state != RowStates.end() && state->second.Batch == batch.Serial) state->second.Report = reports[i];
  }
}

void TFormMain::ShowJobStates() {
  const bool cleared = ClearStatesOfOtherSettings();
  if (Followed.empty()) {
    if (cleared) FillStateColumn();
    return;
  }
  std::string progress;
  for (FollowedBatch& batch : Followed) {
    const std::vector<JobReport> reports = ReadJobStates(batch.Jobs);
    TakeReports(batch, reports);
    progress += (progress.empty() ? "" : "  ") + FollowProgressText(reports);
  }
  StatusIdleText = progress;
  FillStateColumn();
}

void TFormMain::VirtualDubEnded(WPARAM serial) {
  auto ended = std::find_if(Followed.begin(), Followed.end(), [serial](const FollowedBatch& b) { return b.Serial == serial; });
  if (ended == Followed.end()) return;
  FollowedBatch batch = std::move(*ended);
  Followed.erase(ended);
  const std::vector<JobReport> reports = ReadJobStates(batch.Jobs);
  ClearStatesOfOtherSettings();
  TakeReports(batch, reports);
  RetryRows.clear();
  for (size_t i = 0; i < reports.size(); ++i)
    if (reports[i].State == JobState::Failed || reports[i].State == JobState::Incomplete) RetryRows.insert(batch.Rows[i]);
  RetryRows.insert(batch.LeftOutRows.begin(), batch.LeftOutRows.end());
  FillStateColumn();
  Timer1Timer();
  std::vector<std::string> listed;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) listed.push_back(lvBAT.Cell(i, 0));
  std::vector<std::string> sources = batch.Jobs.Sources;
  std::vector<JobReport> all = reports;
  PutBackLeftOut(batch.LeftOut, sources, all);
  Inform(BatchSummaryText(sources, all, listed));
  NoteEndedBatch(AppDir, batch.Jobs, reports);
}

void TFormMain::lvBATRowsChanged() {
  // Inside the list's own change: the rest waits for the message.
  if (ListChangePosted) return;
  ListChangePosted = true;
  PostMessageW(Form.Handle(), ui::Form::kPostedMessage, kListChanged, 0);
}

void TFormMain::FormPosted(WPARAM value) {
  if (value != kListChanged) {
    VirtualDubEnded(value);
    return;
  }
  ListChangePosted = false;
  // A removed row takes its state and its retry with it.
  std::unordered_set<std::uintptr_t> present;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) present.insert(lvBAT.RowId(i));
  std::erase_if(RowStates, [&](const auto& entry) { return !present.contains(entry.first); });
  std::erase_if(RetryRows, [&](std::uintptr_t id) { return !present.contains(id); });
  FillStateColumn();
  SaveBatchList();
}

bool TFormMain::ClearStatesOfOtherSettings() {
  if (RowStates.empty() || ForOutput(Settings()) == StatesSettings) return false;
  RowStates.clear();
  return true;
}

void TFormMain::FillStateColumn() {
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) {
    auto state = RowStates.find(lvBAT.RowId(i));
    const std::string text = state == RowStates.end() ? "" : shell::JobStateText(state->second.Report);
    if (lvBAT.Cell(i, kStateColumn) != text) lvBAT.SetCell(i, kStateColumn, text);
    const int picture = state == RowStates.end() ? -1 : StatePicture(state->second.Report.State);
    if (lvBAT.RowPicture(i) != picture) lvBAT.SetRowPicture(i, picture);
  }
}

}  // namespace orvane
