/*
 * Builds the settings dialog as a template in memory, runs it modally and writes the confirmed
 * values into the caller's CCaprelFile. RunConfigDialog first makes sure a set is open, then hands
 * a Dialog on its own stack to DialogProc, which keeps the pointer in DWLP_USER. Browse opens
 * another set in a separate object and parks it in `chosen`; Apply, on OK, opens that path again
 * in the caller's file. Cancelling therefore drops the browsed set, but not one opened before the
 * dialog appeared.
 */
#include <windows.h>

#include <commdlg.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "filter/caprel/caprel_file_impl.h"
#include "filter/caprel/config_dialog.h"
#include "filter/caprel/interface_texts.h"
#include "filter/caprel/system_locale.h"

namespace caprel {

namespace {

// An in-memory dialog template: the header, then items, each DWORD-aligned.
class DialogTemplate {
 public:
  DialogTemplate(const wchar_t* title, short cx, short cy) {
    Dword(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    Dword(0);
    // Remembers where the item count lies as an index, not a pointer, because the vector may move
    // while Item appends.
    countAt_ = words_.size();
    Word(0);
    Word(10), Word(10), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(0);  // no menu
    Word(0);  // standard class
    Text(title);
    // Point size, then face name: the template has these two fields because DS_SETFONT is set.
    Word(8);
    Text(L"MS Shell Dlg");
  }

  // kind: the predefined class atom (0x80 button, 0x81 edit, 0x82 static, 0x85 combo box).
  void Item(WORD kind, DWORD style, short x, short y, short cx, short cy, WORD id, const wchar_t* text) {
    // Each item must start on a DWORD boundary, so an odd word count gets one padding word: 25
    // words become 26.
    if (words_.size() % 2) Word(0);
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Word(static_cast<WORD>(x)), Word(static_cast<WORD>(y)), Word(static_cast<WORD>(cx)), Word(static_cast<WORD>(cy));
    Word(id);
    // 0xFFFF says that a class atom follows instead of a class name.
    Word(0xFFFF), Word(kind);
    Text(text);
    // No creation data follows the item.
    Word(0);
    ++words_[countAt_];
  }

  // The pointer holds only until the next Item call, which may reallocate the words.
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

bool AskForIndexFile(HWND owner, const DialogTexts& texts, std::wstring& path) {
  // The file type's name, its pattern, and the end of the list.
  const std::wstring filter = std::wstring(texts.indexFiles) + L'\0' + L"*.idx" + L'\0';
  // The dialog also reads this buffer as the initial file name, so it must start out as an empty
  // string.
  std::vector<wchar_t> name(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrDefExt = L"idx";
  // The host's current folder stays: a relative path given later is taken from it.
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // False covers a cancelled dialog as well as a failed one; `path` is then untouched.
  if (!GetOpenFileNameW(&dialog)) return false;
  path = name.data();
  return true;
}

void Warn(HWND owner, const DialogTexts& texts, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), texts.title, MB_OK | MB_ICONWARNING);
}

void WarnNotOpened(HWND owner, const DialogTexts& texts, const std::wstring& path) {
  Warn(owner, texts, std::wstring(texts.notOpened) + L"\n" + path);
}

// The dialog over the instance's file; a set chosen with the browse button takes
// the file's place only when the dialog is confirmed.
struct Dialog {
  CCaprelFile& file;
  const DialogTexts& texts;
  std::unique_ptr<CCaprelFile> chosen;
};

// A set's languages and the values shown for it: the instance's current ones, or a
// newly chosen set's own.
void Show(HWND dlg, CCaprelFile& set, int language, int timeOffsetMs, int opacity) {
  SetDlgItemTextW(dlg, kSetPathText, set.GetIndexPath().text.c_str());
  HWND list = GetDlgItem(dlg, kLanguageList);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  for (const auto& l : set.impl->index.languages) {
    CString name;
    set.GetLangInfo(l.index, name, nullptr);
    auto item = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.text.c_str()));
    // The item carries the language index because its list position can differ: with languages 0
    // and 3, the second item is at position 1 but holds 3. If none equals `language`, nothing is
    // selected and Apply falls back to the set's current language.
    SendMessageW(list, CB_SETITEMDATA, item, l.index);
    if (l.index == language) SendMessageW(list, CB_SETCURSEL, item, 0);
  }
  SetDlgItemTextW(dlg, kTimeOffsetEdit, std::to_wstring(timeOffsetMs).c_str());
  SetDlgItemTextW(dlg, kOpacityEdit, std::to_wstring(opacity).c_str());
}

void Browse(HWND dlg, Dialog& d) {
  std::wstring path;
  if (!AskForIndexFile(dlg, d.texts, path)) return;
  auto set = std::make_unique<CCaprelFile>(0, nullptr);
  // On failure the new object is dropped, and the boxes and any earlier choice stay as they were.
  if (!set->Open(CString{path}, true)) return WarnNotOpened(dlg, d.texts, path);
  int language = 0, timeOffsetMs = 0, opacity = 0;
  set->GetSetDefaults(&language, &timeOffsetMs, &opacity);
  Show(dlg, *set, language, timeOffsetMs, opacity);
  d.chosen = std::move(set);
}

std::wstring TextOf(HWND dlg, int id) {
  // One more than the text length, for the terminator; the resize then cuts to the characters
  // copied. "250" takes a buffer of 4 and ends with 3.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(GetDlgItem(dlg, id))) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetDlgItemTextW(dlg, id, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Says what the box must hold and leaves the user in it.
bool Refuse(HWND dlg, Dialog& d, int id, const wchar_t* message) {
  Warn(dlg, d.texts, message);
  // TRUE means that wParam is a control handle. Moving the focus by this message also keeps the
  // dialog's default button state right, which SetFocus alone would not.
  SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, id)), TRUE);
  SendDlgItemMessageW(dlg, id, EM_SETSEL, 0, -1);
  return false;
}

// Takes the dialog's values; false (and nothing changed) when one is refused.
bool Apply(HWND dlg, Dialog& d) {
  constexpr auto kLowest = std::numeric_limits<std::int32_t>::min(), kHighest = std::numeric_limits<std::int32_t>::max();
  // Both numbers are checked before Open below, so a refused value leaves the caller's file with
  // its old set.
  const auto offset = WholeNumberIn(TextOf(dlg, kTimeOffsetEdit), kLowest, kHighest);
  if (!offset) return Refuse(dlg, d, kTimeOffsetEdit, d.texts.badTimeOffset);
  const auto opacity = WholeNumberIn(TextOf(dlg, kOpacityEdit), 0, 100);
  if (!opacity) return Refuse(dlg, d, kOpacityEdit, d.texts.badOpacity);
  int language = d.chosen ? d.chosen->CurrentLanguage : d.file.CurrentLanguage;
  HWND list = GetDlgItem(dlg, kLanguageList);
  auto item = SendMessageW(list, CB_GETCURSEL, 0, 0);
  if (item != CB_ERR) language = static_cast<int>(SendMessageW(list, CB_GETITEMDATA, item, 0));
  if (d.chosen) {
    const std::wstring path = d.chosen->GetIndexPath().text;
    // The set is opened again in place, since the caller keeps using this same object.
    if (!d.file.Open(CString{path}, true)) {
      WarnNotOpened(dlg, d.texts, path);
      return false;
    }
  }
  // These must come after Open, which overwrites all three with the index's own values.
  d.file.CurrentLanguage = language;
  d.file.TimeOffsetMs = *offset;
  d.file.BaseOpacity = *opacity;
  return true;
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores it; messages such as WM_SETFONT arrive earlier.
  auto* d = reinterpret_cast<Dialog*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dlg, DWLP_USER, lParam);
      CCaprelFile& file = reinterpret_cast<Dialog*>(lParam)->file;
      Show(dlg, file, file.CurrentLanguage, file.TimeOffsetMs, file.BaseOpacity);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // A refusal leaves the dialog open for correction.
          if (Apply(dlg, *d)) EndDialog(dlg, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, IDCANCEL);
          return TRUE;
        case kBrowseButton:
          Browse(dlg, *d);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

bool RunConfigDialog(CCaprelFile& file, bool, void* ownerWindow) {
  const DialogTexts& texts = TextsFor(UserInterfaceLanguage());
  HWND owner = static_cast<HWND>(ownerWindow);
  if (file.impl->indexPath.empty()) {  // no set yet
    std::wstring path;
    if (!AskForIndexFile(owner, texts, path)) return false;
    if (!file.Open(CString{path}, false)) {
      WarnNotOpened(owner, texts, path);
      return false;
    }
  }
  DialogTemplate t(texts.title, 280, 110);
  // Labels share the id 0xFFFF, as no code looks them up.
  t.Item(kStatic, SS_LEFT, 7, 9, 84, 8, 0xFFFF, texts.subtitleSet);
  t.Item(kStatic, SS_LEFT | SS_PATHELLIPSIS | SS_NOPREFIX, 94, 9, 118, 8, kSetPathText, L"");
  t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 216, 6, 57, 14, kBrowseButton, texts.browse);
  t.Item(kStatic, SS_LEFT, 7, 28, 84, 8, 0xFFFF, texts.language);
  // The height of 100 includes the dropped-down list, not just the closed box.
  t.Item(kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 94, 26, 118, 100, kLanguageList, L"");
  t.Item(kStatic, SS_LEFT, 7, 47, 84, 8, 0xFFFF, texts.timeOffset);
  // Without ES_NUMBER, unlike the opacity box, so that a negative offset can be typed.
  t.Item(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 94, 45, 60, 12, kTimeOffsetEdit, L"");
  t.Item(kStatic, SS_LEFT, 7, 66, 84, 8, 0xFFFF, texts.opacity);
  t.Item(kEdit, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 94, 64, 60, 12, kOpacityEdit, L"");
  t.Item(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 168, 88, 50, 14, IDOK, texts.ok);
  t.Item(kButton, BS_PUSHBUTTON | WS_TABSTOP, 223, 88, 50, 14, IDCANCEL, texts.cancel);
  Dialog d{file, texts, nullptr};
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), owner, DialogProc,
                                           reinterpret_cast<LPARAM>(&d));
  // A dialog that could not be created gives 0 or -1, which counts as not confirmed.
  return result == IDOK;
}

}  // namespace caprel
