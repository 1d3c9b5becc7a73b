/*
 * Checks how a mix of named files and folders becomes one ordered list of videos. Plain name tests
 * settle the comparison and the extension rule first. The tests on a small folder tree then pass
 * paths to WithFoldersOpened and look at the order of the paths, the InFolder marks and the count
 * of files passed over. The tree is written anew for each of those tests.
 */
#include "engine/folder_videos.h"

#include <gtest/gtest.h>

#include "engine/tests/io_temp_folder.h"

namespace orvane {
namespace {

using io_test::TempFolder;

TEST(FolderVideos, NamesInTheShellsOrder) {
  struct Case {
    const char* A;
    const char* B;
    bool Before;
  };
  // Digits compare as numbers, so 2 comes before 10, and case does not count. Of equal numbers the
  // one with more leading zeros goes first (x01 before x1). Equal names give false both ways
  // round, as a sort's comparison must.
  const Case cases[] = {
      {"clip 2.avi", "clip 10.avi", true}, {"clip 10.avi", "clip 2.avi", false},
      {"Clip.avi", "clip2.avi", true},     {"a.avi", "B.avi", true},
      {"b.avi", "A.avi", false},           {"x01.avi", "x1.avi", true},
      {"x1.avi", "x01.avi", false},        {"same.avi", "same.avi", false},
      {"片段 2.avi", "片段 10.avi", true},  {"abc", "ab", false},
  };
  for (const Case& c : cases) EXPECT_EQ(NameBefore(c.A, c.B), c.Before) << c.A << " / " << c.B;
}

TEST(FolderVideos, VideosToldByTheirExtension) {
  for (const char* video : {"a.mp4", "B.MKV", "c.rmvb", "d.m2ts", "片段.Avi", "x.y.dat"})
    EXPECT_TRUE(HasVideoExtension(video)) << video;
  // The last dot of the last path part decides: a.mp4.part ends in .part, and the dot in
  // folder.avi\name belongs to the folder.
  for (const char* other : {"notes.txt", "sub.srt", "avi", "folder.avi\\name", "a.mp3", "a.mp4.part"})
    EXPECT_FALSE(HasVideoExtension(other)) << other;
}

class FolderTree : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.mp4", "a10.avi", "a2.MKV", "notes.txt", "Sub1/y.wmv", "Sub1/readme.nfo",
                             "sub2/x.flv", "sub10/z.mpg", "sub10/deeper/w.ts", "empty/cover.jpg"}) {
      // Write does not make folders and fails where the parent is missing.
      std::filesystem::create_directories(std::filesystem::path(PathFromUtf8(folder / name)).parent_path());
      folder.Write(name, "x");
    }
  }
  // As the folder's listing spells it.
  std::string Path(const std::string& name) const { return PathToUtf8(PathFromUtf8(folder / name).make_preferred()); }
  static std::vector<std::string> Paths(const NamedSources& named) {
    std::vector<std::string> paths;
    for (const NamedSource& s : named.Sources) paths.push_back(s.Path);
    return paths;
  }
  TempFolder folder;
};

TEST_F(FolderTree, AFolderGivesItsVideosThenEachSubfoldersInNameOrder) {
  const NamedSources named = WithFoldersOpened({PathToUtf8(folder.path())});
  EXPECT_EQ(Paths(named), (std::vector<std::string>{Path("a2.MKV"), Path("a10.avi"), Path("b.mp4"), Path("Sub1/y.wmv"),
                                                    Path("sub2/x.flv"), Path("sub10/z.mpg"), Path("sub10/deeper/w.ts")}));
  // notes.txt, Sub1/readme.nfo and empty/cover.jpg.
  EXPECT_EQ(named.NonVideos, 3);
  for (const NamedSource& s : named.Sources) EXPECT_TRUE(s.InFolder) << s.Path;
}

TEST_F(FolderTree, AFileReachedTwiceComesOnceAtItsFirstPlace) {
  const std::string named = Path("sub2/x.flv");
  const NamedSources sources = WithFoldersOpened({named, Path("sub2"), PathToUtf8(folder.path()), Path("Sub1")});
  const std::vector<std::string> paths = Paths(sources);
  ASSERT_EQ(paths.size(), 7u);
  EXPECT_EQ(paths[0], named);
  // The file was named itself before its folder was opened, and the first mention settles the
  // mark.
  EXPECT_FALSE(sources.Sources[0].InFolder);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), Path("Sub1/y.wmv")), 1);
  EXPECT_EQ(std::count(paths.begin(), paths.end(), Path("sub2/x.flv")), 1);
}

TEST_F(FolderTree, NamedFilesStayAsNamedWhateverTheirKind) {
  const std::string text = folder / "notes.txt";
  const std::string missing = folder / "gone.avi";
  const NamedSources sources = WithFoldersOpened({text, missing, text});
  // Repeats among files named directly stay, unlike those found by opening a folder.
  EXPECT_EQ(Paths(sources), (std::vector<std::string>{text, missing, text}));  // the probe tells what they are
  EXPECT_EQ(sources.NonVideos, 0);
}

#ifndef _WIN32
TEST_F(FolderTree, ALinkToAFolderAboveIsNotFollowed) {
  std::filesystem::create_directory_symlink(folder.path(), PathFromUtf8(folder / "Sub1/loop"));
  const NamedSources sources = WithFoldersOpened({PathToUtf8(folder.path())});
  // Following the link would list the same videos again under Sub1/loop.
  EXPECT_EQ(sources.Sources.size(), 7u);
}
#endif

}  // namespace
}  // namespace orvane
