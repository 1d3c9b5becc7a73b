// The main window: adding files to the batch list while the window goes on, and the commands
// that wait for it.
#include "shell/Unit1.h"

#include <algorithm>
#include <chrono>

#include "engine/files.h"
#include "engine/folder_videos.h"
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

void TFormMain::StartAdding(std::vector<std::string> paths, bool restoring) {
  // The probes read the boxes; the restore's entries, which would be lost, go in whatever they hold.
  if (paths.empty() || (!restoring && !FocusedBoxAccepted())) return;
  if (Adding()) {
    waiting_.push_back({true, [this, paths, restoring] { StartAdding(paths, restoring); }});
    return;
  }
  // A folder's files that are in the list already are not added again.
  FileAdding::Request request{std::move(paths), {}};
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) request.Listed.insert(SameFileKey(lvBAT.Cell(i, 0)));
  adding_ = std::make_unique<FileAdding>(std::move(request), Settings(), EmptyFileInfo,
                                         [this] { ui::Guarded([this] { TakeCheckedFiles(); }); });
  addingRestores_ = restoring;
}

void TFormMain::TakeCheckedFiles() {
  const auto turnEnd = std::chrono::steady_clock::now() + kTurn;
  std::optional<int> position;  // of the last file taken
  std::exception_ptr error;     // that ends the adding there; the rows before it stay
  std::vector<std::vector<std::string>> rows;  // the turn's, shown together
  const std::string separator = DecimalSeparator();
  try {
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
        if (CurFileInfo.Valid) {
          std::vector<std::string> row{path};
          for (std::string& column : shell::RowColumns(CurFileInfo, separator)) row.push_back(std::move(column));
          rows.push_back(std::move(row));
        } else {  // a name typed in the open dialog may name no file
          refused_.push_back({FileExists(path) ? shell::Refusal::NotValid : shell::Refusal::Missing, path});
        }
      }
    }
  } catch (...) {
    error = std::current_exception();
  }
  lvBAT.AddRows(std::move(rows));
  if (position) SetStatus(Text(TextId::ReadingFile, {*position, adding_->Count()}));
  if (error || adding_->AllTaken()) EndAdding(error);
}

void TFormMain::CancelAdding() {
  if (!Adding()) return;
  std::erase_if(waiting_, [](const WaitingCommand& w) { return w.IsAdding; });
  EndAdding(nullptr);
}

void TFormMain::EndAdding(std::exception_ptr error) {
  const int nonVideos = adding_->AllTaken() ? adding_->NonVideos() : 0;
  adding_.reset();
  // Once for the whole adding: a save for each turn would cost as much as the turn.
  ui::Guarded([this] { SaveBatchList(); });
  const std::vector<shell::RefusedFile> refused = std::move(refused_);
  refused_.clear();
  const std::string skipped = nonVideos > 0 ? Text(TextId::SkippedNonVideos, {nonVideos}) : "";
  if (addingRestores_)
    restore_.Refused = refused;  // told in the restore's one message
  else if (!refused.empty())
    Inform(shell::RefusedFilesNamed(refused) + (skipped.empty() ? "" : "\n\n" + skipped));
  else if (!skipped.empty())
    SetStatus(skipped);  // a box would be too much for files left out on purpose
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
