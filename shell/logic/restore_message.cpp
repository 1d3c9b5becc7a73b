/*
 * Composes the start-up message from up to three parts in a fixed order: unreadable lines, refused
 * files, files gone. A part with nothing to report is left out, and an empty line separates the
 * others.
 */
#include "shell/logic/restore_message.h"

#include "engine/texts.h"

namespace orvane::shell {

std::string RestoreMessage(const RestoreFindings& findings) {
  std::vector<std::string> parts;
  if (!findings.UnreadableLines.empty()) {
    std::string lines;
    // Joined with commas: 3, 7 and 12 give "3, 7, 12".
    for (int n : findings.UnreadableLines) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    const bool aside = findings.SetAsideError.empty();
    parts.push_back(Text(TextId::SavedListUnreadable, {lines}) + "\n" +
                    (aside ? Text(TextId::SavedListSetAside, {findings.SetAsideFile})
                           : Text(TextId::SavedListNotSetAside, {findings.SetAsideError})));
  }
  if (!findings.Refused.empty()) parts.push_back(RefusedFilesNamed(findings.Refused));
  // Kept last, because its closing question must end the whole message.
  if (!findings.Gone.empty()) {
    std::string gone = Text(TextId::SavedFilesGone);
    for (const std::string& path : findings.Gone) gone += "\n" + path;
    parts.push_back(gone + "\n\n" + Text(TextId::SavedListKeep));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "\n\n") + part;
  return text;
}

}  // namespace orvane::shell
