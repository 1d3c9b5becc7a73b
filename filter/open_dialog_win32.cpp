/*
 * Shows the system's open dialog for one existing file and writes path only when the user
 * confirms.
 */
#include <windows.h>

#include <commdlg.h>

#include "filter/open_dialog.h"

bool AskForIndexFile(void* ownerWindow, std::wstring& path) {
  // Must start empty, as the dialog takes its contents for the initial file name.
  wchar_t name[MAX_PATH] = L"";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(ownerWindow);
  // The list ends with two nulls: the one written here and the literal's own.
  dialog.lpstrFilter = L"Subtitle index (*.idx)\0*.idx\0";
  dialog.lpstrFile = name;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = L"idx";
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameW(&dialog)) return false;
  path = name;
  return true;
}
