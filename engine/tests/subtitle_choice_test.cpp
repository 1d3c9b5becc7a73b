#include "engine/subtitle_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const std::string kSep(1, static_cast<char>(fs::path::preferred_separator));
const std::vector<std::string> kExtensions = {".ass", ".ssa", ".psb", ".smi", ".sub", ".srt", ".idx"};

// The choice made by asking for each name on its own, as the script builder always did.
std::string ChoiceByLookups(const std::string& source) {
  const std::string base = source.substr(0, source.rfind('.'));
  std::string found;
  for (size_t i = 0; i + 1 < kExtensions.size(); ++i)
    if (FileExists(base + kExtensions[i])) found = kExtensions[i];
  if (FileExists(base + ".sub") && FileExists(base + ".idx")) found = ".idx";
  return found.empty() ? std::string() : base + found;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

struct Source {
  std::string path;
  std::vector<std::string> subtitles;  // file names beside it
};

// Every extension alone and every pair of them, beside sources that share one folder; the same
// again with upper-case names, and a folder named like a subtitle, which is no subtitle.
std::vector<Source> MakeSources(const std::string& folder) {
  std::vector<Source> sources;
  auto add = [&](std::string stem, std::vector<std::string> extensions, bool upper) {
    Source s{folder + stem + ".avi", {}};
    for (const std::string& e : extensions) s.subtitles.push_back(upper ? Upper(stem + e) : stem + e);
    sources.push_back(s);
  };
  for (bool upper : {false, true}) {
    const std::string mark = upper ? "u" : "l";
    add("none-" + mark, {}, upper);
    for (size_t i = 0; i < kExtensions.size(); ++i) {
      add("one" + std::to_string(i) + mark, {kExtensions[i]}, upper);
      for (size_t j = i + 1; j < kExtensions.size(); ++j)
        add("two" + std::to_string(i) + std::to_string(j) + mark, {kExtensions[i], kExtensions[j]}, upper);
    }
  }
  return sources;
}

TEST(SubtitleChooser, ChoosesAsTheSeparateLookupsDo) {
  testing::ScratchFolder scratch("subtitle-choice");
  const std::string folders[] = {PathToUtf8(scratch.path() / "a") + kSep, PathToUtf8(scratch.path() / "b") + kSep};
  std::vector<Source> sources;
  for (const std::string& folder : folders) {
    fs::create_directories(PathFromUtf8(folder));
    for (Source& s : MakeSources(folder)) {
      std::ofstream(PathFromUtf8(s.path)) << "video";
      for (const std::string& name : s.subtitles) std::ofstream(PathFromUtf8(folder + name)) << "subtitle";
      sources.push_back(s);
    }
  }
  fs::create_directory(PathFromUtf8(folders[0] + "dir.srt"));
  sources.push_back({folders[0] + "dir.avi", {"dir.srt (a folder)"}});

  // One chooser for all, its sources taken folder by folder as a batch list would give them.
  SubtitleChooser chooser;
  int chosen = 0;
  for (const Source& s : sources) {
    std::string trace = s.path + ":";
    for (const std::string& name : s.subtitles) trace += " " + name;
    SCOPED_TRACE(trace);
    const std::string expected = ChoiceByLookups(s.path);
    EXPECT_EQ(chooser.Choose(s.path), expected);
    if (!expected.empty()) ++chosen;
  }
  EXPECT_GT(chosen, 40);  // the table holds real choices, not only misses
}

}  // namespace
}  // namespace orvane
