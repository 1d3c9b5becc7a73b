/*
 * Shows a modal Windows dialog built from a template laid out in memory, so it needs no resource
 * script. RunConfigDialog adds the controls to a DialogTemplate and passes the file's address to
 * DialogProc, which keeps it in the window's user data. The controls are filled from the file when
 * the dialog starts and written back only on an accepted OK, so Cancel leaves the file as it was.
 * The ids from config_dialog.h link the template's input controls to the code that reads them.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "filter/caprel/caprel_file_impl.h"
#include "filter/caprel/config_dialog.h"

namespace caprel {

namespace {

// An in-memory dialog template: the header, then items, each DWORD-aligned.
class DialogTemplate {
 public:
  DialogTemplate(const wchar_t* title, short cx, short cy) {
    Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    Dword(0);
    countAt_ = words_.size();
    Word(0);
    Word(10), Word(10), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // standard class
    Text(title);
    // DS_SETFONT makes the system expect a point size and a face name here, straight after the
    // title.
    Word(8);
    Text(L"MS Shell Dlg");
  }

  // kind: the predefined class atom (0x80 button, 0x81 edit, 0x82 static, 0x85 combo box).
  void Item(WORD kind, DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t* text) {
    // Each item must start on a DWORD. A combo box with empty text takes 13 words, so one starting
    // at word 64 ends at 77 and the next item gets one word of padding.
    if (words_.size() % 2) Word(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(id);
    Word(0xFFFF), Word(kind);
    Text(text);
    Word(0);
    ++words_[countAt_];
  }

  // The pointer goes stale when a later Item makes the vector grow, so take it after the last one.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD w) { words_.push_back(w); }
  void Dword(DWORD d) { Word(LOWORD(d)), Word(HIWORD(d)); }
  void Text(const wchar_t* s) {
    for (; *s; ++s) Word(static_cast<WORD>(*s));
    Word(0);
  }
  std::vector<WORD> words_;  // heap storage: aligned well past the DWORD the template needs
  std::size_t countAt_ = 0;
};

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kComboBox = 0x85;

void Fill(HWND dlg, CCaprelFile& file) {
  HWND list = GetDlgItem(dlg, kLanguageList);
  for (const auto& language : file.impl->index.languages) {
    std::wstring name = Widen(language.id);
    auto item = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // The list position need not equal the language index, so the index travels as item data for
    // Apply to read back.
    SendMessageW(list, CB_SETITEMDATA, item, language.index);
    if (language.index == file.CurrentLanguage) SendMessageW(list, CB_SETCURSEL, item, 0);
  }
  SetDlgItemInt(dlg, kTimeOffsetEdit, static_cast<UINT>(file.TimeOffsetMs), TRUE);
  SetDlgItemInt(dlg, kOpacityEdit, static_cast<UINT>(file.BaseOpacity), FALSE);
}

// Takes the dialog's values; false (and nothing changed) when one is not a number or out of range.
bool Apply(HWND dlg, CCaprelFile& file) {
  BOOL offsetOk = FALSE, opacityOk = FALSE;
  int offset = static_cast<int>(GetDlgItemInt(dlg, kTimeOffsetEdit, &offsetOk, TRUE));
  UINT opacity = GetDlgItemInt(dlg, kOpacityEdit, &opacityOk, FALSE);
  if (!offsetOk || !opacityOk || opacity > 100) return false;
  HWND list = GetDlgItem(dlg, kLanguageList);
  auto item = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // With no selection, as when CurrentLanguage matched no entry in Fill, the language stays as it
  // was.
  if (item != CB_ERR) file.CurrentLanguage = static_cast<int>(SendMessageW(list, CB_GETITEMDATA, item, 0));
  file.TimeOffsetMs = offset;
  file.BaseOpacity = static_cast<int>(opacity);
  return true;
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the address, and some messages arrive before that one.
  auto* file = reinterpret_cast<CCaprelFile*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dlg, DWLP_USER, lParam);
      Fill(dlg, *reinterpret_cast<CCaprelFile*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        if (Apply(dlg, *file)) {
          EndDialog(dlg, IDOK);
        } else {
          MessageBeep(MB_ICONWARNING);
        }
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

bool RunConfigDialog(CCaprelFile& file, bool, void* ownerWindow) {
  DialogTemplate t(kConfigDialogTitle, 200, 96);
  t.Item(kStatic, SS_LEFT, 7, 9, 60, 8, 0xFFFF, L"Language:");
  t.Item(kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72, 7, 120, 100, kLanguageList, L"");
  t.Item(kStatic, SS_LEFT, 7, 28, 62, 8, 0xFFFF, L"Time offset (ms):");
  t.Item(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 72, 26, 60, 12, kTimeOffsetEdit, L"");
  t.Item(kStatic, SS_LEFT, 7, 47, 62, 8, 0xFFFF, L"Opacity (%):");
  // ES_NUMBER takes only digits from the keyboard; the offset field goes without it so that a
  // minus sign can be typed.
  t.Item(kEdit, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 72, 45, 60, 12, kOpacityEdit, L"");
  t.Item(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 88, 74, 50, 14, IDOK, L"OK");
  t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 142, 74, 50, 14, IDCANCEL, L"Cancel");
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), static_cast<HWND>(ownerWindow),
                                           DialogProc, reinterpret_cast<LPARAM>(&file));
  // A dialog that could not be created gives 0 or -1, which counts as not confirmed.
  return result == IDOK;
}

}  // namespace caprel
