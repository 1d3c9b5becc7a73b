/*
 * Hands many small files to NewFileWrites and checks what is in the folder once they are done.
 * Finish waits for the writes and reports a failure by throwing; the destructor waits too. After a
 * failure the folder must look as if the files had been written in the order given and the work
 * had stopped at the bad one.
 */
#include "engine/new_file_writes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/tests/io_temp_folder.h"
#include "platform/errors.h"

namespace orvane {
namespace {

using ::testing::HasSubstr;
using io_test::TempFolder;

std::string Name(int i) { return "me" + std::to_string(i) + ".avs"; }

TEST(NewFileWrites, EveryFileGivenIsWrittenOnceTheyAreDone) {
  TempFolder dir;
  std::vector<std::string> names;
  {
    NewFileWrites writes;
    for (int i = 0; i < 200; ++i) {
      writes.Write(dir / Name(i), "script " + std::to_string(i));
      names.push_back(Name(i));
    }
    writes.Finish();
    EXPECT_FALSE(writes.Failed());
    // As text, me10.avs comes before me2.avs, so the names made in number order are sorted before
    // the comparison with the folder's list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dir.Names(), names);
    for (int i = 0; i < 200; i += 37) EXPECT_EQ(ReadWholeFile(dir / Name(i)), "script " + std::to_string(i));
  }
  // Without Finish the end waits for them too.
  {
    NewFileWrites writes;
    for (int i = 200; i < 300; ++i) writes.Write(dir / Name(i), "late");
  }
  EXPECT_EQ(dir.Names().size(), 300u);
  EXPECT_EQ(ReadWholeFile(dir / Name(299)), "late");
}

// A file that cannot be written: its error, the files before it, and nothing after it, as if
// they had been written one by one.
TEST(NewFileWrites, AFailureLeavesTheFilesBeforeItAndItsError) {
  for (int failing : {0, 5, 99}) {
    SCOPED_TRACE(failing);
    TempFolder dir;
    NewFileWrites writes;
    const std::string missing = dir / "no such folder/x.avs";
    // The bad path is put first, in the middle or last, and the writes after it are still handed
    // over without an error check in between.
    for (int i = 0; i < 100; ++i) writes.Write(i == failing ? missing : dir / Name(i), "script");
    try {
      writes.Finish();
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), HasSubstr(missing));
    }
    EXPECT_TRUE(writes.Failed());
    std::vector<std::string> before;
    // With the sixth write failing, me0.avs to me4.avs must remain; with the first one failing,
    // the folder must be empty.
    for (int i = 0; i < failing; ++i) before.push_back(Name(i));
    std::sort(before.begin(), before.end());
    EXPECT_EQ(dir.Names(), before);
  }
}

}  // namespace
}  // namespace orvane
