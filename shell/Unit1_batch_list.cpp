// The main window: the batch list (adding, dropping, removing files) and the file information.
#include "shell/Unit1.h"

#include "engine/files.h"
#include "engine/probe.h"
#include "engine/texts.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/list_rows.h"
#include "shell/logic/open_filter.h"
#include "shell/ui/clipboard.h"
#include "shell/ui/dialogs.h"

namespace orvane {

// Control passes from a picker to StartAdding, which takes the chosen paths. CurFileInfo is reset
// before the picker opens, so it stays reset even if nothing is chosen. This command passes on
// whatever list OpenFiles returns, while aAddFolderCmdExecute calls StartAdding only when a folder
// came back.
void TFormMain::aAddCmdExecute() {
  if (!FocusedBoxAccepted()) return;  // before the files are chosen
  CurFileInfo = EmptyFileInfo;
  StartAdding(ui::CurrentDialogs().OpenFiles({"", shell::VideoOpenFilter(), true}));
}

void TFormMain::aAddFolderCmdExecute() {
  if (!FocusedBoxAccepted()) return;  // before the folder is chosen
  CurFileInfo = EmptyFileInfo;
  if (std::optional<std::string> folder = ui::CurrentDialogs().BrowseFolder(Text(TextId::AddFolderTitle)))
    StartAdding({*folder});
}

void TFormMain::AddDroppedFiles(HDROP drop) {
  // Frees the drop handle on every way out, an exception while the paths are built included.
  struct Finish {
    HDROP drop;
    ~Finish() { DragFinish(drop); }
  } finish{drop};
  std::vector<std::string> paths;
  // Index 0xFFFFFFFF asks for the number of dropped items instead of a name.
  const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT k = 0; k < n; ++k) {
    const UINT length = DragQueryFileW(drop, k, nullptr, 0);
    if (length == 0) continue;
    // The length leaves out the closing zero that the call also writes: a path of 10 characters
    // needs room for 11, and the resize then cuts the zero off.
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, k, path.data(), length + 1);
    path.resize(length);
    paths.push_back(ui::Utf8(path));
  }
  StartAdding(std::move(paths));
}

// Stands in front of the window's former procedure. OldWindowProc is kept in the form, so without
// a form only DefWindowProcW can answer.
LRESULT CALLBACK TFormMain::DropWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TFormMain* form = FormMain;
  if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_DROPFILES) {
    ui::Guarded([&] { form->AddDroppedFiles(reinterpret_cast<HDROP>(wp)); });
    // Ends here, since AddDroppedFiles has already released the handle in wp.
    return 0;
  }
  return CallWindowProcW(form->OldWindowProc, hwnd, msg, wp, lp);
}

void TFormMain::aDelCmdExecute() {
  // Taken before the delete, because RowAfterRemoval needs the old row numbers together with the
  // new count.
  const std::vector<int> rows = lvBAT.Selected();
  lvBAT.Delete(rows);
  // The keyboard goes on from the row that followed.
  if (const int next = shell::RowAfterRemoval(rows, lvBAT.Count()); next >= 0) lvBAT.SelectOnly(next);
}

void TFormMain::aClearCmdExecute() { lvBAT.Clear(); }

void TFormMain::ShowInformation(bool showBox) {
  if (lvBAT.SelectedCount() != 1) return;
  const std::string path = lvBAT.Cell(lvBAT.FirstSelected(), 0);
  if (!FileExists(path)) {
    Inform(Text(TextId::SourceInvalid));
    return;
  }
  const std::string text = FullInformationText(path);
  // Copied in both modes, and before the box, so the text can be pasted while the box is still
  // open.
  ui::SetClipboardText(text);
  if (showBox)
    ui::CurrentDialogs().ShowReport(text, Text(TextId::FileInfoTitle),
                                    {Text(TextId::CopyButton), Text(TextId::OkButton), true});
}

void TFormMain::aGetFileInfoCmdExecute() { ShowInformation(true); }
void TFormMain::aCopyFileInfoCmdExecute() { ShowInformation(false); }

void TFormMain::btnSetDstDirectoryClick() {
  if (auto folder = ui::CurrentDialogs().BrowseFolder(Text(TextId::BrowseTitle))) edtDstDirectory.SetText(*folder);
}

// GetKeyState sets the top bit of its signed result while a key is down, hence the test for a
// negative value.
void TFormMain::lvBATKeyDown(WORD key) {
  if (key == VK_DELETE)
    aDelCmdExecute();
  else if (key == VK_RETURN)
    ActionList1.Get("aPreviewCmd").Execute();  // as a double-click
  else if (key == 'A' && GetKeyState(VK_CONTROL) < 0)
    lvBAT.SelectAll();
}

}  // namespace orvane
