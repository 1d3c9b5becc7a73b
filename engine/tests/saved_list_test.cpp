#include "engine/saved_list.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/text.h"
#include "platform/tests/scratch_folder.h"

namespace orvane {
namespace {

class SavedList : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_{"orvane-saved-list"};
  std::string path_ = PathToUtf8(scratch_.path() / "Batch.lst");
};

TEST_F(SavedList, PathsGoOneALineAfterAByteOrderMarkAndComeBackInOrder) {
  const std::vector<std::string> sources = {"C:\\Videos\\a.mp4", "D:\\\xE7\x89\x87\xE6\xAE\xB5 \xC3\xBC.avi",
                                            "C:\\Videos\\a.mp4"};
  WriteSavedList(path_, sources);
  EXPECT_EQ(ReadWholeFile(path_),
            "\xEF\xBB\xBF" "C:\\Videos\\a.mp4\r\nD:\\\xE7\x89\x87\xE6\xAE\xB5 \xC3\xBC.avi\r\nC:\\Videos\\a.mp4\r\n");
  EXPECT_EQ(ReadSavedList(path_), sources);
}

TEST_F(SavedList, AnEmptyListRemovesTheFileAndNoFileIsAnEmptyList) {
  WriteSavedList(path_, {"a.avi"});
  WriteSavedList(path_, {});
  EXPECT_FALSE(FileExists(path_));
  EXPECT_TRUE(ReadSavedList(path_).empty());
  WriteSavedList(path_, {});  // nothing to remove
}

TEST_F(SavedList, LinesEditedByHandAreRead) {
  WriteFileReplacing(path_, "a.avi\n\r\nb.avi");  // no mark, bare line ends, a blank line, no last end
  EXPECT_EQ(ReadSavedList(path_), (std::vector<std::string>{"a.avi", "b.avi"}));
}

TEST_F(SavedList, AFileThatCannotBeWrittenIsAnErrorAndTheOldOneStays) {
  WriteSavedList(path_, {"a.avi"});
  const std::string blocked = PathToUtf8(scratch_.path() / "no such folder" / "Batch.lst");
  EXPECT_THROW(WriteSavedList(blocked, {"b.avi"}), FileError);
  EXPECT_EQ(ReadSavedList(path_), std::vector<std::string>{"a.avi"});
}

}  // namespace
}  // namespace orvane
