// Folders come in whole: dropped or chosen with the add-folder command, every video of the tree
// comes in, in name order per folder, none that is listed already; other files are left out with
// one line.
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowAddFolder : public MainWindow {
 protected:
  fs::path MakeTree() {
    const fs::path tree = app / "tree";
    for (const char* name : {"clip 10.avi", "clip 2.avi", "sub/a.avi"}) {
      fs::create_directories((tree / name).parent_path());
      fs::copy_file(Clip("a320.avi"), tree / name);
    }
    std::ofstream(tree / "notes.txt") << "not a video";
    std::ofstream(tree / "sub" / "cover.jpg") << "not a video either";
    return tree;
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < form->lvBAT.Count(); ++i) rows.push_back(form->lvBAT.Cell(i, 0));
    return rows;
  }
};

TEST_F(WindowAddFolder, ADroppedFolderBringsInItsTreeWithoutWhatIsListedAlready) {
  Start("add-folder-drop");
  const fs::path tree = MakeTree();
  const std::string listed = Utf8Path(tree / "clip 2.avi");
  dialogs.Files.push_back({listed});
  form->aAddCmdExecute();
  WaitForAdding(*form);
  ASSERT_EQ(form->lvBAT.Count(), 1);

  DropFiles(form->Form, {Utf8Path(tree)});
  WaitForAdding(*form);
  EXPECT_EQ(Rows(), (std::vector<std::string>{listed, Utf8Path(tree / "clip 10.avi"), Utf8Path(tree / "sub" / "a.avi")}));
  EXPECT_TRUE(dialogs.Boxes.empty());
  EXPECT_EQ(form->StatusBar1.PanelText(1), "已跳过 2 个非视频文件");
}

TEST_F(WindowAddFolder, TheCommandAsksForAFolderInTheMenuAndOnTheAddButton) {
  Start("add-folder-command");
  const fs::path tree = MakeTree();
  dialogs.Folder = Utf8Path(tree / "sub");
  form->ActionList1.Get("aAddFolderCmd").Execute();
  WaitForAdding(*form);
  EXPECT_EQ(Rows(), std::vector<std::string>{Utf8Path(tree / "sub" / "a.avi")});
  ASSERT_EQ(dialogs.BrowseTitles.size(), 1u);
  EXPECT_EQ(dialogs.BrowseTitles[0], "选择文件夹：其中及其子文件夹中的视频文件将被添加");
  EXPECT_EQ(form->StatusBar1.PanelText(1), "已跳过 1 个非视频文件");

  // The whole tree: the file already listed is not added again.
  dialogs.Folder = Utf8Path(tree);
  form->ActionList1.Get("aAddFolderCmd").Execute();
  WaitForAdding(*form);
  EXPECT_EQ(Rows(), (std::vector<std::string>{Utf8Path(tree / "sub" / "a.avi"), Utf8Path(tree / "clip 2.avi"),
                                              Utf8Path(tree / "clip 10.avi")}));

  // Both menus offer it: the list's after adding files, the add button's as its second entry.
  wchar_t text[64] = {};
  form->pmList->Refresh();
  GetMenuStringW(form->pmList->Handle(), 1, text, 64, MF_BYPOSITION);
  EXPECT_EQ(ui::Utf8(text), "添加文件夹(&O)…");
  bool opened = false;
  form->pmAdd->OnOpened = [&] {
    opened = true;
    GetMenuStringW(form->pmAdd->Handle(), 1, text, 64, MF_BYPOSITION);
    SaveScreenshot(form->Form.Handle(), "add-button-menu", 60);
    EndMenu();
  };
  RECT r;
  GetClientRect(form->sbAdd.Handle(), &r);
  SendMessageW(form->sbAdd.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
  EXPECT_TRUE(opened);
  EXPECT_EQ(ui::Utf8(text), "添加文件夹(&O)…");
}

}  // namespace
}  // namespace orvane::testing
