#include "engine/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "engine/tests/io_temp_folder.h"

namespace orvane {
namespace {

using io_test::TempFolder;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Files, ExistsTellsFilesFromFolders) {
  TempFolder dir;
  dir.Write("a.txt", "x");
  dir.Write("中文.txt", "x");
  std::filesystem::create_directory(PathFromUtf8(dir / "子目录"));
  // A missing name must give false from both functions, so neither may be written as the negation
  // of the other.
  const struct {
    const char* name;
    bool file, folder;
  } cases[] = {{"a.txt", true, false}, {"中文.txt", true, false}, {"子目录", false, true}, {"missing", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(dir / c.name), c.file) << c.name;
    EXPECT_EQ(FolderExists(dir / c.name), c.folder) << c.name;
  }
}

TEST(Files, WholeFileRoundTripsEveryByte) {
  TempFolder dir;
  std::string bytes;
  // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
  // Byte 0 comes first, so anything that treats the content as a C string loses all of it.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  bytes += "\r\n\n\r\x1A";  // no text-mode translation either way
  for (const char* name : {"bin.dat", "视频 设置.vcf"}) {
    dir.Write(name, bytes);
    EXPECT_EQ(ReadWholeFile(dir / name), bytes) << name;
  }
  // An empty file is a valid read and gives "", while a missing one throws; callers can tell the
  // two apart.
  dir.Write("empty", "");
  EXPECT_EQ(ReadWholeFile(dir / "empty"), "");
}

TEST(Files, ReadFailuresNameTheFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir.path() / "folder");
  // The folder is a case of its own: on POSIX a folder can be opened for reading, and only the
  // read itself fails.
  for (const char* name : {"missing.ini", "folder"}) {
    try {
      ReadWholeFile(dir / name);
      // Reached only when nothing was thrown. ADD_FAILURE lets the loop go on to the next name.
      ADD_FAILURE() << name;
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(dir / name));
    }
  }
}

TEST(Files, ReplacingLeavesOnlyTheNewContent) {
  TempFolder dir;
  // 5000 old bytes against 3 new ones: overwriting without truncation would leave 4997 of the old
  // bytes behind.
  const std::string path = dir.Write("Config.ini", std::string(5000, 'o'));
  WriteFileReplacing(path, "new");
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}

// A reader holding the target for a moment, as a virus scanner or an indexer does: the replace
// waits for it to let go.
TEST(Files, ReplacingWaitsForAMomentsHold) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "old");
  std::ifstream held(PathFromUtf8(path), std::ios::binary);
  ASSERT_TRUE(held);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.close();
  });
  WriteFileReplacing(path, "new");
  release.join();
  EXPECT_EQ(ReadWholeFile(path), "new");
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}

// Two windows closing at once, each replacing the settings file many times: every replace
// succeeds, and the file is one of them whole.
TEST(Files, ReplacesAtOnceAllSaveAndOneWinsWhole) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "old");
  const std::string contents[] = {std::string(20000, 'a'), std::string(30000, 'b')};
  std::vector<std::string> errors[2];
  std::vector<std::thread> windows;
  for (int w = 0; w < 2; ++w) {
    windows.emplace_back([&, w] {
      for (int i = 0; i < 40; ++i) {
        try {
          WriteFileReplacing(path, contents[w]);
        } catch (const std::exception& e) {
          errors[w].push_back(e.what());
        }
      }
    });
  }
  for (std::thread& t : windows) t.join();
  EXPECT_THAT(errors[0], testing::IsEmpty());
  EXPECT_THAT(errors[1], testing::IsEmpty());
  const std::string last = ReadWholeFile(path);
  EXPECT_TRUE(last == contents[0] || last == contents[1]) << last.size();
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}

// A window starting while another closes reads the settings file during its replace: every read
// gives one of the files whole, none fails.
TEST(Files, ReadsDuringAReplaceGiveAWholeFile) {
  TempFolder dir;
  const std::string contents[] = {std::string(20000, 'a'), std::string(30000, 'b')};
  const std::string path = dir.Write("Config.ini", contents[0]);
  std::atomic<bool> replacing = true;
  std::thread closing([&] {
    for (int i = 0; i < 40; ++i) WriteFileReplacing(path, contents[i % 2]);
    replacing = false;
  });
  std::vector<std::string> errors;
  int reads = 0;
  while (replacing || reads == 0) {
    try {
      const std::string read = ReadWholeFile(path);
      EXPECT_TRUE(read == contents[0] || read == contents[1]) << read.size();
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
    ++reads;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a start reads it once, not without end
  }
  closing.join();
  EXPECT_THAT(errors, testing::IsEmpty());
}

// A target that cannot be written: the error names it, the old file stays, no temporary file is left.
TEST(Files, FailedReplaceKeepsTheOldFile) {
  TempFolder dir;
  // Two different obstacles: here the parent folder is missing, below the target itself is a
  // folder with something in it.
  const std::string missingFolder = dir / "no such folder/Config.ini";
  const std::string isFolder = dir / "folder";
  std::filesystem::create_directory(PathFromUtf8(isFolder));
  std::filesystem::create_directory(PathFromUtf8(dir / "folder/inside"));
  for (const std::string& path : {missingFolder, isFolder}) {
    try {
      WriteFileReplacing(path, "new");
      ADD_FAILURE() << path;
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(path));
    }
  }
  EXPECT_TRUE(FolderExists(isFolder));
  // Names lists the top level, so this also shows that the missing parent was not created on the
  // way.
  EXPECT_THAT(dir.Names(), ElementsAre("folder"));
}

TEST(Files, ReadOnlyFileIsNotReplaced) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "old");
  namespace fs = std::filesystem;
  // On POSIX a rename over a file ignores that file's own write bits, so the refusal has to come
  // from WriteFileReplacing itself. All three write bits go, which Windows shows as the read-only
  // attribute.
  fs::permissions(PathFromUtf8(path), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  try {
    WriteFileReplacing(path, "new");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path));
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}

// What a replace killed between its write and its rename leaves, and what only looks like it.
TEST(Files, StrayReplaceFilesAreRemovedOnlyWhenOursAndOld) {
  namespace fs = std::filesystem;
  TempFolder dir;
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  auto make = [&](const std::string& name, bool isOld) {
    const std::string path = dir.Write(name, std::string(3000, 'x'));
    if (isOld) fs::last_write_time(PathFromUtf8(path), old);
  };
  fs::create_directories(PathFromUtf8(dir / "jobs/me1.tmp/deeper"));
  const char* strays[] = {"Batch.lst.~orvane-0123abcd.tmp", "Config.ini.~orvane-ffffffff.tmp",
                          "jobs/me.jobs.~orvane-00000000.tmp", "jobs/me1.tmp/me0.avs.~orvane-9a8b7c6d.tmp"};
  // A user's files of a like form, and what an earlier version's names looked like.
  const char* kept[] = {"Config.ini", "Batch.lst.tmp", "notes.~2024-06.tmp", "Config.ini.~4294967295-17.tmp",
                        "jobs/mine.vcf.~3-4.tmp", "a.~orvane-0123abcd.tmpx", ".~orvane-0123abcd.tmp",
                        "a.~orvane-0123abc.tmp", "a.~orvane-0123abcg.tmp", "a.~orvane-0123ABCD.tmp",
                        "a.~orvane0123abcd.tmp", "jobs/me1.tmp/deeper/x.~orvane-0123abcd.tmp"};
  for (const char* name : strays) make(name, true);
  for (const char* name : kept) make(name, true);
  make("Config.ini.~orvane-12345678.tmp", false);  // another instance's write under way
  RemoveStrayReplaceFiles(dir / "", false);  // as the program does: its folder,
  RemoveStrayReplaceFiles(dir / "jobs", true);  // and the jobs folder with its batch folders
  for (const char* name : strays) EXPECT_FALSE(FileExists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(FileExists(dir / name)) << name;
  EXPECT_TRUE(FileExists(dir / "Config.ini.~orvane-12345678.tmp"));
  RemoveStrayReplaceFiles(dir / "missing", true);  // nothing to do
}

TEST(Files, FolderThatCannotBeMadeNamesItselfAndTheReason) {
  TempFolder dir;
  dir.Write("jobs", "a file where the folder belongs");
  CreateFolder(dir / "vcf/deeper");
  EXPECT_TRUE(FolderExists(dir / "vcf/deeper"));
  try {
    CreateFolder(dir / "jobs/batch");
    FAIL() << "no error";
  } catch (const FileError& e) {
    // The message starts with the whole path asked for, although the obstacle is its parent
    // "jobs", which is a file. The reason after the bracket is left open.
    EXPECT_THAT(e.what(), testing::StartsWith("Cannot create " + (dir / "jobs/batch") + " ("));
  }
}

#ifndef _WIN32
TEST(Files, WriteCutShortKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "old");
  {
    // The first 1000 of 5000 bytes fit, so the failure comes in the middle of the write. The limit
    // holds for the whole process and is therefore confined to this block.
    io_test::FileSizeLimit limit(1000);
    EXPECT_THROW(WriteFileReplacing(path, std::string(5000, 'n')), FileError);
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}
#else
// An open file without delete sharing blocks the rename over it.
TEST(Files, FailedRenameKeepsTheOldFile) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "old");
  {
    std::ifstream holder(PathFromUtf8(path));
    ASSERT_TRUE(holder);
    EXPECT_THROW(WriteFileReplacing(path, "new"), FileError);
  }
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}
#endif

TEST(Files, NewFileIsWrittenInPlace) {
  TempFolder dir;
  const std::string path = dir / "me0.avs";
  WriteNewFile(path, "script");
  EXPECT_EQ(ReadWholeFile(path), "script");
  EXPECT_THAT(dir.Names(), ElementsAre("me0.avs"));
}

// A new file that cannot be written whole: the error names it and nothing of it is left.
TEST(Files, FailedNewFileLeavesNothing) {
  TempFolder dir;
  try {
    WriteNewFile(dir / "no such folder/me0.avs", "script");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(dir / "no such folder/me0.avs"));
  }
#ifndef _WIN32
  {
    // Here the file does get created before the write fails, so WriteNewFile has to delete its own
    // partial file.
    io_test::FileSizeLimit limit(1000);
    EXPECT_THROW(WriteNewFile(dir / "me1.avs", std::string(5000, 's')), FileError);
  }
#endif
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace orvane
