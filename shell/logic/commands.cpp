/*
 * Answers, from values alone, whether a command is enabled for a given list state and which key a
 * caption marks with "&".
 */
#include "shell/logic/commands.h"

namespace orvane::shell {

bool CommandEnabled(Command command, ListState list) {
  switch (command) {
    case Command::Del:
      return list.Selected > 0;
    case Command::Clear:
    case Command::Begin:
    case Command::SkipDone:
      return list.Rows > 0;
    case Command::GetFileInfo:
    case Command::CopyFileInfo:
    case Command::Preview:
    case Command::RunVD:
      return list.Selected == 1;
    case Command::Retry:
      return list.Retry;
    case Command::Stop:
    case Command::StopAfter:
    case Command::Pause:
      return list.Converting;
    case Command::Add:
    case Command::AddFolder:
    case Command::GetHelp:
    case Command::LoadVcf:
    case Command::SaveConfig:
      return true;
  }
  return true;
}

char AccessKey(std::string_view caption) {
  // The bound stops one short of the end, so caption[i + 1] exists and a trailing "&" marks
  // nothing.
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char ch = caption[i + 1];
    if (ch == '&') {
      // Passes the second "&" as well: "A&&B&C" gives 'C', where stopping on it would give 'B'.
      ++i;
      continue;
    }
    if (ch >= 'a' && ch <= 'z') return static_cast<char>(ch - 'a' + 'A');
    return (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ? ch : 0;
  }
  return 0;
}

}  // namespace orvane::shell
