#include "shell/ui/dialogs.h"

#include <shlobj.h>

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

class Win32Dialogs : public Dialogs {
 public:
  void Message(std::string_view text, std::string_view caption, BoxIcon icon) override {
    UINT flags = MB_OK | (icon == BoxIcon::Stop ? MB_ICONSTOP : MB_ICONINFORMATION);
    MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), flags);
  }

  bool AskYesNo(std::string_view text, std::string_view caption) override {
    return MessageBoxW(Owner(), Wide(text).c_str(), Wide(caption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
  }

  void ShowReport(std::string_view text, std::string_view caption, const ReportButtons& buttons) override {
    ReportBox box(text, caption, buttons, Owner());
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
    if (!GetOpenFileNameW(&ofn)) return {};
    // One file: its full path. Several: the folder, then each name, each ended by a NUL.
    std::vector<std::wstring> parts;
    for (const wchar_t* p = buffer.c_str(); *p; p += wcslen(p) + 1) parts.emplace_back(p);
    std::vector<std::string> files;
    if (parts.size() == 1) {
      files.push_back(Utf8(parts[0]));
    } else {
      std::wstring folder = parts[0];
      if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
      for (size_t i = 1; i < parts.size(); ++i) files.push_back(Utf8(folder + parts[i]));
    }
    return files;
  }

  std::optional<std::string> BrowseFolder(std::string_view title) override {
    std::wstring wtitle = Wide(title);
    BROWSEINFOW info{};
    info.hwndOwner = Owner();
    info.lpszTitle = wtitle.c_str();
    // The newer form of the browser: resizable, with a button for a new folder.
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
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
