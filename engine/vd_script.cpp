/*
 * Turns conversion settings, the facts of the current file and the codec lines into the text of
 * one VirtualDub script. Both public script functions go through Build, which writes the same
 * sequence of commands for a single pass and for either pass of two; a PassForm carries what
 * differs. Codec lines arrive as UTF-8 and go back to the ANSI code page as they are written,
 * while paths take their own route through MakeVDScriptPath. The functions share no state and
 * write no file: the caller gets the bytes.
 */
#include "engine/vd_script.h"

#include <cmath>

#include "engine/numbers.h"
#include "engine/output_names.h"
#include "engine/presets.h"
#include "engine/script_paths.h"
#include "engine/text.h"
#include "engine/version.h"
#include "platform/codepage.h"

namespace orvane {
namespace {

constexpr std::string_view kEol = "\r\n";

// The codec-data line with its 37th character (counted in characters, not bytes) replaced.
// A shorter line stays as it is.
std::string WithCharacter36(std::string line, char c) {
  // Counts the characters begun so far, so the test below is zero-based: 36 is the 37th character.
  size_t chars = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
    if (chars++ == 36) {
      // The continuation bytes go with their lead byte, so a multi-byte character becomes one byte
      // and no stray bytes stay behind; the line then gets shorter.
      size_t end = i + 1;
      while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
      line.replace(i, end - i, 1, c);
      break;
    }
  }
  return line;
}

bool IsBase64Character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Where the data's second Base64 character lies in `VirtualDub.video.SetCompData(COUNT,"DATA...`,
// whatever the count's length; npos for a line of another form.
size_t SecondDataCharacter(std::string_view line) {
  constexpr std::string_view kStart = "VirtualDub.video.SetCompData(";
  if (!line.starts_with(kStart)) return std::string_view::npos;
  size_t at = kStart.size();
  const size_t digits = at;
  while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
  // At least one digit is required. At the end of the line substr gives an empty text, which fails
  // the comparison.
  if (at == digits || line.substr(at, 2) != ",\"") return std::string_view::npos;
  at += 2;
  // The length test comes first because two characters are read, at and at + 1. A closing quote
  // straight after the opening one is no Base64 character, so empty data is refused.
  if (at + 1 >= line.size() || !IsBase64Character(line[at]) || !IsBase64Character(line[at + 1]))
    return std::string_view::npos;
  return at + 1;
}

// The pass's mark in the codec data: its second Base64 character (the 37th of the line when the
// count has four digits); a line of another form has its 37th character replaced, as it always had.
std::string WithPassMark(std::string line, char c) {
  // The fixed text is 29 characters long. A count of 1234 puts the comma and quote at 33 and 34
  // and the data at 35, so the mark is at index 36; a count of 123 moves it to 35.
  const size_t at = SecondDataCharacter(line);
  if (at == std::string_view::npos) return WithCharacter36(std::move(line), c);
  line[at] = c;
  return line;
}

// What one pass changes in the script. The callers fill it by position, so the order of the
// members matters.
struct PassForm {
  int audioSource;            // lines 2 and 3
  std::string compDataLine;   // UTF-8
};

std::string Build(std::string_view avsPath, std::string_view outputPath, const ConversionSettings& s,
                  const TFileInfo& cur, const VcfCodecLines& lines, const PassForm& form) {
  // Checked before any text is built: both paths end up between double quotes in the script, where
  // a quote of their own would end the string early.
  RequireScriptablePath(avsPath);
  RequireScriptablePath(outputPath);
  const std::string a = MakeVDScriptPath(avsPath);
  const std::string o = MakeVDScriptPath(TaggedOutputPath(outputPath, s.cbVideoSize));
  const std::string mode = std::to_string(form.audioSource);
  const bool mix = s.cbChannels == 3;

  std::string out;
  auto add = [&out](std::string_view line) {
    out += line;
    out += kEol;
  };
  add("VirtualDub.Open(\"" + a + "\",\"\",0);");
  add("VirtualDub.audio.SetSource(" + mode + ");");
  add("VirtualDub.audio.SetMode(" + mode + ");");
  add("VirtualDub.audio.SetInterleave(1,500,1,0,0);");
  add("VirtualDub.audio.SetClipMode(1,1);");
  // Otherwise the percentage is scaled so that 100 would be 256, with the fraction cut off: 50
  // gives 128, 33 gives 84.
  if (s.speVolume == 100)
    add("VirtualDub.audio.SetVolume();");
  else
    add("VirtualDub.audio.SetVolume(" +
        std::to_string(static_cast<long long>(static_cast<long double>(s.speVolume) * 256 / 100)) + ");");
  add(cur.AudioCompression);
  add(mix ? "VirtualDub.audio.EnableFilterGraph(1);" : "VirtualDub.audio.EnableFilterGraph(0);");
  add("VirtualDub.video.SetMode(1);");
  add("VirtualDub.video.SetFrameRate(0,1);");
  // The rate goes out as a fraction over 10000, so "25" becomes 250000,10000.
  add("VirtualDub.video.SetTargetFrameRate(" + FormatGeneral15(ParseDouble(s.cbFPS) * 10000) + ",10000);");
  add("VirtualDub.video.SetIVTC(0,0,-1,0);");
  // Milliseconds: 1:02:03 is 3723 seconds and gives 3723000. The LL keeps the hours' product in 64
  // bits.
  auto ms = [](const TimeOfDay& t) { return std::to_string((t.Hours * 3600LL + t.Minutes * 60 + t.Seconds) * 1000); };
  add("VirtualDub.video.SetRange(" + ms(s.dtpStartOffset) + "," + ms(s.dtpEndOffset) + ");");
  // Both lines or neither: with one of them missing the script sets no codec at all. The data line
  // comes from the form, since it may carry a pass mark.
  if (!lines.Empty()) {
    add(platform::Utf8ToAnsi(lines.CompressionLine));
    add(platform::Utf8ToAnsi(form.compDataLine));
  }
  add("VirtualDub.video.filters.Clear();");
  add("VirtualDub.audio.filters.Clear();");
  // Connect names filters by the order they were added: 0 is the input, 1 the butterfly, 2 the
  // output. The Clear above makes that numbering start at 0, so adding or moving a filter means
  // renumbering the connections.
  if (mix) {
    add("VirtualDub.audio.filters.Add(\"input\");");
    add("VirtualDub.audio.filters.Add(\"butterfly\");");
    add("VirtualDub.audio.filters.Connect(0, 0, 1, 0);");
    add("VirtualDub.audio.filters.Add(\"output\");");
    add("VirtualDub.audio.filters.Connect(1, 0, 2, 0);");
  }
  add("VirtualDub.subset.Clear();");
  add("VirtualDub.subset.AddRange(0," + std::to_string(cur.Frames) + ");");
  add("VirtualDub.project.ClearTextInfo();");
  add("VirtualDub.project.AddTextInfo(\"ISFT\", \"" + std::string(kVersionText) + " by orwen\");");
  add("VirtualDub.SaveAVI(\"" + o + "\");");
  // Puts the audio source back to 1 after saving, whatever the pass had set.
  add("VirtualDub.audio.SetSource(1);");
  add("VirtualDub.Close();");
  add("");
  return out;
}

}  // namespace

std::string StrReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement,
                          bool caseSensitive) {
  // An empty needle would be found at every position without moving forward, and the loop would
  // never end.
  if (pattern.empty()) return std::string(text);
  // ASCII lowering keeps every byte of a multi-byte UTF-8 character as it is, so positions still line up.
  const std::string haystack = caseSensitive ? std::string(text) : AsciiLower(text);
  const std::string needle = caseSensitive ? std::string(pattern) : AsciiLower(pattern);
  std::string result;
  size_t from = 0;
  // The search runs in the lowered copy, but the pieces kept are cut from the original, so their
  // case survives. Going on after the match prevents overlaps: "aa" replaced by "b" turns "aaa"
  // into "ba".
  for (size_t at; (at = haystack.find(needle, from)) != std::string::npos; from = at + needle.size()) {
    result.append(text.substr(from, at - from));
    result.append(replacement);
  }
  result.append(text.substr(from));
  return result;
}

std::string AnsiToEscapedUtf8(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  auto escape = [&out](unsigned byte) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  };
  const std::u16string units = Utf8ToUtf16(text);
  for (size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    // A character beyond the 16-bit range as the one UTF-8 sequence that VirtualDub reads whole.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      // Joins the surrogate pair and steps over its second half. D83D DE00 gives 0x1F600, written
      // as \xF0\x9F\x98\x80. A surrogate without its partner falls to the last branch.
      const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[++i] - 0xDC00);
      escape(0xF0 | (c >> 18));
      escape(0x80 | ((c >> 12) & 0x3F));
      escape(0x80 | ((c >> 6) & 0x3F));
      escape(0x80 | (c & 0x3F));
    } else if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      escape(0xE0 | (u >> 12));
      escape(0x80 | ((u >> 6) & 0x3F));
      escape(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string MakeVDScriptPath(std::string_view path) {
  // Backslashes are doubled before escaping; afterwards the ones that begin the \xHH escapes would
  // be doubled too. The lowering below also reaches the hex digits, which keeps their value:
  // C:\A€.avi becomes c:\\a\xe2\x82\xac.avi.
  std::string s = AnsiToEscapedUtf8(StrReplaceAll(path, "\\", "\\\\", false));
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string CreateVDScript_Mode1(std::string_view avsPath, std::string_view outputPath, const ConversionSettings& s,
                                 const TFileInfo& cur, const VcfCodecLines& lines) {
  return Build(avsPath, outputPath, s, cur, lines, {1, lines.CompDataLine});
}

std::string CreateVDScript_Mode1_2pass(std::string_view avsPath, std::string_view outputPath,
                                       const ConversionSettings& s, const TFileInfo& cur, const VcfCodecLines& lines,
                                       int pass) {
  // Any pass other than 1 counts as the second. The first has audio source and mode 0 and the mark
  // Q, the second 1 and g. With no codec data the mark changes nothing, and Build leaves the codec
  // lines out.
  const bool first = pass == 1;
  return Build(avsPath, outputPath, s, cur, lines, {first ? 0 : 1, WithPassMark(lines.CompDataLine, first ? 'Q' : 'g')});
}

}  // namespace orvane
