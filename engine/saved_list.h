#pragma once
// The batch list kept over a restart: a file of full paths, one a line (CR LF), saved as UTF-8 with
// a byte-order mark. Read leniently, line by line, as users edit it: UTF-8 with or without its
// mark, UTF-16 in either byte order with its mark, and a line that is not UTF-8 in the ANSI code
// page (as Notepad saves "ANSI").
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct UnreadableLine {
  int Line;           // counted from 1, blank lines included
  std::string Bytes;  // as they stand in the file, without the line end
};

struct SavedList {
  std::vector<std::string> Paths;          // in order, blank lines left out
  std::vector<UnreadableLine> Unreadable;  // lines that decode in no form, or hold a control character
};

// None when there is no file. FileError when it cannot be read.
SavedList ReadSavedList(std::string_view pathUtf8);

// Replaces the file safely; an empty list removes it. FileError when it cannot be written.
void WriteSavedList(std::string_view pathUtf8, const std::vector<std::string>& sources);

// Adds the lines, each as it stood and ended by CR LF, to the end of the file at `pathUtf8`
// (made when missing), so that nothing read from a saved list is lost. FileError when it cannot.
void SetAsideLines(std::string_view pathUtf8, const std::vector<UnreadableLine>& lines);

// An entry of the saved list whose file was not there, kept for a later start.
struct HeldEntry {
  size_t Place;  // its index among the paths read
  std::string Path;
  std::string Next;  // the first path read after it whose file was there; empty for none
};

// The entries of `paths` whose files are not there (`present` tells, entry by entry).
std::vector<HeldEntry> EntriesGone(const std::vector<std::string>& paths, const std::vector<bool>& present);

// The list to save: the rows, with each held entry (in order of place) put back before its next
// entry, or where that is gone at its place (at the end once the rows are fewer); an entry whose
// path is a row again (added anew) is left out.
std::vector<std::string> WithHeldEntries(std::vector<std::string> rows, const std::vector<HeldEntry>& held);

}  // namespace orvane
