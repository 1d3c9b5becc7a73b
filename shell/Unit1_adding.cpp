// The main window: adding files to the batch list while the window goes on, and the commands
// that wait for it.
#include "shell/Unit1.h"

#include <algorithm>
#include <chrono>

#include "engine/files.h"
#include "engine/texts.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/list_rows.h"

namespace orvane {

namespace {

// The longest a turn of taking verdicts holds the window; it paints and answers between turns.
constexpr std::chrono::milliseconds kTurn{25};

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string DecimalSeparator() {
  wchar_t sep[8] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, 8);
  return ui::Utf8(sep);
}

}  // namespace

void TFormMain::StartAdding(std::vector<FileAdding::File> files, int count, bool restoring) {
  // The probes read the boxes; the restore's entries, which would be lost, go in whatever they hold.
  if (files.empty() || (!restoring && !FocusedBoxAccepted())) return;
  if (Adding()) {
    waiting_.push_back({true, [this, files, count, restoring] { StartAdding(files, count, restoring); }});
    return;
  }
  addingCount_ = count;
  adding_ = std::make_unique<FileAdding>(std::move(files), Settings(), EmptyFileInfo,
                                         [this] { ui::Guarded([this] { TakeCheckedFiles(); }); });
  addingRestores_ = restoring;
}

void TFormMain::TakeCheckedFiles() {
  const auto turnEnd = std::chrono::steady_clock::now() + kTurn;
  std::optional<int> position;  // of the last file taken
  std::exception_ptr error;     // that ends the adding there; the rows before it stay
  try {
    // The turn's rows are drawn together: drawn one at a time they cost more than their probes.
    ui::RedrawHeld held(lvBAT);
    while (!error && std::chrono::steady_clock::now() < turnEnd) {
      std::optional<FileAdding::Checked> c = adding_->Next();
      if (!c) break;
      position = c->Entry.Position;
      const std::string& path = c->Entry.Path;
      if (c->Kind == FileAdding::Verdict::Failed || c->Kind == FileAdding::Verdict::Lost) {
        // A restore refuses only that entry, as every adding does a lost probe; any other error
        // ends an adding by the user there.
        if (addingRestores_ || c->Kind == FileAdding::Verdict::Lost)
          refused_.push_back({shell::Refusal::Failed, path, ErrorText(c->Error)});
        else
          error = c->Error;
      } else if (c->Kind == FileAdding::Verdict::Probed) {
        CurFileInfo = c->Info;
        if (CurFileInfo.Valid)
          lvBAT.AddRow(path, shell::RowColumns(CurFileInfo, DecimalSeparator()));
        else  // a name typed in the open dialog may name no file
          refused_.push_back({FileExists(path) ? shell::Refusal::NotValid : shell::Refusal::Missing, path});
      }
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (position) SetStatus(Text(TextId::ReadingFile, {*position, addingCount_}));
  if (error || adding_->AllTaken()) EndAdding(error);
}

void TFormMain::CancelAdding() {
  if (!Adding()) return;
  std::erase_if(waiting_, [](const WaitingCommand& w) { return w.IsAdding; });
  EndAdding(nullptr);
}

void TFormMain::EndAdding(std::exception_ptr error) {
  adding_.reset();
  const std::vector<shell::RefusedFile> refused = std::move(refused_);
  refused_.clear();
  if (addingRestores_)
    restore_.Refused = refused;  // told in the restore's one message
  else if (!refused.empty())
    Inform(shell::RefusedFilesNamed(refused));
  addingRestores_ = false;
  if (error) ui::Guarded([&] { std::rethrow_exception(error); });
  RunWaitingCommands();
}

bool TFormMain::WaitsForAdding(void (TFormMain::*command)()) {
  if (!Adding()) return false;
  waiting_.push_back({false, [this, command] { (this->*command)(); }});
  return true;
}

bool TFormMain::CloseQuery() {
  if (!Adding()) return MayCloseWhileConverting();
  waiting_.push_back({false, [this] { Form.Close(); }});
  return false;
}

void TFormMain::RunWaitingCommands() {
  if (runningWaiting_) return;  // the loop further out goes on
  runningWaiting_ = true;
  while (!Adding() && !waiting_.empty() && !Form.Closed()) {
    WaitingCommand next = std::move(waiting_.front());
    waiting_.pop_front();
    ui::Guarded(next.Run);
  }
  runningWaiting_ = false;
}

}  // namespace orvane
