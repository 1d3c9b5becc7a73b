#pragma once
// The window's commands and when each is enabled: a pure rule over the list's state.
#include <string_view>

namespace orvane::shell {

enum class Command : int {
  RunVD = 40001,
  Add,
  Del,
  Clear,
  Begin,
  GetFileInfo,
  CopyFileInfo,
  GetHelp,
  LoadVcf,
  Preview,
  SaveConfig,
  Retry,
  Stop,
  StopAfter,
  Pause,
  AddFolder,
  SkipDone,
};
inline constexpr int kFirstCommandId = static_cast<int>(Command::RunVD);
inline constexpr int kLastCommandId = static_cast<int>(Command::SkipDone);
static_assert(kLastCommandId - kFirstCommandId == 16, "seventeen commands in one range");

struct ListState {
  int Rows = 0;
  int Selected = 0;
  bool Retry = false;  // the batch that ended last left rows of the list unconverted
  bool Converting = false;  // a followed batch's VirtualDub runs
  bool Paused = false;
};

bool CommandEnabled(Command command, ListState list);

// The letter a caption underlines with "&" ("添加文件(&A)", "Copy &info"), in upper case; 0 when it
// underlines none or no ASCII letter or digit ("&&" is a plain "&").
char AccessKey(std::string_view caption);

}  // namespace orvane::shell
