/*
 * Sorts refused files into one text by reason: a line for the reason in the language in effect,
 * then a line for each of its files.
 */
#include "shell/logic/refused_files.h"

#include "engine/texts.h"

namespace orvane::shell {
namespace {

std::string Reason(Refusal why) {
  switch (why) {
    case Refusal::NotValid: return Text(TextId::SourceNotVideo);
    case Refusal::Missing: return Text(TextId::SourceMissing);
    // Failed shares the return below, which also serves a value outside the enum.
    case Refusal::Failed: break;
  }
  return Text(TextId::SourceUnreadable);
}

// The path, and for a failed probe its error, which may name the path itself.
std::string Line(const RefusedFile& f) {
  if (f.Why != Refusal::Failed) return f.Path;
  return f.Error.find(f.Path) != std::string::npos ? f.Error : f.Path + ": " + f.Error;
}

}  // namespace

std::string RefusedFilesNamed(const std::vector<RefusedFile>& refused) {
  std::string text;
  std::vector<Refusal> listed;
  for (const RefusedFile& first : refused) {
    bool seen = false;
    for (Refusal r : listed) seen = seen || r == first.Why;
    // The inner loop has already taken in every file with this reason. NotValid, Missing, NotValid
    // thus gives two groups, the first with two files.
    if (seen) continue;
    listed.push_back(first.Why);
    if (!text.empty()) text += "\n\n";
    text += Reason(first.Why);
    for (const RefusedFile& f : refused)
      if (f.Why == first.Why) text += "\n" + Line(f);
  }
  return text;
}

}  // namespace orvane::shell
