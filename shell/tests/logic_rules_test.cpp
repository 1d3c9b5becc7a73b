/*
 * Drives rules of the shell with plain values and no window: command states, key filters, option
 * texts, access keys, list rows and one preference byte. Most tests walk a table and add the case
 * to the failure text, so that a failing row can be told from its neighbours. No test depends on
 * what another one leaves behind.
 */
#include <gtest/gtest.h>

#include "shell/logic/commands.h"
#include "shell/logic/list_rows.h"
#include "shell/logic/option_rules.h"
#include "shell/logic/priority_prefs.h"

namespace orvane::shell {
namespace {

// Four kinds of command are told apart: Del needs a selection of any size, Clear and Begin need
// rows, the next four exactly one selected row, and the last four nothing. The case with two
// selected rows separates the first kind from the third.
TEST(ShellCommandEnabled, FollowsRowsAndSelection) {
  struct Case {
    ListState list;
    bool del, clearBegin, oneSelected;
  };
  const Case cases[] = {
      {{0, 0}, false, false, false},
      {{3, 0}, false, true, false},  // three rows, none selected
      {{3, 1}, true, true, true},
      {{3, 2}, true, true, false},
  };
  for (const Case& c : cases) {
    // The trace holds for the whole loop body, so failures in the inner loops name their case too.
    SCOPED_TRACE(testing::Message() << c.list.Rows << " rows, " << c.list.Selected << " selected");
    EXPECT_EQ(CommandEnabled(Command::Del, c.list), c.del);
    for (Command cmd : {Command::Clear, Command::Begin}) EXPECT_EQ(CommandEnabled(cmd, c.list), c.clearBegin);
    for (Command cmd : {Command::GetFileInfo, Command::CopyFileInfo, Command::Preview, Command::RunVD})
      EXPECT_EQ(CommandEnabled(cmd, c.list), c.oneSelected);
    for (Command cmd : {Command::Add, Command::GetHelp, Command::LoadVcf, Command::SaveConfig})
      EXPECT_TRUE(CommandEnabled(cmd, c.list));
  }
}

TEST(ShellKeyFilters, SizeBoxesTakeDigitsOnlyAndTheRateBoxAlsoAPoint) {
  struct Case {
    wchar_t ch;
    bool size, fps;
  };
  const Case cases[] = {{L'0', true, true}, {L'9', true, true}, {8, true, true},    {13, true, true},
                        {L'.', false, true}, {L'-', false, false}, {L'a', false, false}, {L' ', false, false},
                        {L'\x0663', false, false}};  // an Arabic-Indic digit is no digit here
  for (const Case& c : cases) {
    EXPECT_EQ(KeepSizeKey(c.ch), c.size) << int(c.ch);
    EXPECT_EQ(KeepFpsKey(c.ch), c.fps) << int(c.ch);
  }
}

TEST(ShellFpsAfterRotate, ChangesOnlyAtTheFirstPreset) {
  EXPECT_EQ(FpsAfterRotate(0, true), "20.000");
  EXPECT_EQ(FpsAfterRotate(0, false), "18.000");
  for (int index : {-1, 1, 2, 3}) {
    EXPECT_FALSE(FpsAfterRotate(index, true)) << index;
    EXPECT_FALSE(FpsAfterRotate(index, false)) << index;
  }
}

// The order is by box, not by fault: "301" with an empty height reports the odd width, while an
// empty width hides the odd "301" beside it. "00" counts as zero, and "4a" shares the reason for
// odd numbers.
TEST(ShellSizeTexts, EmptyZeroAndOddBoxesAreRefusedEachWithItsReason) {
  struct Case {
    const char *w, *h;
    std::optional<TextId> refusal;
  };
  const Case cases[] = {
      {"400", "300", std::nullopt},    {"2", "9998", std::nullopt},  {"401", "300", TextId::SizeOdd},
      {"400", "301", TextId::SizeOdd}, {"0", "240", TextId::SizeZero}, {"320", "0", TextId::SizeZero},
      {"00", "240", TextId::SizeZero}, {"", "301", TextId::SizeEmpty}, {"400", "", TextId::SizeEmpty},
      {"4a", "300", TextId::SizeOdd},   // pasted past the key filter
      {"301", "", TextId::SizeOdd},     // the width's reason first
  };
  for (const Case& c : cases) EXPECT_EQ(SizeRefusal(c.w, c.h), c.refusal) << c.w << " x " << c.h;
}

// The key comes back in upper case. "&&" stands for a plain ampersand, so "A && &b" passes over
// that pair and finds B; an ampersand at the end, or before a character outside ASCII, gives 0.
TEST(ShellAccessKey, TheLetterAfterTheAmpersand) {
  const std::pair<const char*, char> cases[] = {
      {"添加文件(&A)", 'A'}, {"Copy &info", 'I'}, {"Open in &VirtualDub", 'V'}, {"&2pass", '2'},
      {"aSaveConfig", 0},    {"Tom && Jerry", 0}, {"A && &b", 'B'},            {"end&", 0},
      {"&中文", 0},          {"", 0},
  };
  for (auto [caption, key] : cases) EXPECT_EQ(AccessKey(caption), key) << caption;
}

// The expected row is the last removed one plus 1, less the number removed, but at most the last
// row left. Removing 2 and 5 of ten rows gives 6 - 2 = 4; removing 8 and 9 gives 8, which is cut
// to 7.
TEST(ShellRowAfterRemoval, TheRowThatFollowedTheLastRemovedElseTheLast) {
  struct Case {
    std::vector<int> removed;
    int remaining, next;
  };
  const Case cases[] = {
      {{2}, 9, 2},       {{2, 3}, 8, 2},  // rows 0..9: old row 3 or 4 now stands at 2
      {{2, 5}, 8, 4},    {{0}, 4, 0},     // old row 6 at 4; the first removed: the new first
      {{8, 9}, 8, 7},    {{4}, 4, 3},     // the last removed: the row before
      {{0, 1, 2}, 0, -1}, {{}, 5, -1},    // nothing left, nothing removed
  };
  for (const Case& c : cases)
    EXPECT_EQ(RowAfterRemoval(c.removed, c.remaining), c.next) << ::testing::PrintToString(c.removed);
}

TEST(ShellRowColumns, FormatsRateAndResolution) {
  TFileInfo info;
  info.Format = "AVI";
  info.FileSize = "1048576";
  info.Width = 720;
  info.Height = 576;
  info.PixelAspect = 1.422;  // shown 1024 wide: the column keeps the stored size
  info.VideoBitRate = 512.5;
  auto cols = RowColumns(info, ".");
  EXPECT_EQ(cols[0], "AVI");
  EXPECT_EQ(cols[1], "1048576");
  EXPECT_EQ(cols[2], "512.50");
  EXPECT_EQ(cols[3], "720 x 576");
  // The separator replaces the point in the rate, whatever the locale of the test run.
  EXPECT_EQ(RowColumns(info, ",")[2], "512,50");
  // A rate of zero is still shown as a number, not as an empty cell.
  info.VideoBitRate = 0;
  EXPECT_EQ(RowColumns(info, ".")[2], "0.00");
}

// The same string passes through three calls, so each comparison also shows that bytes 0, 1 and 3
// outlast repeated writes.
TEST(ShellSetPriorityByte, WritesOnlyByteTwo) {
  std::string prefs("\x10\x20\x30\x40", 4);
  ASSERT_TRUE(SetPriorityByte(prefs, 8));
  EXPECT_EQ(prefs, std::string("\x10\x20\x08\x40", 4));
  ASSERT_TRUE(SetPriorityByte(prefs, 0));
  // The length is needed: built from the literal alone, the string would stop at the zero byte and
  // hold two bytes.
  EXPECT_EQ(prefs, std::string("\x10\x20\x00\x40", 4));
  ASSERT_TRUE(SetPriorityByte(prefs, -1));  // nothing selected counts as "Idle"
  EXPECT_EQ(prefs[2], 1);
  std::string shortPrefs("\x10\x20", 2);
  EXPECT_FALSE(SetPriorityByte(shortPrefs, 8));
  EXPECT_EQ(shortPrefs, std::string("\x10\x20", 2));
}

}  // namespace
}  // namespace orvane::shell
