/*
 * Overwrites one byte of a binary preferences value in place; its length never changes.
 */
#include "shell/logic/priority_prefs.h"

namespace orvane::shell {

bool SetPriorityByte(std::string& prefs, int priorityIndex) {
  if (prefs.size() < 3) return false;
  prefs[2] = static_cast<char>(priorityIndex < 0 ? 1 : priorityIndex);
  return true;
}

}  // namespace orvane::shell
