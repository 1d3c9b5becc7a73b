/*
 * Takes the filter text apart at each "|" and checks it as pairs of name and patterns, so no
 * dialog is needed.
 */
#include "shell/logic/open_filter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::shell {
namespace {

std::vector<std::string> Split(const std::string& text, char at) {
  // Starting with one empty part keeps empty pieces, also at the ends, so the count of parts shows
  // whether names and patterns pair up.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

TEST(ShellOpenFilter, AllVideosComeFirstWithEveryExtensionThenEachKindThenAllFiles) {
  const std::vector<std::string> parts = Split(VideoOpenFilter(), '|');
  ASSERT_EQ(parts.size() % 2, 0u);
  // Three pairs are the least: all videos, one kind, all files. The indexing below relies on it.
  ASSERT_GE(parts.size(), 6u);
  EXPECT_EQ(parts[0], "All video files");
  const std::vector<std::string> all = Split(parts[1], ';');
  for (const char* extension : {"mp4", "m4v", "mkv", "avi", "flv", "f4v", "wmv", "asf", "mov", "rm", "rmvb", "mpg",
                                "mpeg", "vob", "ts", "m2ts", "mts", "3gp", "webm", "ogm", "divx", "dat"})
    EXPECT_NE(std::find(all.begin(), all.end(), std::string("*.") + extension), all.end()) << extension;
  // Each kind shows its patterns and takes nothing the first entry lacks.
  std::vector<std::string> kinds;
  // Leaves out the first and the last pair: with 8 parts, i is 2 and then 4.
  for (size_t i = 2; i + 2 < parts.size(); i += 2) {
    EXPECT_NE(parts[i].find("(" + parts[i + 1] + ")"), std::string::npos) << parts[i];
    for (const std::string& pattern : Split(parts[i + 1], ';')) {
      EXPECT_NE(std::find(all.begin(), all.end(), pattern), all.end()) << pattern;
      kinds.push_back(pattern);
    }
  }
  // Each kind's patterns were found in the first entry; equal counts show that it holds no further
  // ones.
  EXPECT_EQ(kinds.size(), all.size());
  EXPECT_EQ(parts[parts.size() - 2], "All files (*.*)");
  EXPECT_EQ(parts.back(), "*.*");
}

}  // namespace
}  // namespace orvane::shell
