#include "shell/logic/open_filter.h"

#include <string_view>

#include "engine/texts.h"

namespace orvane::shell {
namespace {

struct Kind {
  std::string_view Name;  // a format's own name, the same in every language
  std::string_view Extensions;  // ";" between them
};

constexpr Kind kKinds[] = {
    {"MPEG-4", "mp4;m4v"},
    {"Matroska", "mkv"},
    {"AVI", "avi;divx"},
    {"Flash Video", "flv;f4v"},
    {"Windows Media", "wmv;asf"},
    {"QuickTime", "mov"},
    {"RealVideo", "rm;rmvb"},
    {"MPEG-1/MPEG-2", "mpg;mpeg;vob;dat"},
    {"MPEG-TS", "ts;m2ts;mts"},
    {"3GPP", "3gp"},
    {"WebM", "webm"},
    {"Ogg Media", "ogm"},
};

// "*.a;*.b" for "a;b".
std::string Patterns(std::string_view extensions) {
  std::string patterns = "*.";
  for (char c : extensions) patterns += c == ';' ? std::string(";*.") : std::string(1, c);
  return patterns;
}

}  // namespace

std::string VideoOpenFilter() {
  std::string all, kinds;
  for (const Kind& kind : kKinds) {
    const std::string patterns = Patterns(kind.Extensions);
    all += (all.empty() ? "" : ";") + patterns;
    kinds += "|" + std::string(kind.Name) + " (" + patterns + ")|" + patterns;
  }
  return Text(TextId::FilterAllVideos) + "|" + all + kinds + "|" + Text(TextId::FilterAllFiles) + " (*.*)|*.*";
}

}  // namespace orvane::shell
