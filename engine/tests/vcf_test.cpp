/*
 * Checks how the two codec lines are picked out of a VirtualDub settings file, and how a folder's
 * settings files are listed. The scanner looks for a compression line of at least 51 characters
 * with a SetCompData line directly after it, and returns both as read, without their line ends.
 * Test files are written to a temporary folder, so real file reading and code page conversion take
 * part.
 */
#include "engine/vcf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/errors.h"
#include "engine/tests/io_temp_folder.h"
#include "platform/codepage.h"

namespace orvane {
namespace {

using io_test::TempFolder;
using testing::ElementsAre;

// 55 characters, as VirtualDub writes it.
const std::string kCompression = "VirtualDub.video.SetCompression(0x64697678,0,10000,0);";
const std::string kCompData = "VirtualDub.video.SetCompData(1020,\"AAAAAA==\");";

// The compression prefix padded with "x" to exactly `length` characters.
std::string CompressionOfLength(size_t length) {
  // The prefix has 31 characters, so a length of 51 adds 20 "x". The length must be at least 31:
  // below that the unsigned subtraction wraps round to a huge count.
  std::string line = "VirtualDub.video.SetCompression";
  return line + std::string(length - line.size(), 'x');
}

// The line after a compression line is used up as the candidate for the data line, even when it
// does not fit. So compression, compression, data finds nothing: the second line was the candidate
// of the first, and the third has no compression line left before it.
TEST(Vcf, ScanningRules) {
  const struct {
    const char* what;
    std::string file;
    bool found;
    std::string compression, compData;
  } cases[] = {
      {"pair with CR LF", "VirtualDub.audio.SetMode(0);\r\n" + kCompression + "\r\n" + kCompData + "\r\n", true,
       kCompression, kCompData},
      {"pair with LF, last line without end", kCompression + "\n" + kCompData, true, kCompression, kCompData},
      {"blanks kept as read", kCompression + "  \r\n" + kCompData + " \t\r\n", true, kCompression + "  ",
       kCompData + " \t"},
      {"51 characters are enough", CompressionOfLength(51) + "\n" + kCompData + "\n", true, CompressionOfLength(51),
       kCompData},
      {"50 characters are too few", CompressionOfLength(50) + "\n" + kCompData + "\n", false, "", ""},
      {"short data line is fine", kCompression + "\nVirtualDub.video.SetCompData\n", true, kCompression,
       "VirtualDub.video.SetCompData"},
      {"other line between, later pair found",
       kCompression + "\nVirtualDub.video.SetDepth(24,24);\n" + CompressionOfLength(60) + "\n" + kCompData + "\n",
       true, CompressionOfLength(60), kCompData},
      {"candidate line is never a compression line", kCompression + "\n" + kCompression + "\n" + kCompData + "\n",
       false, "", ""},
      {"scanning resumes after the candidate",
       kCompression + "\n" + kCompression + "\n" + "x\n" + kCompression + "\n" + kCompData + "\n", true, kCompression,
       kCompData},
      {"leading blank", " " + kCompression + "\n" + kCompData + "\n", false, "", ""},
      {"other letter case", "virtualdub.video.setcompression(0x64697678,0,10000,0);\n" + kCompData + "\n", false, "",
       ""},
      {"data line with other case", kCompression + "\nVirtualDub.video.setCompData(0,\"\");\n", false, "", ""},
      {"compression line last", kCompData + "\n" + kCompression + "\n", false, "", ""},
      {"empty file", "", false, "", ""},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.Write("a.vcf", c.file);
    // Filled beforehand to show that a failed search empties both lines and does not leave the
    // caller with old values.
    VcfCodecLines lines{"stale", "stale"};
    EXPECT_EQ(ReadVcfCodecLines(path, lines), c.found);
    EXPECT_EQ(lines.CompressionLine, c.compression);
    EXPECT_EQ(lines.CompDataLine, c.compData);
    EXPECT_EQ(lines.Empty(), !c.found);
  }
}

TEST(Vcf, LengthCountsCharactersAndLinesComeBackAsUtf8) {
  // The code page is a setting of the whole process, so it is kept here and put back at the end.
  // The file bytes below are two-byte characters of code page 936 and mean something else under
  // another one.
  const int saved = platform::AnsiCodePage();
  platform::SetAnsiCodePage(936);
  if (platform::AnsiCodePage() != 936) GTEST_SKIP() << "system code page " << platform::AnsiCodePage();
  TempFolder dir;
  // 31 + 19 = 50 characters but 69 bytes: too short.
  std::string shortLine = "VirtualDub.video.SetCompression";
  // Two bytes but one character per round. A check that counted bytes would see 69 and wrongly
  // accept the line.
  for (int i = 0; i < 19; ++i) shortLine += "\xD6\xD0";  // 中
  const std::string longLine = "VirtualDub.video.SetCompression(0x64697678,0,10000,0); // \xCA\xD3\xC6\xB5";
  VcfCodecLines lines;
  EXPECT_FALSE(ReadVcfCodecLines(dir.Write("short.vcf", shortLine + "\r\n" + kCompData + "\r\n"), lines));
  EXPECT_TRUE(ReadVcfCodecLines(dir.Write("long.vcf", longLine + "\r\n" + kCompData + "\r\n"), lines));
  EXPECT_EQ(lines.CompressionLine, "VirtualDub.video.SetCompression(0x64697678,0,10000,0); // 视频");
  platform::SetAnsiCodePage(saved);
}

TEST(Vcf, UnreadableFileIsAFileError) {
  TempFolder dir;
  VcfCodecLines lines;
  EXPECT_THROW(ReadVcfCodecLines(dir / "missing.vcf", lines), FileError);
}

TEST(Vcf, ListsOrdinaryVcfFilesSorted) {
  TempFolder dir;
  // The names cover another extension, a further extension after .vcf, and a name that is "vcf"
  // without a dot. The folder and the hidden file made below must be left out as well.
  for (const char* name : {"b.vcf", "Xvid 2.vcf", "a.VCF", "编码.vcf", "notes.txt", "x.vcf.bak", "vcf"})
    dir.Write(name, "");
  std::filesystem::create_directory(dir.path() / "folder.vcf");
#ifdef _WIN32
  dir.Write("hidden.vcf", "");
  // The / binds tighter than the +, so the full path is built first and then put in quotes for the
  // shell.
  ASSERT_EQ(std::system(("attrib +h \"" + dir / "hidden.vcf" + "\"").c_str()), 0);
#else
  dir.Write(".hidden.vcf", "");
#endif
  // The order ignores letter case: by plain byte order "Xvid 2.vcf" would come before "b.vcf".
  EXPECT_THAT(ListVcfFiles(PathToUtf8(dir.path())), ElementsAre("a.VCF", "b.vcf", "Xvid 2.vcf", "编码.vcf"));
  // A missing folder gives an empty list, whereas reading a missing file throws FileError.
  EXPECT_THAT(ListVcfFiles(dir / "missing"), ElementsAre());
}

}  // namespace
}  // namespace orvane
