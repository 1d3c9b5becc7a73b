/*
 * Builds the dialog's filter text in one pass over VideoKinds(), gathering the joined patterns for
 * the first entry and the separate entry of each kind side by side.
 */
#include "shell/logic/open_filter.h"

#include <string_view>

#include "engine/folder_videos.h"
#include "engine/texts.h"

namespace orvane::shell {
namespace {

// "*.a;*.b" for "a;b".
std::string Patterns(std::string_view extensions) {
  std::string patterns = "*.";
  // The first pattern gets its "*." from the start value and later ones from their separator, so
  // an empty text still yields "*.".
  for (char c : extensions) patterns += c == ';' ? std::string(";*.") : std::string(1, c);
  return patterns;
}

}  // namespace

std::string VideoOpenFilter() {
  std::string all, kinds;
  for (const VideoKind& kind : VideoKinds()) {
    const std::string patterns = Patterns(kind.Extensions);
    all += (all.empty() ? "" : ";") + patterns;
    kinds += "|" + std::string(kind.Name) + " (" + patterns + ")|" + patterns;
  }
  return Text(TextId::FilterAllVideos) + "|" + all + kinds + "|" + Text(TextId::FilterAllFiles) + " (*.*)|*.*";
}

}  // namespace orvane::shell
