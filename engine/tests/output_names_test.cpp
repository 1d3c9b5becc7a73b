/*
 * Checks which output names PlanOutputs picks: a source is never written over, nor a file of the
 * user's, nor a name taken by the batch or claimed by another one. An earlier output may be
 * replaced if the record of verified outputs still matches the file. The fixture makes real files,
 * since the answer depends on what is on disk, and keeps that record in the scratch folder:
 * MakeOurs adds to it and Ours reads it back. Names that are taken get a number, starting at (2).
 */
#include "engine/output_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/paths.h"
#include "engine/text.h"
#include "platform/program_dir.h"
#include "platform/tests/scratch_folder.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

const char kSep = platform::PathSeparator();

class OutputNames : public ::testing::Test {
 protected:
  OutputNames() {
    fs::create_directories(src_);
    fs::create_directories(out_);
  }
  std::string Make(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
    return PathToUtf8(path);
  }
  std::string Folder(const fs::path& p) { return PathToUtf8(p) + kSep; }
  // Makes the file and records it as an output of ours, found whole as it is now.
  std::string MakeOurs(const fs::path& path) {
    const std::string made = Make(path);
    // The stamp is taken after the file is written, so it describes the finished file; a later
    // change to the file no longer matches it.
    RecordVerifiedOutputs(Folder(app_), {{made, *platform::StampOf(path)}});
    return made;
  }
  // Reads the record afresh, so call it after the last MakeOurs whose file should count.
  VerifiedOutputs Ours() const { return VerifiedOutputs::Read(PathToUtf8(app_) + kSep); }
  testing::ScratchFolder scratch_{"orvane-names"};
  // These three are built from scratch_, which must stay declared before them, as members are
  // initialized in that order.
  fs::path src_ = scratch_.path() / "src";
  fs::path out_ = scratch_.path() / "out";
  fs::path app_ = scratch_.path();
};

// The spellings of the sources' own folder that the system resolves to it.
std::vector<std::pair<const char*, std::string>> OtherSpellings(const fs::path& folder) {
  std::vector<std::pair<const char*, std::string>> spellings;
#ifdef _WIN32
  std::string path = PathToUtf8(folder);
  // Windows drops a trailing dot from a path, so this opens the same folder.
  spellings.push_back({"a trailing dot", path + "."});
  // Under Wine drive C: lies in the prefix, which Z: reaches as a Unix path.
  const char* prefix = std::getenv("WINEPREFIX");
  // With the prefix /home/me/.wine, C:\t\src becomes Z:\home\me\.wine\drive_c\t\src: the slashes
  // are turned and the "C:" is cut off by substr(2). Without the variable, or on another drive,
  // this spelling is left out.
  if (prefix && path.rfind("C:\\", 0) == 0) {
    std::string unix = prefix;
    for (char& c : unix) c = c == '/' ? '\\' : c;
    spellings.push_back({"another drive letter", "Z:" + unix + "\\drive_c" + path.substr(2)});
  }
#else
  fs::create_directory_symlink(folder, folder.parent_path() / "link");
  spellings.push_back({"a linked folder", PathToUtf8(folder.parent_path() / "link")});
#endif
  return spellings;
}

TEST_F(OutputNames, ASourceReachedThroughAnotherSpellingIsNotWrittenOver) {
  const std::string source = Make(src_ / "clip.avi");
  const auto spellings = OtherSpellings(src_);
  // With no spellings the loop below would check nothing and still pass.
  ASSERT_FALSE(spellings.empty());
  for (const auto& [what, folder] : spellings) {
    SCOPED_TRACE(what);
    const OutputPlan plan = PlanOutputs(folder, {source}, 1);
    ASSERT_EQ(plan.Paths.size(), 1u);
    // In this folder clip.avi is the source itself, though the two paths differ as text.
    EXPECT_EQ(plan.Paths[0], AddPathSeparator(folder) + "clip (2).avi");
    ASSERT_EQ(plan.Renamed.size(), 1u);
    EXPECT_EQ(plan.Renamed[0].Source, source);
  }
#ifndef _WIN32
  // A hard link is the source under a name of its own: writing movie.avi would write over clip.avi.
  fs::create_hard_link(src_ / "clip.avi", out_ / "movie.avi");
  const std::string movie = Make(src_ / "movie.mp4");
  EXPECT_EQ(PlanOutputs(Folder(out_), {source, movie}, 1).Paths,
            (std::vector<std::string>{Folder(out_) + "clip.avi", Folder(out_) + "movie (2).avi"}));
#endif
}

TEST_F(OutputNames, NumberedNamesAreFreeOnDiskAndInTheBatchAndClaimedOnesAreTaken) {
  std::vector<std::string> sources;
  // A folder for each, since the same name in one folder would be one file.
  for (int i = 0; i < 6; ++i) sources.push_back(Make(src_ / std::to_string(i) / "VTS_01_1.VOB"));
  sources.push_back(Make(src_ / "x" / "vts_01_1 (2).vob"));  // its own name is already a numbered one
  MakeOurs(out_ / "VTS_01_1.avi");  // an earlier run's under the own name: replaced
  Make(out_ / "VTS_01_1 (3).avi");  // the user's at a numbered one: passed over
  const std::string claimed = Folder(out_) + "VTS_01_1 (5).avi";  // another batch writes it
  const OutputPlan plan = PlanOutputs(Folder(out_), sources, 1, {claimed}, Ours());
  // Source by source: the own name, ours to replace; (2); (3) is the user's, so (4); (5) is
  // claimed, so (6); then (7) and (8). The last source wants vts_01_1 (2).avi, which the second
  // one has taken but for case, so it gets a number after its own.
  const char* expected[] = {"VTS_01_1.avi",     "VTS_01_1 (2).avi", "VTS_01_1 (4).avi",      "VTS_01_1 (6).avi",
                            "VTS_01_1 (7).avi", "VTS_01_1 (8).avi", "vts_01_1 (2) (2).avi"};
  ASSERT_EQ(plan.Paths.size(), std::size(expected));
  for (size_t i = 0; i < plan.Paths.size(); ++i) EXPECT_EQ(plan.Paths[i], Folder(out_) + expected[i]) << i;
  // Seven sources, of which just the first keeps its own name.
  EXPECT_EQ(plan.Renamed.size(), 6u);
}

TEST_F(OutputNames, OnlyAnEarlierOutputOfOursUnchangedSinceIsReplaced) {
  // Each case fills an empty output folder through its callback, then plans the same source a.mp4
  // into it. A size of 0 puts the tag in the name looked for on disk.
  struct Case {
    const char* what;
    std::function<void(const fs::path& out)> before;
    int videoSize;
    const char* planned;
  };
  const Case cases[] = {
      {"nothing there", [](const fs::path&) {}, 1, "a.avi"},
      {"the user's own file", [&](const fs::path& out) { Make(out / "a.avi"); }, 1, "a (2).avi"},
      {"the user's own file with the size tag", [&](const fs::path& out) { Make(out / "[Q8]a.avi"); }, 0, "a (2).avi"},
      {"an output of ours", [&](const fs::path& out) { MakeOurs(out / "a.avi"); }, 1, "a.avi"},
      {"an output of ours written again since",
       [&](const fs::path& out) { std::ofstream(PathFromUtf8(MakeOurs(out / "a.avi")), std::ios::app) << "more"; }, 1,
       "a (2).avi"},
      {"an output of ours under a name of the user's",
       [&](const fs::path& out) { fs::rename(PathFromUtf8(MakeOurs(out / "b.avi")), out / "a.avi"); }, 1, "a (2).avi"},
      {"the user's file and our earlier numbered output",
       [&](const fs::path& out) {
         Make(out / "a.avi");
         // The number (2) is used again rather than moving on to (3), so a repeated run does not
         // pile up copies.
         MakeOurs(out / "a (2).avi");
       },
       1, "a (2).avi"},
      {"a folder of that name", [&](const fs::path& out) { fs::create_directories(out / "a.avi"); }, 1, "a (2).avi"},
  };
  const std::string source = Make(src_ / "a.mp4");
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own keeps the files of one case from taking names in the next; the record in
    // app_ is shared and grows from case to case.
    const fs::path out = out_ / std::to_string(n++);
    fs::create_directories(out);
    c.before(out);
    // Ours() must be read after the callback has run, or its new outputs would look like the
    // user's files.
    const OutputPlan plan = PlanOutputs(Folder(out), {source}, c.videoSize, {}, Ours());
    EXPECT_EQ(plan.Paths, std::vector<std::string>{Folder(out) + c.planned});
  }
}

TEST_F(OutputNames, TheSizeTagCountsInTheNameThatIsTaken) {
  const std::string a = Make(src_ / "1" / "a.mp4"), b = Make(src_ / "2" / "a.mp4");
  Make(out_ / "[Q8]a (2).avi");
  const OutputPlan plan = PlanOutputs(Folder(out_), {a, b}, 0);
  // The first source takes [Q8]a.avi. For the second, [Q8]a (2).avi is on disk, so it gets (3),
  // though no untagged a (2).avi exists. Paths holds the names without the tag, Renamed the tagged
  // one.
  EXPECT_EQ(plan.Paths, (std::vector<std::string>{Folder(out_) + "a.avi", Folder(out_) + "a (3).avi"}));
  ASSERT_EQ(plan.Renamed.size(), 1u);
  EXPECT_EQ(plan.Renamed[0].Output, Folder(out_) + "[Q8]a (3).avi");
}

}  // namespace
}  // namespace orvane
