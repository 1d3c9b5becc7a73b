// The folders the program writes: what a killed write left is cleared at the next start, and a
// folder that cannot be made is named with its own reason.
#include "engine/files.h"
#include "engine/text.h"
#include "window_fixture.h"

namespace orvane::testing {
namespace {

class WindowFolders : public MainWindow {};

TEST_F(WindowFolders, WhatAKilledReplaceLeftIsGoneAfterTheNextStart) {
  Start("folders-strays");
  form->Form.Close();
  form.reset();
  // As a kill between write and rename leaves them: beside Config.ini, Batch.lst and in a batch folder.
  const std::vector<fs::path> strays = {app / "Config.ini.~orvane-3141abcd.tmp", app / "Batch.lst.~orvane-3141abce.tmp",
                                        app / "jobs" / "me12.tmp" / "me.jobs.~orvane-3141abcf.tmp",
                                        app / "vcf" / "xvid.vcf.~orvane-3141abd0.tmp"};
  // A user's look-alikes stay, and so does a folder where the batch list would be.
  const std::vector<fs::path> others = {app / "notes.~1-2.txt", app / "notes.~2024-06.tmp",
                                        app / "vcf" / "mine.vcf.~3-4.tmp", app / "jobs" / "me12.tmp" / "me0.avs"};
  fs::create_directories(app / "jobs" / "me12.tmp");
  fs::remove(app / "Batch.lst");
  fs::create_directory(app / "Batch.lst");
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  for (const fs::path& p : strays) {
    std::ofstream(p, std::ios::binary) << std::string(3 << 20, 'x');
    fs::last_write_time(p, old);
  }
  for (const fs::path& p : others) {
    std::ofstream(p) << "kept";
    fs::last_write_time(p, old);
  }
  Open();
  for (const fs::path& p : strays) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : others) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::is_directory(app / "Batch.lst"));
}

TEST_F(WindowFolders, AJobsFolderThatCannotBeMadeIsTheReasonTheBatchGives) {
  // A file where the jobs folder belongs stands for a folder the system refuses (tests run as an
  // administrator, whom a read-only folder does not stop).
  app = PrepareAppFolder("folders-no-jobs");
  fs::remove_all(app / "jobs");
  std::ofstream(app / "jobs") << "in the way";
  Open();
  const std::string start = "Cannot create " + AppPath("jobs\\") + " (";
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text.rfind(start, 0), 0u) << dialogs.Boxes[0].Text;

  fs::copy_file(Clip("a320.avi"), app / "a.avi");
  dialogs.Files.push_back({AppPath("a.avi")});
  form->sbAdd.Click();
  WaitForAdding(*form);
  form->edtDstDirectory.SetText(AppPath(""));
  dialogs.Boxes.clear();
  form->sbBegin.Click();
  Pump(form->Form);
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text.rfind(start, 0), 0u) << dialogs.Boxes[0].Text;
}

}  // namespace
}  // namespace orvane::testing
