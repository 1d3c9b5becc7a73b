// The main window: the batch list (adding, dropping, removing files) and the file information.
#include "shell/Unit1.h"

#include "engine/files.h"
#include "engine/probe.h"
#include "platform/codepage.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/list_rows.h"
#include "shell/ui/clipboard.h"
#include "shell/ui/dialogs.h"

namespace orvane {

namespace {

constexpr std::string_view kOpenFilter =
    "All Types (*.*)|*.*|RealAudio/RealVideo (*.rm,*.rmvb)|*.rm;*.rmvb|QuickTime file (*.mov)|*.mov|"
    "Audio/video interleave (*.avi)|*.avi|MPEG-1 video/systems stream (*.mpg,*.mpeg,*.mpv,*.m1v,*.dat)|"
    "*.mpg;*.mpeg;*.mpv;*.m1v;*.dat|Windows Media format (*.asf,*.wmv)|*.asf;*.wmv";

std::string DecimalSeparator() {
  wchar_t sep[8] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, 8);
  return ui::Utf8(sep);
}

}  // namespace

void TFormMain::BatAdd(const std::string& path) {
  if (FolderExists(path)) return;
  // A script could not name this file: refuse it now rather than convert it into question marks.
  if (!platform::IsAnsiRepresentable(path)) {
    Inform("Error: Source file name cannot be written in the system code page.\n" + path);
    return;
  }
  CurFileInfo = GetTFileInfo(path, Settings(), EmptyFileInfo);
  if (CurFileInfo.Valid) {
    lvBAT.AddRow(path, shell::RowColumns(CurFileInfo, DecimalSeparator()));
  } else {
    Inform("Error: Source file is not valid video file.");
  }
}

void TFormMain::aAddCmdExecute() {
  CurFileInfo = EmptyFileInfo;
  std::vector<std::string> files = ui::CurrentDialogs().OpenFiles({"", std::string(kOpenFilter), true});
  const int n = static_cast<int>(files.size());
  for (int i = 0; i < n; ++i) {
    SetStatus(shell::CountText("Reading file: %d / %d ... ", i + 1, n));
    BatAdd(files[static_cast<size_t>(i)]);
  }
}

void TFormMain::AddDroppedFiles(HDROP drop) {
  struct Finish {
    HDROP drop;
    ~Finish() { DragFinish(drop); }
  } finish{drop};
  const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT k = 0; k < n; ++k) {
    const UINT length = DragQueryFileW(drop, k, nullptr, 0);
    if (length == 0) continue;
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, k, path.data(), length + 1);
    path.resize(length);
    SetStatus(shell::CountText("正在读取文件: %d / %d ... ", static_cast<int>(k + 1), static_cast<int>(n)));
    BatAdd(ui::Utf8(path));
  }
}

LRESULT CALLBACK TFormMain::DropWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TFormMain* form = FormMain;
  if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_DROPFILES) {
    ui::Guarded([&] { form->AddDroppedFiles(reinterpret_cast<HDROP>(wp)); });
    return 0;
  }
  return CallWindowProcW(form->OldWindowProc, hwnd, msg, wp, lp);
}

void TFormMain::aDelCmdExecute() {
  while (lvBAT.SelectedCount() > 0) lvBAT.Delete(lvBAT.FirstSelected());
}

void TFormMain::aClearCmdExecute() { lvBAT.Clear(); }

void TFormMain::ShowInformation(bool showBox) {
  if (lvBAT.SelectedCount() != 1) return;
  const std::string path = lvBAT.Cell(lvBAT.FirstSelected(), 0);
  if (!FileExists(path)) {
    Inform("Error: Source file is invalid.");
    return;
  }
  const std::string text = FullInformationText(path);
  ui::SetClipboardText(text);
  if (showBox) ui::CurrentDialogs().ShowReport(text, "File information");
}

void TFormMain::aGetFileInfoCmdExecute() { ShowInformation(true); }
void TFormMain::aCopyFileInfoCmdExecute() { ShowInformation(false); }

void TFormMain::btnSetDstDirectoryClick() {
  if (auto folder = ui::CurrentDialogs().BrowseFolder("Select Directory :")) edtDstDirectory.SetText(*folder);
}

void TFormMain::lvBATKeyDown(WORD key) {
  if (key == VK_DELETE) aDelCmdExecute();
}

}  // namespace orvane
