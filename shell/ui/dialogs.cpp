#include "shell/ui/dialogs.h"

#include <shlobj.h>

#include <algorithm>
#include <vector>

#include "engine/texts.h"
#include "shell/logic/chosen_files.h"

#include "shell/ui/report_box.h"
#include "shell/ui/win.h"

namespace orvane::ui {

namespace {

// "a|b|c|d" becomes "a\0b\0c\0d\0\0" as the open dialog wants it.
std::wstring FilterList(std::string_view filter) {
  std::wstring list = Wide(filter);
  for (wchar_t& ch : list)
    if (ch == L'|') ch = L'\0';
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

HWND g_owner = nullptr;

HWND Owner() { return g_owner && IsWindow(g_owner) ? g_owner : nullptr; }

// Room for a message box's text: half the work area each way leaves the icon, the buttons and the
// frame inside it, however the system wraps the text.
bool FitsMessageBox(const std::wstring& text) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(Owner(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const int width = (monitor.rcWork.right - monitor.rcWork.left) / 2;
  const int height = (monitor.rcWork.bottom - monitor.rcWork.top) / 2;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return r.right <= width && r.bottom <= height;
}

// The text with each line cut after `chars` characters and only its first `lines` lines, each cut
// marked with "…" and the count of what was left out.
std::wstring Cut(std::wstring_view text, size_t chars, size_t lines) {
  std::vector<std::wstring_view> all;
  for (size_t start = 0;;) {
    const size_t end = text.find(L'\n', start);
    all.push_back(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
    if (end == std::wstring_view::npos) break;
    start = end + 1;
  }
  std::wstring out;
  for (size_t i = 0; i < all.size() && i < lines; ++i) {
    std::wstring_view line = all[i];
    if (i > 0) out += L'\n';
    if (line.size() <= chars) {
      out += line;
      continue;
    }
    size_t keep = chars;
    if (keep > 0 && IS_HIGH_SURROGATE(line[keep - 1])) --keep;  // never half a character
    out += line.substr(0, keep);
    out += Wide(Text(TextId::CutCharacters, {line.size() - keep}));
  }
  if (all.size() > lines) out += L'\n' + Wide(Text(TextId::CutLines, {all.size() - lines}));
  return out;
}

// The text as a message box can show it: whole, or cut shorter until it fits.
std::wstring Fitted(std::string_view text) {
  const std::wstring whole = Wide(text);
  if (FitsMessageBox(whole)) return whole;
  for (size_t chars = 200, lines = 40;; chars = chars * 3 / 4, lines = lines * 3 / 4) {
    std::wstring cut = Cut(whole, std::max<size_t>(chars, 8), std::max<size_t>(lines, 2));
    if ((chars <= 8 && lines <= 2) || FitsMessageBox(cut)) return cut;
  }
}

// A closing box hands the focus to its owner, not back to the control that had it.
class FocusKept {
 public:
  FocusKept() : focus_(GetFocus()) {}
  ~FocusKept() {
    if (focus_ && IsWindow(focus_) && IsWindowVisible(focus_) && IsWindowEnabled(focus_)) SetFocus(focus_);
  }
  FocusKept(const FocusKept&) = delete;
  FocusKept& operator=(const FocusKept&) = delete;

 private:
  HWND focus_;
};

class Win32Dialogs : public Dialogs {
 public:
  // A text longer than the screen holds goes whole into the resizable report box.
  void Message(std::string_view text, std::string_view caption, BoxIcon icon) override {
    const std::wstring wide = Wide(text);
    if (!FitsMessageBox(wide)) return ShowReport(text, caption, {Text(TextId::CopyButton), Text(TextId::OkButton)});
    FocusKept focus;
    UINT flags = MB_OK | (icon == BoxIcon::Stop ? MB_ICONSTOP : MB_ICONINFORMATION);
    MessageBoxW(Owner(), wide.c_str(), Wide(caption).c_str(), flags);
  }

  // A question keeps its buttons in view: its text is cut to fit.
  bool AskYesNo(std::string_view text, std::string_view caption) override {
    FocusKept focus;
    return MessageBoxW(Owner(), Fitted(text).c_str(), Wide(caption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  }

  Answer AskYesNoCancel(std::string_view text, std::string_view caption) override {
    FocusKept focus;
    switch (MessageBoxW(Owner(), Fitted(text).c_str(), Wide(caption).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES: return Answer::Yes;
      case IDNO: return Answer::No;
      default: return Answer::Cancel;
    }
  }

  void ShowReport(std::string_view text, std::string_view caption, const ReportOptions& options) override {
    FocusKept focus;
    ReportBox box(text, caption, options, Owner());
    box.Run();
  }

  std::vector<std::string> OpenFiles(const OpenRequest& request) override {
    std::wstring filter = FilterList(request.Filter);
    std::wstring title = Wide(request.Title);
    std::wstring buffer(64 * 1024, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = Owner();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | (request.MultiSelect ? OFN_ALLOWMULTISELECT : 0);
    FocusKept focus;
    if (!GetOpenFileNameW(&ofn)) return {};
    // One file: its full path. Several: the folder, then each name, each ended by a NUL.
    std::vector<std::string> parts;
    for (const wchar_t* p = buffer.c_str(); *p; p += wcslen(p) + 1) parts.push_back(Utf8(p));
    return shell::ChosenFiles(parts);
  }

  std::optional<std::string> BrowseFolder(std::string_view title) override {
    std::wstring wtitle = Wide(title);
    BROWSEINFOW info{};
    info.hwndOwner = Owner();
    info.lpszTitle = wtitle.c_str();
    // The newer form of the browser: resizable, with a button for a new folder.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    FocusKept focus;
    PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&info);
    if (!item) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    BOOL ok = SHGetPathFromIDListW(item, path);
    CoTaskMemFree(item);
    if (!ok || !*path) return std::nullopt;
    return Utf8(path);
  }
};

Dialogs* current = nullptr;

}  // namespace

Dialogs& SystemDialogs() {
  static Win32Dialogs dialogs;
  return dialogs;
}

Dialogs& CurrentDialogs() { return current ? *current : SystemDialogs(); }

void SetDialogs(Dialogs* dialogs) { current = dialogs; }

void SetDialogOwner(HWND owner) { g_owner = owner; }

}  // namespace orvane::ui
