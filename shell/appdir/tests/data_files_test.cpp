// The other shipped data files: the registry script, the subtitle style and the help document.
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ini_file.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "shell/appdir/tests/appdir_files.h"

namespace orvane::appdir {
namespace {

// Returns the lines without their CR LF. For "a\r\nb\r\n" the search leaves start at 6, the size
// of the text. For "a\r\nb" it stops at 3 of 4, which fails the check below, and "b" is not
// returned.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
  // void.
  EXPECT_EQ(start, text.size()) << "the last line has no CR LF, or a line ends in a bare LF";
  return lines;
}

// Empty parts between separators are kept, but nothing is added after a final separator: "1,,2"
// gives three parts, "1,2," gives two.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

// The program creates VirtualDub's preferences from it when they are missing, then sets byte 2.
TEST(PriorityReg, CreatesMainPrefsWithIdlePriority) {
  std::vector<std::string> lines = CrLfLines(ReadBytes(AppDirFile("Priority.reg")));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "REGEDIT4");  // the 8-bit form; version 5.00 files must be UTF-16
  std::vector<unsigned> bytes;
  bool inKey = false;
  for (const std::string& line : lines) {
    // Decided anew at each section header, so a value of the same name under another key is not
    // taken.
    if (line.starts_with("[")) inKey = line == "[HKEY_CURRENT_USER\\Software\\Freeware\\VirtualDub]";
    const std::string value = "\"Main prefs\"=hex:";
    if (inKey && line.starts_with(value)) {
      for (const std::string& hex : Split(line.substr(value.size()), ',')) {
        unsigned byte = 0;
        auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), byte, 16);
        // from_chars stops quietly at the first character it cannot use, so the end is checked as
        // well as the error: "0g" stops after one character. The size test refuses a single digit
        // such as "1".
        ASSERT_TRUE(ec == std::errc() && end == hex.data() + hex.size() && hex.size() == 2) << hex;
        bytes.push_back(byte);
      }
    }
  }
  // Fatal, since the next line reads the third byte.
  ASSERT_GE(bytes.size(), 3u) << "no \"Main prefs\" of at least three bytes under VirtualDub's key";
  EXPECT_EQ(bytes[2], 1u);
}

// Text-subtitle renderers read the style line field by field after the Format line.
TEST(SampleStyle, StyleLineGivesEveryFieldOfTheFormatLine) {
  std::vector<std::string> lines = CrLfLines(ReadBytes(AppDirFile("Sample.srt.style")));
  // Fatal, since the three lines are read by index below.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[V4+ Styles]");
  ASSERT_TRUE(lines[1].starts_with("Format: "));
  ASSERT_TRUE(lines[2].starts_with("Style: "));
  // 8 and 7 are the lengths of "Format: " and "Style: ", which the assertions above have found at
  // the start of these lines.
  std::vector<std::string> fields = Split(lines[1].substr(8), ',');
  std::vector<std::string> values = Split(lines[2].substr(7), ',');
  ASSERT_EQ(fields.size(), values.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    // Blanks after the commas of the Format line are dropped from the field names. The values are
    // not trimmed, so a number with a blank before it fails below.
    std::string field = fields[i].substr(fields[i].find_first_not_of(' '));
    if (field == "Name" || field == "Fontname") {
      EXPECT_FALSE(values[i].empty()) << field;
    } else if (field.ends_with("Colour")) {
      // Ten characters are "&H" and eight more, as in &H00FFFFFF.
      EXPECT_TRUE(values[i].starts_with("&H") && values[i].size() == 10) << field << "=" << values[i];
    } else {
      int number = 0;
      auto [end, ec] = std::from_chars(values[i].data(), values[i].data() + values[i].size(), number);
      // The whole value must be an integer: "1.5" is read as 1 with the end left at the point, and
      // fails.
      EXPECT_TRUE(ec == std::errc() && end == values[i].data() + values[i].size()) << field << "=" << values[i];
    }
  }
}

// The text of an RTF document: \uN escapes decoded, control words and group braces dropped.
std::string RtfText(const std::string& rtf, int& depth) {
  std::u16string text;
  depth = 0;
  for (size_t i = 0; i < rtf.size(); ++i) {
    char c = rtf[i];
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      // A brace closed too often ends the reading with depth at -1, which the caller's check for 0
      // reports.
      if (--depth < 0) return "";
    } else if (c == '\\' && i + 1 < rtf.size() && std::string_view("\\{}").find(rtf[i + 1]) != std::string::npos) {
      // An escaped backslash or brace stands for itself. This branch must come before the one for
      // control words, and the extra step keeps the second character from being read again as
      // markup.
      text += static_cast<char16_t>(rtf[++i]);
    } else if (c == '\\') {
      // A control word is its letters, from word to number, followed by an optional signed number,
      // from number to end. For "\par" without a number both ends are the same.
      size_t word = i + 1, end = word;
      while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
      size_t number = end;
      if (end < rtf.size() && rtf[end] == '-') ++end;
      while (end < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[end]))) ++end;
      std::string name = rtf.substr(word, number - word);
      if (name == "u") {
        int code = 0;
        std::from_chars(rtf.data() + number, rtf.data() + end, code);
        // RTF writes the unit as a signed 16-bit number, so values from 32768 up appear negative:
        // -28855 + 65536 = 36681, which is U+8F49.
        text += static_cast<char16_t>(code < 0 ? code + 65536 : code);
        if (end < rtf.size() && rtf[end] == ' ') ++end;
        ++end;  // the one fallback character of \uc1
      } else {
        if (name == "par") text += u'\n';
        // One space after a control word belongs to the word and is not text.
        if (end < rtf.size() && rtf[end] == ' ') ++end;
      }
      // The loop adds one itself. In "\par x" end is 5 after the space, i becomes 4, and the next
      // character read is the x at 5.
      i = end - 1;
    } else if (c != '\r' && c != '\n') {
      // Bare CR and LF only wrap the source of an RTF file, so they are left out; the line breaks
      // of the text come from \par.
      text += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
  }
  return Utf16ToUtf8(text);
}

// Each shipped language names its help document, which explains the messages in that language's
// own words, quoted as the language file gives them.
TEST(HelpDocument, EachLanguageHasRtfThatExplainsEveryMessageInItsWords) {
  struct Document {
    const char* language;
    const char* file;
    const char* title;
    std::vector<std::string> topics;
  };
  const std::vector<std::string> common = {"VirtualDub\\plugins\\", "plugins\\", "vcf\\", "Languages\\",
                                           "Priority.reg", "Sample.srt.style", "Batch.lst", "2pass", "Readme_CHT.rtf"};
  const Document documents[] = {
      {"繁體中文", "Readme_CHT.rtf", "Orvane 3.5.0 使用說明", {"轉換預覽", "啟動ＶＤ", "狀態", "重新轉換", " (2)"}},
      {"简体中文", "Readme_CHS.rtf", "Orvane 3.5.0 使用说明", {"转换预览", "启动ＶＤ", "状态", "重新转换", " (2)"}},
      {"English", "Readme_ENG.rtf", "Orvane 3.5.0 Help", {"Preview", "Open in VirtualDub", "State", "again", " (2)"}},
  };
  // Messages quoted whole; those with a name or number in them are quoted up to it.
  const TextId messages[] = {
      TextId::VirtualDubMissing, TextId::AddFilesFirst, TextId::TempFolderInvalid, TextId::OutputFolderInvalid,
      TextId::NoCodecLines, TextId::SourceNotVideo, TextId::SourceInvalid, TextId::HelpMissing, TextId::SizeOdd,
      TextId::SizeZero, TextId::SizeEmpty, TextId::AdvancedOnly, TextId::VcfImported, TextId::VcfImportFailed,
      TextId::VcfReadOk, TextId::VcfReadFailed, TextId::SavedFilesGone, TextId::OutputsRenamed, TextId::FpsRefused,
      TextId::CannotCreate, TextId::NoPlayer, TextId::FinishedAll, TextId::FinishedSome, TextId::IncompleteHeading,
      TextId::FailedHeading, TextId::ExitQuestion};
  for (const Document& d : documents) {
    SCOPED_TRACE(d.file);
    const IniFile language(AppDirFile(std::string("Languages/") + d.language));
    EXPECT_EQ(language.ReadString("Texts", TextKey(TextId::HelpFile), ""), d.file);
    std::string rtf = ReadBytes(AppDirFile(d.file));
    ASSERT_TRUE(rtf.starts_with("{\\rtf1\\ansi"));
    for (unsigned char c : rtf) ASSERT_LT(c, 0x80u) << "RTF is 7-bit; other characters go in escapes";
    int depth = 0;
    std::string text = RtfText(rtf, depth);
    EXPECT_EQ(depth, 0) << "unbalanced braces";
    EXPECT_NE(text.find(d.title), std::string::npos);
    // Pointers, because a braced list of the vectors themselves would copy them.
    for (const std::vector<std::string>* topics : {&common, &d.topics})
      for (const std::string& topic : *topics) EXPECT_NE(text.find(topic), std::string::npos) << topic;
    for (TextId id : messages) {
      std::string message = language.ReadString("Texts", TextKey(id), "");
      // Without a '%' find returns npos and the whole message is kept; "abc %1 def" is cut to "abc
      // ".
      message = message.substr(0, message.find('%'));
      // An empty text would be found in any document. This stops the test for a missing message,
      // and for one that begins with its placeholder.
      ASSERT_FALSE(message.empty()) << TextKey(id);
      EXPECT_NE(text.find(message), std::string::npos) << TextKey(id) << ": " << message;
    }
  }
}

}  // namespace
}  // namespace orvane::appdir
