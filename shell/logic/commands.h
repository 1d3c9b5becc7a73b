#pragma once
// The window's commands and when each is enabled: a pure rule over the list's state.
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
};
inline constexpr int kFirstCommandId = static_cast<int>(Command::RunVD);
inline constexpr int kLastCommandId = static_cast<int>(Command::Retry);
static_assert(kLastCommandId - kFirstCommandId == 11, "twelve commands in one range");

struct ListState {
  int Rows = 0;
  int Selected = 0;
  bool Retry = false;  // the batch that ended last left rows of the list unconverted
};

bool CommandEnabled(Command command, ListState list);

}  // namespace orvane::shell
