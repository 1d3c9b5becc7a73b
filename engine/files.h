#pragma once
// Whole-file reads and safe replacement: a write that fails part-way leaves the old file whole.
#include <string>
#include <string_view>

namespace orvane {

bool FileExists(std::string_view pathUtf8);     // ordinary file
bool FolderExists(std::string_view pathUtf8);
// Makes the folder, with the folders above it that are missing; FileError naming it and the
// system's reason when it is not there afterwards.
void CreateFolder(std::string_view pathUtf8);
std::string ReadWholeFile(std::string_view pathUtf8);  // FileError when it cannot be read
// Writes the bytes to a temporary file beside the target, then renames it over the target.
// FileError (naming the file) when that fails; the old file then stays as it was.
// The new file reaches the disk before it takes the old one's place.
void WriteFileReplacing(std::string_view pathUtf8, std::string_view bytes);
// Writes a file in a folder made for it, where nothing can have that name yet nor read it before
// the writer is done (a batch's scripts): in place, without the temporary file and the rename.
// FileError (naming the file) when that fails; what was written is then removed.
void WriteNewFile(std::string_view pathUtf8, std::string_view bytes);

// Why no new file can be made in the folder, in the system's words; empty when one can (a probe
// file is made there and removed again).
std::string NewFileRefusal(std::string_view folderUtf8);

// Removes what replaces in the folder (and, when asked, in its subfolders) left when they were
// killed between writing and renaming: our temporary names only, and only those older than a
// minute, since another instance may be writing one.
void RemoveStrayReplaceFiles(std::string_view folderUtf8, bool withSubfolders);

}  // namespace orvane
