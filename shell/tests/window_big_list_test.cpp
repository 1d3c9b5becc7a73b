// A list of thousands of rows: every file comes in once, in its place, with its texts, and the
// saved list is the list.
#include <set>

#include "engine/saved_list.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

constexpr int kRows = 3000;

class WindowBigList : public MainWindow {
 protected:
  // Links to the two clips under names of their own; their paths.
  std::vector<std::string> MakeFiles(int count) {
    fs::create_directories(app / "many");
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
      const fs::path file = app / "many" / ("clip " + std::to_string(i) + ".avi");
      std::error_code failed;
      fs::create_hard_link(Clip(i % 2 ? "b640.avi" : "a320.avi"), file, failed);
      if (failed) fs::copy_file(Clip(i % 2 ? "b640.avi" : "a320.avi"), file);
      files.push_back(Utf8Path(file));
    }
    return files;
  }
  // A cell as the list control shows it (the control asks the rows for it).
  std::string Shown(int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(form->lvBAT.Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return ui::Utf8(text);
  }
  std::vector<std::string> Saved() { return ReadSavedList(AppPath("Batch.lst")).Paths; }
  // kRows files chosen in the open dialog, all taken in; their paths.
  std::vector<std::string> AddAll() {
    std::vector<std::string> files = MakeFiles(kRows);
    dialogs.Files.push_back(files);
    form->aAddCmdExecute();
    WaitForAdding(*form);
    EXPECT_EQ(form->lvBAT.Count(), kRows);
    return files;
  }
};

TEST_F(WindowBigList, ThousandsOfFilesComeInOnceEachInTheirOrderWithTheirTexts) {
  Start("big-list");
  const std::vector<std::string> files = AddAll();
  ASSERT_EQ(form->lvBAT.Count(), kRows);
  std::set<std::uintptr_t> ids;
  for (int row = 0; row < kRows; ++row) {
    ASSERT_EQ(form->lvBAT.Cell(row, 0), files[row]) << "row " << row;
    const bool wide = row % 2 == 1;
    EXPECT_EQ(Shown(row, 4), wide ? "640 x 360" : "320 x 240") << "row " << row;
    EXPECT_EQ(Shown(row, 1), "AVI") << "row " << row;
    EXPECT_EQ(Shown(row, 2), form->lvBAT.Cell(wide ? 1 : 0, 2)) << "row " << row;
    ids.insert(form->lvBAT.RowId(row));
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(kRows));
  EXPECT_TRUE(dialogs.Boxes.empty());
  EXPECT_EQ(Saved(), files);  // written once, at the end of the adding
  SaveScreenshot(form->Form.Handle(), "big-list-added");
}

TEST_F(WindowBigList, DeletingSomeOrAllRowsKeepsTheRestInOrderAndSavesThem) {
  Start("big-list-delete");
  const std::vector<std::string> files = AddAll();
  ASSERT_EQ(form->lvBAT.Count(), kRows);

  // Every third row selected and deleted: the others stay in order, the row that followed the last
  // deleted one is selected, and the saved list follows.
  for (int row = 0; row < kRows; row += 3) form->lvBAT.Select(row, true);
  form->aDelCmdExecute();
  Pump(form->Form);
  std::vector<std::string> rest;
  for (int i = 0; i < kRows; ++i)
    if (i % 3 != 0) rest.push_back(files[i]);
  ASSERT_EQ(form->lvBAT.Count(), static_cast<int>(rest.size()));
  for (int row = 0; row < form->lvBAT.Count(); ++row) ASSERT_EQ(form->lvBAT.Cell(row, 0), rest[row]) << "row " << row;
  EXPECT_EQ(form->lvBAT.Selected(), std::vector<int>{kRows - 3 - (kRows / 3 - 1)});
  EXPECT_EQ(Saved(), rest);

  // All of them at once (Ctrl+A, Delete).
  form->lvBAT.SelectAll();
  form->aDelCmdExecute();
  Pump(form->Form);
  EXPECT_EQ(form->lvBAT.Count(), 0);
  EXPECT_EQ(form->lvBAT.SelectedCount(), 0);
  EXPECT_FALSE(fs::exists(app / "Batch.lst"));
}

}  // namespace
}  // namespace orvane::testing
