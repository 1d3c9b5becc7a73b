/*
 * Reads the batch list into paths and lines it could not take, appends such lines to a file of
 * their own, and writes the list back. EntriesGone picks out the paths whose files are absent,
 * with the place and following neighbour of each, and WithHeldEntries uses both to put them back
 * among the rows to be saved.
 */
#include "engine/saved_list.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "engine/files.h"
#include "engine/text.h"
#include "engine/text_form.h"
#include "platform/codepage.h"
#include "platform/errors.h"

namespace orvane {
namespace {

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The line as text, or nothing when it has no reading as a path.
std::optional<std::string> Decode(const std::string& bytes, TextForm form) {
  std::string text;
  try {
    if (form == TextForm::Utf16Le || form == TextForm::Utf16Be) {
      text = FromUtf16Line(bytes, form, false);
    } else if (ValidUtf8(bytes) == bytes) {
      text = bytes;
    } else {
      text = platform::AnsiToUtf8(bytes);
    }
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  // Tested on the decoded text, since a UTF-16 line's raw bytes hold zeros even for plain letters.
  if (HasControlCharacter(text)) return std::nullopt;
  return text;
}

}  // namespace

SavedList ReadSavedList(std::string_view pathUtf8) {
  SavedList list;
  if (!FileExists(pathUtf8)) return list;
  const std::string bytes = ReadWholeFile(pathUtf8);
  const TextForm form = FormByMark(bytes);
  int number = 0;
  for (std::string& line : SplitLines(bytes, form)) {
    ++number;
    if (line.empty()) continue;
    if (std::optional<std::string> text = Decode(line, form))
      list.Paths.push_back(std::move(*text));
    else
      list.Unreadable.push_back({number, std::move(line)});
  }
  return list;
}

void WriteSavedList(std::string_view pathUtf8, const std::vector<std::string>& sources) {
  if (sources.empty()) {
    // Nothing there is as good as removed; a folder of that name is not ours to remove.
    if (FileExists(pathUtf8)) {
      std::error_code ignored;
      std::filesystem::remove(PathFromUtf8(pathUtf8), ignored);
    }
    return;
  }
  std::string text(ByteOrderMark(TextForm::Utf8));
  for (const std::string& source : sources) text.append(source).append("\r\n");
  WriteFileReplacing(pathUtf8, text);
}

void SetAsideLines(std::string_view pathUtf8, const std::vector<UnreadableLine>& lines) {
  if (lines.empty()) return;
  // The old content is read first and written back with the new lines after it, because the write
  // below replaces the whole file.
  std::string bytes = FileExists(pathUtf8) ? ReadWholeFile(pathUtf8) : "";
  for (const UnreadableLine& line : lines) bytes.append(line.Bytes).append("\r\n");
  WriteFileReplacing(pathUtf8, bytes);
}

std::vector<HeldEntry> EntriesGone(const std::vector<std::string>& paths, const std::vector<bool>& present) {
  std::vector<HeldEntry> gone;
  std::string next;
  // Going backwards, `next` is already the nearest later path that is present: with B and C
  // missing from A, B, C, D, both get D. The reverse then restores the order of place.
  for (size_t i = paths.size(); i-- > 0;) {
    if (present[i])
      next = paths[i];
    else
      gone.push_back({i, paths[i], next});
  }
  std::reverse(gone.begin(), gone.end());
  return gone;
}

std::vector<std::string> WithHeldEntries(std::vector<std::string> rows, const std::vector<HeldEntry>& held) {
  if (held.empty()) return rows;
  const std::unordered_set<std::string> listed(rows.begin(), rows.end());
  for (const HeldEntry& entry : held) {
    if (listed.contains(entry.Path)) continue;
    auto at = entry.Next.empty() ? rows.end() : std::find(rows.begin(), rows.end(), entry.Next);
    // An empty Next comes here too, and the clamp keeps the iterator in range: with one row left,
    // place 5 gives min(5, 1) = 1, the end. Taking `held` in order of place keeps B before C when
    // both go before D.
    if (at == rows.end()) at = rows.begin() + static_cast<std::ptrdiff_t>(std::min(entry.Place, rows.size()));
    rows.insert(at, entry.Path);
  }
  return rows;
}

}  // namespace orvane
