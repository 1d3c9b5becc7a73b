/*
 * Changes one setting inside a binary registry value by reading the whole value, altering the copy
 * in memory and writing it all back. A key that can't be opened, or a value that is still missing
 * after the import is started, ends the call quietly. A value of another type and a failed read or
 * write throw instead.
 */
#include "shell/vd_priority.h"

#include <stdexcept>

#include "engine/files.h"
#include "engine/texts.h"
#include "shell/logic/priority_prefs.h"
#include "shell/ui/win.h"

namespace orvane {

namespace {

constexpr wchar_t kKey[] = L"Software\\Freeware\\VirtualDub";
constexpr wchar_t kValue[] = L"Main prefs";

void StartHidden(const std::wstring& commandLine) {
  // CreateProcessW may modify the command line it is given, so it gets a writable copy.
  std::wstring line = commandLine;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    // Closing the handles doesn't end the process; it only gives up this side's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// Closes the key on the early returns and on the throws alike.
struct KeyCloser {
  HKEY key;
  ~KeyCloser() { RegCloseKey(key); }
};

}  // namespace

void WriteVirtualDubPriority(int priorityIndex, const std::string& appDir) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  KeyCloser closer{key};
  DWORD type = 0, size = 0;
  // With no buffer, the query reports only the type and the size in bytes.
  if (RegQueryValueExW(key, kValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    // The name is appended directly, so appDir must end with a separator.
    const std::string reg = appDir + "Priority.reg";
    if (FileExists(reg)) StartHidden(L"Regedit \"" + ui::Wide(reg) + L"\"");
    if (RegQueryValueExW(key, kValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
  }
  if (type != REG_BINARY) throw std::runtime_error(Text(TextId::PrefsNotBinary));
  std::string data(size, '\0');
  if (RegQueryValueExW(key, kValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
    throw std::runtime_error(Text(TextId::PrefsUnreadable));
  // The second query stores the number of bytes it really read in size.
  data.resize(size);
  if (!shell::SetPriorityByte(data, priorityIndex)) return;
  if (RegSetValueExW(key, kValue, 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                     static_cast<DWORD>(data.size())) != ERROR_SUCCESS)
    throw std::runtime_error(Text(TextId::PrefsUnwritable));
}

}  // namespace orvane
