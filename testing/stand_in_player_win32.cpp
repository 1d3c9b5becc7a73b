// Stand-in for the media player on Windows: records its arguments in "tamview.log" beside itself.
#include <windows.h>
#include <shellapi.h>

#include "platform/wide.h"
#include "testing/stand_in_player.h"
#include "testing/stand_in_virtualdub.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(orvane::platform::Utf8FromWide(argv[i]));
  LocalFree(argv);
  orvane::testing::AppendStartRecord(std::filesystem::path(std::wstring(path, n)).parent_path(), args,
                                     orvane::testing::kPlayerLog);
  return 0;
}
