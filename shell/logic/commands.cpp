/*
 * Maps each command to a test on the row count, the selection or the retry flag, with no state of
 * its own.
 */
#include "shell/logic/commands.h"

namespace orvane::shell {

bool CommandEnabled(Command command, ListState list) {
  switch (command) {
    case Command::Del:
      return list.Selected > 0;
    case Command::Clear:
    case Command::Begin:
      return list.Rows > 0;
    case Command::GetFileInfo:
    case Command::CopyFileInfo:
    case Command::Preview:
    case Command::RunVD:
      // Exactly one: two selected rows disable these just as none does.
      return list.Selected == 1;
    case Command::Retry:
      return list.Retry;
    case Command::Add:
    case Command::GetHelp:
    case Command::LoadVcf:
    case Command::SaveConfig:
      return true;
  }
  return true;
}

}  // namespace orvane::shell
