// The batch list saved over a restart: read as users edit it, files that are gone kept at the
// user's word, and what could not come back named in one message.
#include "engine/files.h"
#include "engine/text.h"
#include "window_fixture.h"
#include "engine/tests/utf16_text.h"

namespace orvane::testing {
namespace {

using io_test::Utf16File;

constexpr const char* kKeep = "Keep them in the list for a later start? (No forgets them.)";

class WindowSavedList : public MainWindow {
 protected:
  // Copies of the test clips in the application folder.
  std::string Copy(const std::string& name, const char* clip = "a320.avi") {
    fs::copy_file(Clip(clip), app / PathFromUtf8(name), fs::copy_options::overwrite_existing);
    return AppPath(name);
  }
  // Batch.lst as left by another program, while no window is open (a close saves its own).
  void SaveList(const std::string& bytes) {
    Close();
    std::ofstream(app / "Batch.lst", std::ios::binary) << bytes;
  }
  void Close() {
    if (form && !form->Form.Closed()) form->Form.Close();
    form.reset();
  }
  std::string SavedBytes() const { return FileExists(Utf8Path(app / "Batch.lst")) ? ReadWholeFile(Utf8Path(app / "Batch.lst")) : ""; }
  void Restart(std::deque<bool> answers = {}) {
    Close();
    dialogs.Boxes.clear();
    dialogs.Answers = std::move(answers);
    Open();
    WaitForAdding(*form);
    Pump(form->Form);
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; i < form->lvBAT.Count(); ++i) rows.push_back(form->lvBAT.Cell(i, 0));
    return rows;
  }
};

TEST_F(WindowSavedList, AnAnsiLineComesBackAndALineInNoFormIsSetAsideAndNamed) {
  Start("saved-list-lenient");
  const std::string a = Copy("a.avi"), video = Copy("视频.avi", "b640.avi"), b = Copy("b.avi");
  ASSERT_EQ(GetACP(), 936u);
  // An editor's "ANSI" line among UTF-8 ones, a byte no code page reads, a tab.
  const std::string gbkVideo = Utf8Path(app) + "\\\xCA\xD3\xC6\xB5.avi";
  SaveList("\xEF\xBB\xBF" + a + "\r\n" + gbkVideo + "\r\n" + Utf8Path(app) + "\\\xFF.avi\r\n\r\nc\td.avi\r\n" + b + "\r\n");
  Restart();
  EXPECT_EQ(Rows(), (std::vector<std::string>{a, video, b}));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"These lines of the saved batch list cannot be read: 3, 5\n"
                                                       "They were set aside in " + AppPath("Batch.lst.unreadable.txt")});
  EXPECT_EQ(ReadWholeFile(AppPath("Batch.lst.unreadable.txt")), Utf8Path(app) + "\\\xFF.avi\r\nc\td.avi\r\n");
  EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + a + "\r\n" + video + "\r\n" + b + "\r\n");
  // Read once more, nothing is told and nothing is set aside again.
  Restart();
  EXPECT_EQ(Rows(), (std::vector<std::string>{a, video, b}));
  EXPECT_TRUE(dialogs.Boxes.empty());
  EXPECT_EQ(ReadWholeFile(AppPath("Batch.lst.unreadable.txt")), Utf8Path(app) + "\\\xFF.avi\r\nc\td.avi\r\n");
}

TEST_F(WindowSavedList, Utf16InEitherByteOrderComesBackAndIsSavedAsUtf8) {
  Start("saved-list-utf16");
  const std::string a = Copy("a.avi"), video = Copy("视频.avi", "b640.avi");
  for (bool bigEndian : {false, true}) {
    SaveList(Utf16File(Utf8ToUtf16(a + "\r\n" + video + "\r\n"), bigEndian));
    Restart();
    EXPECT_EQ(Rows(), (std::vector<std::string>{a, video})) << bigEndian;
    EXPECT_TRUE(dialogs.Boxes.empty()) << bigEndian;
    EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + a + "\r\n" + video + "\r\n") << bigEndian;
  }
}

TEST_F(WindowSavedList, GoneFilesKeptForLaterStayInTheirPlacesUntilAStartFindsThem) {
  Start("saved-list-kept");
  const std::string a = Copy("a.avi"), b = Copy("b.avi"), c = Copy("c.avi"), d = Copy("d.avi");
  SaveList("\xEF\xBB\xBF" + a + "\r\n" + b + "\r\n" + c + "\r\n" + d + "\r\n");
  const std::string saved = SavedBytes();
  // The drive is not plugged in: two of them are gone; the user keeps them.
  fs::create_directory(app / "away");
  fs::rename(app / "b.avi", app / "away" / "b.avi");
  fs::rename(app / "d.avi", app / "away" / "d.avi");
  Restart({true});
  EXPECT_EQ(Rows(), (std::vector<std::string>{a, c}));
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Icon, ui::BoxIcon::Question);
  EXPECT_EQ(dialogs.Boxes[0].Text, "These files of the last batch list are gone:\n" + b + "\n" + d + "\n\n" + kKeep);
  EXPECT_EQ(SavedBytes(), saved);
  // Whatever the list does meanwhile, they stay.
  form->lvBAT.Select(0, true);
  form->aDelCmdExecute();
  Pump(form->Form);
  EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + b + "\r\n" + c + "\r\n" + d + "\r\n");  // b before c, as read
  form->aClearCmdExecute();
  Pump(form->Form);
  EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + b + "\r\n" + d + "\r\n");
  // Still gone at the next start: asked again, kept again.
  Restart({true});
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + b + "\r\n" + d + "\r\n");
  // Plugged in again: both come back, and nothing is asked.
  fs::rename(app / "away" / "b.avi", app / "b.avi");
  fs::rename(app / "away" / "d.avi", app / "d.avi");
  Restart();
  EXPECT_EQ(Rows(), (std::vector<std::string>{b, d}));
  EXPECT_TRUE(dialogs.Boxes.empty());
}

TEST_F(WindowSavedList, NoLetsGoneFilesGoAndALongLineIsAskedAboutToo) {
  Start("saved-list-let-go");
  const std::string a = Copy("a.avi");
  const std::string longName = Utf8Path(app) + "\\" + std::string(100000, 'x') + ".avi";
  SaveList("\xEF\xBB\xBF" + longName + "\r\n" + a + "\r\n" + AppPath("gone.avi") + "\r\n");
  Restart({false});
  EXPECT_EQ(Rows(), std::vector<std::string>{a});
  ASSERT_EQ(dialogs.Boxes.size(), 1u);
  EXPECT_EQ(dialogs.Boxes[0].Text,
            "These files of the last batch list are gone:\n" + longName + "\n" + AppPath("gone.avi") + "\n\n" + kKeep);
  EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + a + "\r\n");
}

TEST_F(WindowSavedList, RefusedEntriesAreNamedInTheOneMessageAndTheRestComesBack) {
  Start("saved-list-refused-entries");
  const std::string a = Copy("a.avi"), b = Copy("b.avi", "b640.avi");
  std::ofstream(app / "notes.txt") << "not a video";
  SaveList("\xEF\xBB\xBF" + a + "\r\n" + AppPath("notes.txt") + "\r\n" + AppPath("gone.avi") + "\r\n" + b + "\r\n");
  Restart({true});
  EXPECT_EQ(Rows(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Error: Source file is not valid video file.\n" + AppPath("notes.txt") +
                                                       "\n\nThese files of the last batch list are gone:\n" +
                                                       AppPath("gone.avi") + "\n\n" + kKeep});
  EXPECT_EQ(SavedBytes(), "\xEF\xBB\xBF" + a + "\r\n" + AppPath("gone.avi") + "\r\n" + b + "\r\n");
}

}  // namespace
}  // namespace orvane::testing
