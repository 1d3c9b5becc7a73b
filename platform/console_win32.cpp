#include "platform/console.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "platform/codepage.h"
#include "platform/wide.h"

namespace orvane::platform {
namespace {

HANDLE Handle(StdStream stream) { return GetStdHandle(stream == StdStream::Out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE); }

void WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    // A success that wrote nothing also ends the loop, which could otherwise repeat forever on the
    // same bytes.
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

}  // namespace

void WriteBytes(StdStream stream, std::string_view bytes) { WriteAll(Handle(stream), bytes); }

void WriteText(StdStream stream, std::string_view utf8) {
  HANDLE handle = Handle(stream);
  DWORD mode = 0;
  // GetConsoleMode fails for a handle that is not a console, which is how a file or pipe is told
  // apart.
  if (!GetConsoleMode(handle, &mode)) {
    WriteAll(handle, Utf8ToAnsiReplacing(utf8));
    return;
  }
  const std::wstring wide = WideFromUtf8(utf8);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(handle, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) || written == 0) return;
    rest.remove_prefix(written);
  }
}

bool IsConsole(StdStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

namespace {

std::atomic<bool> g_stopAsked{false};
HANDLE g_stopDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);

BOOL WINAPI AskStop(DWORD event) {
  g_stopAsked = true;
  // The system ends the program once this returns from a close: the stop has that long.
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    WaitForSingleObject(g_stopDone, 4000);
  return TRUE;
}

}  // namespace

void CatchConsoleStop() { SetConsoleCtrlHandler(AskStop, TRUE); }
bool ConsoleStopAsked() { return g_stopAsked; }
void ConsoleStopDone() { SetEvent(g_stopDone); }

}  // namespace orvane::platform
