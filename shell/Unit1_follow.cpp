// The main window: following the batch that VirtualDub runs, in the list's state column and the
// status bar, up to one message that sums it up when VirtualDub ends.
#include <thread>

#include "shell/Unit1.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/job_state_text.h"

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

void TFormMain::FollowBatch(BatchJobs jobs) {
  static WPARAM lastSerial = kListChanged;  // for the whole program: a late message never passes for another
  FollowedSerial = ++lastSerial;
  FollowedBatch = std::move(jobs);
  FollowedSettings = ForOutput(Settings());
  RowsAreTheBatch = true;
  // Nothing here blocks: a thread of its own waits for VirtualDub's end and says so by message.
  std::thread([virtualDub = FollowedBatch->VirtualDub, window = Form.Handle(), serial = FollowedSerial] {
    virtualDub.Wait();
    PostMessageW(window, ui::Form::kPostedMessage, serial, 0);
  }).detach();
  ShowJobStates();
}

void TFormMain::ShowJobStates() {
  RowsShowTheBatch();
  if (!FollowedBatch) return;
  const std::vector<JobReport> reports = ReadJobStates(*FollowedBatch);
  StatusIdleText = FollowProgressText(reports);
  FillStateColumn(reports);
}

void TFormMain::VirtualDubEnded(WPARAM serial) {
  if (!FollowedBatch || serial != FollowedSerial) return;
  BatchJobs jobs = std::move(*FollowedBatch);
  FollowedBatch.reset();
  const std::vector<JobReport> reports = ReadJobStates(jobs);
  FillStateColumn(reports);
  Timer1Timer();
  Inform(BatchSummaryText(jobs, reports, BatchTexts.Outcome));
}

void TFormMain::lvBATRowsChanged() {
  // Inside the list's own change: the rest waits for the message.
  RowsAreTheBatch = false;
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
  ClearStateColumn();
  SaveBatchList();
}

bool TFormMain::RowsShowTheBatch() {
  if (RowsAreTheBatch && ForOutput(Settings()) != FollowedSettings) RowsAreTheBatch = false;
  if (!RowsAreTheBatch) ClearStateColumn();
  return RowsAreTheBatch;
}

void TFormMain::FillStateColumn(const std::vector<JobReport>& reports) {
  if (!RowsShowTheBatch()) return;
  for (size_t i = 0; i < reports.size(); ++i)
    lvBAT.SetCell(static_cast<int>(i), kStateColumn, shell::JobStateText(reports[i], BatchTexts));
  StateColumnFilled = true;
}

void TFormMain::ClearStateColumn() {
  if (!StateColumnFilled || RowsAreTheBatch) return;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) lvBAT.SetCell(i, kStateColumn, "");
  StateColumnFilled = false;
}

}  // namespace orvane
