/*
 * Checks IniFile through real files: how values are parsed, how a write changes the text, and
 * which encoding the bytes are in. Most tests write a file as raw bytes, read or write keys
 * through IniFile, and compare the bytes on disk, because a write must leave foreign lines as they
 * were. A byte-order mark selects UTF-8 or UTF-16, and without one the text is in the ANSI code
 * page. Failed writes must leave both the file and the values already read unchanged.
 */
#include "engine/ini_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "engine/tests/io_temp_folder.h"
#include "platform/codepage.h"
#include "engine/tests/utf16_text.h"

namespace orvane {
namespace {

using io_test::Utf16File;

using io_test::TempFolder;
using testing::ElementsAre;
using testing::HasSubstr;

// Each key stands for one parsing rule and is used by the string test, the number test or both. A
// change to a line here can therefore break cases in either.
const char kSample[] =
    "; written by hand\r\n"
    "Orphan=before any section\r\n"
    "[Config]\r\n"
    "Language = English\r\n"
    "  OutPath=\"D:\\Video\\\"\r\n"
    "Quoted='  kept inside  '\r\n"
    "Mismatched=\"abc'\r\n"
    "OneQuote=\"\r\n"
    "Empty=\r\n"
    "Blanks = \t a  b \t\r\n"
    "Equals=a=b\r\n"
    "Volume=120\r\n"
    "Hex=0x1F\r\n"
    "HexUpper=0XfF\r\n"
    "Dollar=$10\r\n"
    "AllBits=$FFFFFFFF\r\n"
    "Negative=-5\r\n"
    "NotInteger=12a\r\n"
    "TooBig=2147483648\r\n"
    "HexOnly=0x\r\n"
    "Fraction=1.5\r\n"
    "QuotedNumber=\"7\"\r\n"
    "Two=2\r\n"
    "Zero=0\r\n"
    "no equals sign here\r\n"
    "[ ConfigX ]\n"  // a lone LF ends a line too
    "UseLogo=1\n";

TEST(IniFile, ReadsValuesLikeTheProfileReader) {
  TempFolder dir;
  IniFile ini(dir.Write("Config.ini", kSample));
  // The default is the word "default", so a key that is present but empty can be told from one
  // that is absent. In OutPath the backslash before the closing quote escapes nothing: the outer
  // quotes go and the backslash stays. Blanks are cut before quotes, which is why those inside
  // Quoted survive. A lone quote or an unequal pair is kept as text.
  const struct {
    const char *section, *key, *expected;
  } cases[] = {
      {"Config", "Language", "English"},
      {"CONFIG", "language", "English"},  // names without regard to case
      {"Config", "OutPath", "D:\\Video\\"},
      {"Config", "Quoted", "  kept inside  "},
      {"Config", "Mismatched", "\"abc'"},
      {"Config", "OneQuote", "\""},
      {"Config", "Empty", ""},  // present but empty: not the default
      {"Config", "Blanks", "a  b"},
      {"Config", "Equals", "a=b"},
      {"ConfigX", "UseLogo", "1"},
      {"configx", "USELOGO", "1"},
      {"Config", "UseLogo", "default"},  // other section
      {"Config", "Orphan", "default"},
      {"Missing", "Language", "default"},
      {"Config", "no equals sign here", "default"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected);
    // ReadSection gives a second way to the same values; both must agree on every case, including
    // the missing section.
    EXPECT_EQ(ini.ReadSection(c.section).ReadString(c.key, "default"), c.expected);
  }
}

TEST(IniFile, ReadsIntegersAndBooleans) {
  TempFolder dir;
  IniFile ini(dir.Write("Config.ini", kSample));
  const struct {
    const char* key;
    // 99 marks a value that was refused. Hex is 1*16+15 = 31. $FFFFFFFF is taken as 32 bits and
    // gives -1, but the decimal 2147483648, one more than the largest int, is refused. An empty
    // value also gives the default here, unlike in ReadString.
    int expected;  // with default 99
  } cases[] = {
      {"Volume", 120},    {"Hex", 31},          {"HexUpper", 255},   {"Dollar", 16},   {"AllBits", -1},
      {"Negative", -5},   {"NotInteger", 99},   {"TooBig", 99},      {"HexOnly", 99},  {"Fraction", 99},
      {"QuotedNumber", 7}, {"Empty", 99},       {"Language", 99},    {"Missing", 99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadInteger("Config", c.key, 99), c.expected) << c.key;
    EXPECT_EQ(ini.ReadSection("config").ReadInteger(c.key, 99), c.expected) << c.key;
  }
  // The first three calls pass the opposite of the expected result as default, so a default cannot
  // pass for a value that was read. Any number but 0 is true, as 2 shows; text that is no number
  // falls back to the default.
  EXPECT_TRUE(ini.ReadBool("ConfigX", "UseLogo", false));
  EXPECT_TRUE(ini.ReadBool("Config", "Two", false));
  EXPECT_FALSE(ini.ReadBool("Config", "Zero", true));
  EXPECT_TRUE(ini.ReadBool("Config", "NotInteger", true));
  EXPECT_FALSE(ini.ReadBool("Config", "Missing", false));
}

TEST(IniFile, ValuesAreCutAfter2047Characters) {
  TempFolder dir;
  std::string chinese;
  for (int i = 0; i < 2100; ++i) chinese += "中";
  const std::string path = dir / "long.ini";
  WriteFileReplacing(path, "");
  IniFile ini(path);
  ini.WriteString("S", "Ascii", std::string(3000, 'a'));
  // 2049 characters with the quotes. Cutting before unquoting would leave the opening quote and
  // 2046 letters.
  ini.WriteString("S", "Quoted", "\"" + std::string(2047, 'q') + "\"");
  // Where the code page lacks this character it would be stored as question marks, so the check is
  // left out.
  if (platform::IsAnsiRepresentable("中")) ini.WriteString("S", "Chinese", chinese);
  // The object that wrote and a new one that loads from disk must cut alike.
  for (const IniFile& reader : {ini, IniFile(path)}) {
    EXPECT_EQ(reader.ReadString("S", "Ascii", ""), std::string(2047, 'a'));
    EXPECT_EQ(reader.ReadString("S", "Quoted", ""), std::string(2047, 'q'));  // quotes go first
    if (platform::IsAnsiRepresentable("中")) {
      // The limit counts characters, not bytes: each of these takes 3 bytes in UTF-8, so 6141 of
      // the 6300 bytes remain.
      EXPECT_EQ(reader.ReadString("S", "Chinese", ""), chinese.substr(0, 2047 * 3));  // whole characters
    }
  }
}

TEST(IniFile, MissingFileGivesDefaultsAndIsCreatedByTheFirstWrite) {
  TempFolder dir;
  const std::string path = dir / "Config.ini";
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Config", "OutPath", "D:\\"), "D:\\");
  EXPECT_EQ(ini.ReadInteger("Config", "Volume", 100), 100);
  EXPECT_TRUE(ini.ReadBool("Config", "Rotate", true));
  EXPECT_FALSE(FileExists(path));  // reading creates nothing
  ini.WriteString("ConfigX", "UseLogo", "1");
  EXPECT_EQ(ReadWholeFile(path), "[ConfigX]\r\nUseLogo=1\r\n");
}

TEST(IniFile, WritesReplaceKeysAndAddNewOnesAtTheEndOfTheirSection) {
  TempFolder dir;
  // The input mixes line ends, has a line that is no key, a blank line between sections and no
  // line end after the last line.
  const std::string path = dir.Write("Config.ini",
                                     "; keep this comment\r\n"
                                     "[Config]\r\n"
                                     "Volume = 100\r\n"
                                     "unknown line\r\n"
                                     "\r\n"
                                     "[Other]\n"
                                     "Key=\"kept as it was\"");
  IniFile ini(path);
  // The section and key are found without regard to case, and the spelling already in the file
  // stays: the result below reads "Volume", not "VOLUME" or "volume". The blanks around the equals
  // sign go.
  ini.WriteString("config", "VOLUME", "150");
  // A new key goes after the last line of its section that is not blank, so the blank line before
  // [Other] still separates the two.
  ini.WriteString("Config", "OutPath", "D:\\Out\\");
  // A missing section is added at the end of the file. The last line must get its line end first,
  // or the new header would be glued to it.
  ini.WriteString("ConfigX", "UseAVISource", "0");
  ini.WriteString("ConfigX", "LogoText", "");
  ini.WriteString("CONFIG", "volume", "-3");
  EXPECT_EQ(ReadWholeFile(path),
            "; keep this comment\r\n"
            "[Config]\r\n"
            "Volume=-3\r\n"
            "unknown line\r\n"
            "OutPath=D:\\Out\\\r\n"
            "\r\n"
            "[Other]\r\n"
            "Key=\"kept as it was\"\r\n"
            "[ConfigX]\r\n"
            "UseAVISource=0\r\n"
            "LogoText=\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("Config", "Volume", 0), -3);
  EXPECT_EQ(again.ReadString("Config", "OutPath", ""), "D:\\Out\\");
  // The default "x" is not returned, so the key exists with an empty value.
  EXPECT_EQ(again.ReadString("ConfigX", "LogoText", "x"), "");
}

// Test texts that the current ANSI code page can hold, with their bytes on disk.
struct AnsiSample {
  std::string utf8, ansi;
};

std::vector<AnsiSample> AnsiSamples() {
  // The second byte of the double-byte sample is 5C, the code of a backslash, so code that scans
  // undecoded bytes would see a separator that is not there.
  if (platform::AnsiCodePage() == 936) return {{"D:\\视频\\", "D:\\\xCA\xD3\xC6\xB5\\"}, {"乗\\", "\x81\x5C\\"}};
  if (platform::AnsiCodePage() == 1252) return {{"D:\\Vidéo\\", "D:\\Vid\xE9o\\"}};
  return {};
}

// Sets the POSIX code page for one test; the Windows build keeps the system's.
struct CodePageScope {
  // The old code page is saved in the initialiser, before the body changes it. The destructor puts
  // it back also when a test is skipped or stops early, so later tests are not affected.
  explicit CodePageScope(int codePage) : saved(platform::AnsiCodePage()) { platform::SetAnsiCodePage(codePage); }
  ~CodePageScope() { platform::SetAnsiCodePage(saved); }
  int saved;
};

TEST(IniFile, AnsiCodePageOnDisk) {
  CodePageScope scope(936);
  const auto samples = AnsiSamples();
  if (samples.empty()) GTEST_SKIP() << "no sample for code page " << platform::AnsiCodePage();
  TempFolder dir;
  for (const AnsiSample& s : samples) {
    SCOPED_TRACE(s.utf8);
    const std::string path = dir / "Config.ini";
    // The previous sample leaves its own section in the file, and the exact comparison below needs
    // the file to start out missing.
    std::filesystem::remove(PathFromUtf8(path));
    IniFile(path).WriteString("Config", "OutPath", s.utf8);
    EXPECT_EQ(ReadWholeFile(path), "[Config]\r\nOutPath=" + s.ansi + "\r\n");
    EXPECT_EQ(IniFile(path).ReadString("Config", "OutPath", ""), s.utf8);
    // A "]" or "=" byte inside a double-byte character is no syntax: the text is decoded first.
    WriteFileReplacing(path, "[" + s.ansi + "]\r\n" + s.ansi + "=" + s.ansi + "\r\n");
    EXPECT_EQ(IniFile(path).ReadString(s.utf8, s.utf8, ""), s.utf8);
  }
}

TEST(IniFile, TextWithoutAnAnsiFormIsWrittenAsQuestionMarks) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "[Config]\r\nOutPath=D:\\\r\n");
  IniFile ini(path);
  // The write does not fail: the character is replaced by one question mark and its original is
  // lost on disk.
  ini.WriteString("Config", "OutPath", "D:\\\u0E01");  // Thai: in no Chinese or Western code page
  EXPECT_EQ(ReadWholeFile(path), "[Config]\r\nOutPath=D:\\?\r\n");
}

// A byte that does not decode touches only its own line, and every line not written keeps its bytes.
TEST(IniFile, BytesThatDoNotDecodeTouchOnlyTheirOwnKey) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // In the second case the carriage return follows the lead byte directly. A decoder that took it
  // as the second byte would damage the line end, and with it the Fps line below.
  const Case cases[] = {
      {"a byte of no character in the code page", "[Config]\r\nLanguage=x\xFF\r\nFps=25.000\r\n; note\r\n"},
      {"a lead byte without its second byte", "[Config]\r\nLanguage=x\x81\r\nFps=25.000\r\n; note\r\n"},
      {"UTF-8 without a byte-order mark", "[Config]\r\nLanguage=\xE7\xAE\x80\r\nFps=25.000\r\n; note\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    const std::string path = dir.Write("Config.ini", c.bytes + "[Other]\r\nKey=kept\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Config", "Fps", ""), "25.000");
    EXPECT_EQ(ini.ReadString("Other", "Key", ""), "kept");
    // Only tested for not being empty, since what the bad bytes turn into depends on the code
    // page.
    EXPECT_NE(ini.ReadString("Config", "Language", ""), "");
    ini.WriteString("Config", "Fps", "30.000");
    ini.WriteString("ConfigX", "UseLogo", "1");
    std::string expected = c.bytes + "[Other]\r\nKey=kept\r\n[ConfigX]\r\nUseLogo=1\r\n";
    // 10 is the length of "Fps=25.000". The expected text is built from the raw bytes, so the
    // undecodable ones must come back exactly as they were.
    expected.replace(expected.find("Fps=25.000"), 10, "Fps=30.000");
    EXPECT_EQ(ReadWholeFile(path), expected);
  }
}

TEST(IniFile, Utf8ByteOrderMarkMeansUtf8AndIsKept) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "\xEF\xBB\xBF[Config]\r\nLanguage=简体中文\r\nbad=\xFF\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("config", "Language", ""), "简体中文");
  // The bad byte reads as U+FFFD, but the file below still has FF: the replacement character is
  // never written back for a line that was not set.
  EXPECT_EQ(ini.ReadString("Config", "bad", ""), "\xEF\xBF\xBD");
  ini.WriteString("Config", "Resize", "按比例適應");
  EXPECT_EQ(ReadWholeFile(path), "\xEF\xBB\xBF[Config]\r\nLanguage=简体中文\r\nbad=\xFF\r\nResize=按比例適應\r\n");
}

TEST(IniFile, Utf16FileIsReadAndWrittenAsUtf16InItsByteOrder) {
  for (bool bigEndian : {false, true}) {
    TempFolder dir;
    // The emoji lies outside the 16-bit range and takes a surrogate pair, so both halves must be
    // swapped and joined correctly in either byte order.
    const std::string path = dir.Write("简体中文", Utf16File(u"[Font]\r\nName=\"宋体\"\r\n[Label]\r\nlblA=视频😀\r\n", bigEndian));
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("font", "name", ""), "宋体");
    EXPECT_EQ(ini.ReadSection("Label").ReadString("LBLA", ""), "视频😀");
    ini.WriteString("Font", "Size", "9");
    ini.WriteString("Label", "lblB", "한국어");  // needs no ANSI form here
    EXPECT_EQ(ReadWholeFile(path),
              Utf16File(u"[Font]\r\nName=\"宋体\"\r\nSize=9\r\n[Label]\r\nlblA=视频😀\r\nlblB=한국어\r\n", bigEndian))
        << bigEndian;
  }
}

TEST(IniFile, Utf16FilesComeBackByteForByteWhenNothingChanges) {
  // Keys in their own spelling, blank lines, a value with blanks and quotes, no last line end.
  const std::u16string text = u"\r\n[config]\r\nlanguage = 简体中文\r\n\r\nOutPath=\" D:\\视频 \"\r\n[Label]\nlblA=a";
  for (bool bigEndian : {false, true}) {
    TempFolder dir;
    const std::string path = dir.Write("Config.ini", Utf16File(text, bigEndian));
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Config", "OutPath", ""), " D:\\视频 ");
    ini.WriteString("Config", "Language", ini.ReadString("Config", "Language", ""));
    // Reading strips the quotes, so they are passed again here; without them the blank at each end
    // would be lost at the next read.
    ini.WriteString("Config", "OutPath", "\" D:\\视频 \"");
    // The first write settles the form: no blanks around the equals sign of a key that was set, CR
    // LF everywhere and a line end at the close. From then on a rewrite changes nothing.
    const std::u16string back = u"\r\n[config]\r\nlanguage=简体中文\r\n\r\nOutPath=\" D:\\视频 \"\r\n[Label]\r\nlblA=a\r\n";
    EXPECT_EQ(ReadWholeFile(path), Utf16File(back, bigEndian)) << bigEndian;
    // Written again from what it reads, the file stays as it is.
    IniFile again(path);
    again.WriteString("Config", "language", again.ReadString("Config", "Language", ""));
    EXPECT_EQ(ReadWholeFile(path), Utf16File(back, bigEndian)) << bigEndian;
  }
}

TEST(IniFile, Utf16UnitThatDoesNotDecodeTouchesOnlyItsKey) {
  for (bool bigEndian : {false, true}) {
    TempFolder dir;
    // The length is given because one of the two bytes is zero and would end a C string early.
    const std::string lone = bigEndian ? std::string("\xD8\x00", 2) : std::string("\x00\xD8", 2);
    // Utf16File puts a byte-order mark in front; substr(2) drops the second one, which would
    // otherwise stand in the middle of the text.
    const std::string odd = Utf16File(u"[A]\r\nk=", bigEndian) + lone + Utf16File(u"\r\nj=1\r\n", bigEndian).substr(2);
    const std::string path = dir.Write("Config.ini", odd);  // an unpaired surrogate in k
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "k", "default"), "\xEF\xBF\xBD");
    EXPECT_EQ(ini.ReadInteger("A", "j", 0), 1);
    ini.WriteString("A", "j", "2");
    // The last 6 bytes are the three units "1", CR and LF. All before them, with the lone
    // surrogate, must be unchanged.
    EXPECT_EQ(ReadWholeFile(path), odd.substr(0, odd.size() - 6) + Utf16File(u"2\r\n", bigEndian).substr(2)) << bigEndian;
  }
}

TEST(IniFile, FailedWriteKeepsTheOldFileAndTheReadValues) {
  TempFolder dir;
  const std::string path = dir.Write("Config.ini", "[Config]\r\nVolume=100\r\n");
  IniFile ini(path);
  ini.WriteString("Config", "Volume", "110");
#ifdef _WIN32
  // Stays open until the test ends, and is closed before dir is destroyed because it was declared
  // later.
  std::ifstream blocker(PathFromUtf8(path));  // an open file cannot be renamed over
#else
  // The new text needs 22 bytes, so it cannot fit. The limit concerns writing only, and the read
  // below still works.
  io_test::FileSizeLimit limit(10);  // the new file cannot be written whole
#endif
  try {
    ini.WriteString("Config", "Volume", "120");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path));
  }
  EXPECT_EQ(ReadWholeFile(path), "[Config]\r\nVolume=110\r\n");
  // The object must not keep the 120 it failed to save, or it would report a value that the file
  // does not hold.
  EXPECT_EQ(ini.ReadInteger("Config", "Volume", 0), 110);
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}

TEST(IniFile, WriteToAFolderPathFailsNamingIt) {
  TempFolder dir;
  std::filesystem::create_directory(dir.path() / "Config.ini");
  // Constructing on a folder path does not throw: the object acts as if empty and gives defaults.
  // Only the write reports the problem.
  IniFile ini(dir / "Config.ini");
  EXPECT_EQ(ini.ReadInteger("Config", "Volume", 100), 100);
  try {
    ini.WriteString("Config", "Volume", "120");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(dir / "Config.ini"));
  }
  EXPECT_THAT(dir.Names(), ElementsAre("Config.ini"));
}

}  // namespace
}  // namespace orvane
