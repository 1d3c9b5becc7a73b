#pragma once
// The benchmarks' sources: the build's six mixed-format clips (AVI, MP4, Matroska, MPEG-2 program
// stream, Flash Video, Windows Media) in turn, each source a link of its own to its clip.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text.h"

namespace orvane {

inline const std::array<std::string_view, 6> kMixExtensions = {"avi", "mp4", "mkv", "mpg", "flv", "wmv"};

// The source as a hard link to its clip (a copy where links fail).
inline void LinkClip(const std::filesystem::path& source, std::string_view extension) {
  namespace fs = std::filesystem;
  const fs::path clip = PathFromUtf8(std::string(ORVANE_CLIPS_DIR) + "/mix." + std::string(extension));
  fs::create_directories(source.parent_path());
  fs::remove(source);
  std::error_code linkFailed;
  fs::create_hard_link(clip, source, linkFailed);
  if (linkFailed) fs::copy_file(clip, source);
}

inline std::string Numbered(int i) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", i);
  return digits;
}

// `count` sources of distinct names in `folder`: 0000.avi, 0001.mp4, ...; their paths.
inline std::vector<std::string> DistinctNames(const std::filesystem::path& folder, int count) {
  std::vector<std::string> sources;
  for (int i = 0; i < count; ++i) {
    const std::string_view extension = kMixExtensions[i % kMixExtensions.size()];
    const std::filesystem::path source = folder / (Numbered(i) + "." + std::string(extension));
    LinkClip(source, extension);
    sources.push_back(PathToUtf8(source));
  }
  return sources;
}

// `count` sources of one name, each in a folder of its own under `folder`: 0000/clip.avi,
// 0001/clip.mp4, ...; their outputs all want the name clip.avi.
inline std::vector<std::string> OneName(const std::filesystem::path& folder, int count) {
  std::vector<std::string> sources;
  for (int i = 0; i < count; ++i) {
    const std::string_view extension = kMixExtensions[i % kMixExtensions.size()];
    const std::filesystem::path source = folder / Numbered(i) / ("clip." + std::string(extension));
    LinkClip(source, extension);
    sources.push_back(PathToUtf8(source));
  }
  return sources;
}

}  // namespace orvane
