#pragma once
// The videos of folder trees, for adding a folder whole: every video file inside it and its
// subfolders, told apart from other files by the name's extension.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The kinds of video file users meet, each with its extensions (lower case, without the dot,
// ";" between them): the one list both adding a folder and the open dialog take.
struct VideoKind {
  std::string_view Name;  // a format's own name, the same in every language
  std::string_view Extensions;
};
const std::vector<VideoKind>& VideoKinds();
bool HasVideoExtension(std::string_view pathUtf8);

// "clip 2" before "clip 10", and letters without regard to case, as the shell orders names.
bool NameBefore(std::string_view a, std::string_view b);

struct NamedSource {
  std::string Path;
  bool InFolder = false;  // found in a folder named, not named itself
};
struct NamedSources {
  std::vector<NamedSource> Sources;  // the files named, each folder's videos in its place
  int NonVideos = 0;                 // files in the folders left out as not videos
};

// The paths in order, each folder replaced by its videos: a folder's own in name order, then each
// subfolder's the same way, in name order. A file found in a folder that was named or found before
// (named and in a folder, or in two folders named) is left out there; a file named comes each time
// it is named. Links to folders are not followed; a subfolder that cannot be read is passed over.
// `stopped`, asked between entries, ends the opening early with what was found so far.
NamedSources WithFoldersOpened(const std::vector<std::string>& pathsUtf8, const std::function<bool()>& stopped = {});

// Two spellings of one file give the same key: the same path but for case and "." or ".." parts.
std::string SameFileKey(std::string_view pathUtf8);

}  // namespace orvane
