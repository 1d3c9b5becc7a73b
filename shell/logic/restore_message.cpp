#include "shell/logic/restore_message.h"

namespace orvane::shell {
namespace {

// "%s" in `format` filled with `value`.
std::string Filled(std::string format, const std::string& value) {
  const size_t at = format.find("%s");
  return at == std::string::npos ? format : format.replace(at, 2, value);
}

}  // namespace

std::vector<KeyedText> RestoreMessageTexts() {
  return {
      {"SavedListUnreadable", "These lines of the saved batch list cannot be read: %s"},
      {"SavedListSetAside", "They were set aside in %s"},
      {"SavedListNotSetAside", "They could not be set aside, so the saved list is left as it is: %s"},
      {"SavedListGone", "These files of the last batch list are gone:"},
      {"SavedListKeep", "Keep them in the list for a later start? (No forgets them.)"},
  };
}

std::string RestoreMessage(const RestoreFindings& findings, const std::vector<KeyedText>& texts) {
  std::vector<std::string> parts;
  if (!findings.UnreadableLines.empty()) {
    std::string lines;
    for (int n : findings.UnreadableLines) lines += (lines.empty() ? "" : ", ") + std::to_string(n);
    const bool aside = findings.SetAsideError.empty();
    parts.push_back(Filled(TextOf(texts, "SavedListUnreadable"), lines) + "\n" +
                    (aside ? Filled(TextOf(texts, "SavedListSetAside"), findings.SetAsideFile)
                           : Filled(TextOf(texts, "SavedListNotSetAside"), findings.SetAsideError)));
  }
  if (!findings.Refused.empty()) parts.push_back(RefusedFilesNamed(findings.Refused));
  if (!findings.Gone.empty()) {
    std::string gone = TextOf(texts, "SavedListGone");
    for (const std::string& path : findings.Gone) gone += "\n" + path;
    parts.push_back(gone + "\n\n" + TextOf(texts, "SavedListKeep"));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "\n\n") + part;
  return text;
}

}  // namespace orvane::shell
