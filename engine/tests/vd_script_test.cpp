/*
 * Pins down the text of the scripts that drive VirtualDub. The string helpers that build its
 * quoted paths come first, then one complete single-pass script made from Settings, Current and
 * kCodec. Most later tests change one value of that baseline and look at the affected line, found
 * by prefix with LineStarting or by index in the result of Lines. Those indices rest on the fixed
 * order of lines, so adding or moving a line in the script shifts them in several tests. The
 * two-pass script is described as the single-pass one with three lines replaced.
 */
#include "engine/vd_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace orvane {
namespace {

TEST(StrReplaceAll, ReplacesLeftToRightWithoutOverlapOrRescan) {
  struct Case {
    std::string_view text, pattern, replacement;
    bool caseSensitive;
    std::string_view expected;
  };
  // A match is consumed whole before the search goes on, so "aaa" with "aa" gives "b" and a
  // leftover "a". Inserted text is not searched again: replacing "a" by "aa" would otherwise never
  // end. An empty pattern matches nothing and returns the text unchanged.
  const Case cases[] = {
      {"C:\\a\\b", "\\", "\\\\", false, "C:\\\\a\\\\b"},
      {"ABCabc", "b", "x", false, "AxCaxc"},
      {"ABCabc", "B", "x", false, "AxCaxc"},
      {"ABCabc", "b", "x", true, "ABCaxc"},
      {"aaaa", "aa", "b", true, "bb"},
      {"aaa", "aa", "b", true, "ba"},
      {"ab", "a", "aa", true, "aab"},
      {"abc", "", "x", false, "abc"},
      {"", "a", "x", false, ""},
      {"abc", "abcd", "x", false, "abc"},
      {"中\\文\\", "\\", "/", false, "中/文/"},
      {"Été ÉTÉ", "été", "x", false, "Été ÉTÉ"},  // only ASCII letters fold
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrReplaceAll(c.text, c.pattern, c.replacement, c.caseSensitive), c.expected)
        << c.text << " / " << c.pattern;
}

TEST(AnsiToEscapedUtf8, EncodesEachCharacterAsVirtualDubReadsUtf8) {
  struct Case {
    std::string_view text, expected;
  };
  // Characters up to U+07FF, at most two bytes in UTF-8, pass through as they are. From U+0800 on,
  // each byte becomes a \xHH escape with upper-case digits. A backslash already in the text is not
  // doubled here. In the last case the input literal is split because b would be read as part of
  // the \x80 escape.
  const Case cases[] = {
      {"", ""},
      {"abc\\", "abc\\"},
      {"\xC3\xA9", "\xC3\xA9"},                                     // U+00E9: two raw bytes
      {"\xDF\xBF", "\xDF\xBF"},                                     // U+07FF
      {"\xE0\xA0\x80", "\\xE0\\xA0\\x80"},                          // U+0800
      {"中", "\\xE4\\xB8\\xAD"},                                     // U+4E2D
      {"\xF0\x9F\x98\x80", "\\xF0\\x9F\\x98\\x80"},                  // U+1F600: one sequence of four
      {"a\xE2\x99\xA5\xF0\x9F\x98\x80" "b", "a\\xE2\\x99\\xA5\\xF0\\x9F\\x98\\x80b"},  // a heart, an emoji
  };
  for (const Case& c : cases) EXPECT_EQ(AnsiToEscapedUtf8(c.text), c.expected) << c.text;
}

TEST(MakeVDScriptPath, DoublesBackslashesEscapesAndLowerCases) {
  struct Case {
    std::string_view path, expected;
  };
  // The order of the steps shows in the second case. Separators are doubled before the escapes are
  // added, since the backslash of an escape stays single, and lower-casing comes after, turning
  // \xE4 into \xe4. Only ASCII letters change case.
  const Case cases[] = {
      {"C:\\Orvane\\Jobs\\ME1.AVS", "c:\\\\orvane\\\\jobs\\\\me1.avs"},
      {"D:\\Out\\中\\Caf\xC3\xA9.avi", "d:\\\\out\\\\\\xe4\\xb8\\xad\\\\caf\xC3\xA9.avi"},
      {"\xC3\x89", "\xC3\x89"},  // U+00C9 stays as its raw bytes, not lower-cased
  };
  for (const Case& c : cases) EXPECT_EQ(MakeVDScriptPath(c.path), c.expected) << c.path;
}

// The baseline, returned as a new object on each call so that a test can alter its own. Size 0 is
// what puts [q8] before the output name, and the offsets of 1 min 30 s and 10 s become
// SetRange(90000,10000).
ConversionSettings Settings() {
  ConversionSettings s;
  s.cbVideoSize = 0;
  s.speVolume = 100;
  s.cbChannels = 0;
  s.cbFPS = "23.976";
  s.dtpStartOffset = {0, 1, 30};
  s.dtpEndOffset = {0, 0, 10};
  return s;
}

// AudioCompression is a finished script line that goes in verbatim. Frames becomes the second
// number of subset.AddRange.
TFileInfo Current() {
  TFileInfo cur;
  cur.AudioCompression = "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");";
  cur.Frames = 1234;
  return cur;
}

// Both lines are copied unchanged into a single-pass script. The two-pass script alters one
// character of the second.
const VcfCodecLines kCodec = {"VirtualDub.video.SetCompression(0x64697678,0,10000,0);",
                              "VirtualDub.video.SetCompData(2212,\"AAAAAAAAAAAAAAAA\");"};

const char kAvs[] = "C:\\Orvane\\jobs\\Job1\\me1.avs";
const char kOut[] = "D:\\Out\\Clip.avi";

TEST(VDScript, SinglePassScriptLineByLine) {
  // Counted from 0, the indices used further down are: 1 and 2 audio source and mode, 6 audio
  // compression, 7 the filter graph switch, 13 and 14 the codec lines. The closing blank line
  // counts as well, which makes 25 in all.
  const std::string expected =
      "VirtualDub.Open(\"c:\\\\orvane\\\\jobs\\\\job1\\\\me1.avs\",\"\",0);\r\n"
      "VirtualDub.audio.SetSource(1);\r\n"
      "VirtualDub.audio.SetMode(1);\r\n"
      "VirtualDub.audio.SetInterleave(1,500,1,0,0);\r\n"
      "VirtualDub.audio.SetClipMode(1,1);\r\n"
      "VirtualDub.audio.SetVolume();\r\n"
      "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");\r\n"
      "VirtualDub.audio.EnableFilterGraph(0);\r\n"
      "VirtualDub.video.SetMode(1);\r\n"
      "VirtualDub.video.SetFrameRate(0,1);\r\n"
      "VirtualDub.video.SetTargetFrameRate(239760,10000);\r\n"
      "VirtualDub.video.SetIVTC(0,0,-1,0);\r\n"
      "VirtualDub.video.SetRange(90000,10000);\r\n"
      "VirtualDub.video.SetCompression(0x64697678,0,10000,0);\r\n"
      "VirtualDub.video.SetCompData(2212,\"AAAAAAAAAAAAAAAA\");\r\n"
      "VirtualDub.video.filters.Clear();\r\n"
      "VirtualDub.audio.filters.Clear();\r\n"
      "VirtualDub.subset.Clear();\r\n"
      "VirtualDub.subset.AddRange(0,1234);\r\n"
      "VirtualDub.project.ClearTextInfo();\r\n"
      "VirtualDub.project.AddTextInfo(\"ISFT\", \"Orvane 3.5.0 by orwen\");\r\n"
      "VirtualDub.SaveAVI(\"d:\\\\out\\\\[q8]clip.avi\");\r\n"
      "VirtualDub.audio.SetSource(1);\r\n"
      "VirtualDub.Close();\r\n"
      "\r\n";
  EXPECT_EQ(CreateVDScript_Mode1(kAvs, kOut, Settings(), Current(), kCodec), expected);
}

// Splits at CR LF and drops whatever follows the last one, so a line that lacks its line end goes
// missing here. Empty lines are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  return lines;
}

// Returns the first match only, which matters for a line that occurs twice, such as
// audio.SetSource. The fallback text equals no script line, so a missing line makes the comparison
// fail visibly.
std::string LineStarting(const std::string& script, std::string_view prefix) {
  for (const std::string& line : Lines(script))
    if (line.starts_with(prefix)) return line;
  return "(none)";
}

TEST(VDScript, VolumeValues) {
  // The percentage is scaled to 256 and cut, not rounded: 980 * 256 / 100 is 2508.8 and gives
  // 2508. At exactly 100 the call has no argument.
  const std::pair<int, std::string_view> cases[] = {{100, "VirtualDub.audio.SetVolume();"},
                                                    {50, "VirtualDub.audio.SetVolume(128);"},
                                                    {15, "VirtualDub.audio.SetVolume(38);"},
                                                    {980, "VirtualDub.audio.SetVolume(2508);"},
                                                    {99, "VirtualDub.audio.SetVolume(253);"}};
  for (const auto& [volume, line] : cases) {
    ConversionSettings s = Settings();
    s.speVolume = volume;
    EXPECT_EQ(LineStarting(CreateVDScript_Mode1(kAvs, kOut, s, Current(), kCodec), "VirtualDub.audio.SetVolume"),
              line);
  }
}

TEST(VDScript, FrameRateValues) {
  // The rate is written as a fraction over 10000. Digits beyond the fourth decimal are kept rather
  // than rounded, so 12.34567 gives a numerator of 123456.7.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"23.976", "(239760,10000);"}, {"29.970", "(299700,10000);"}, {"20.000", "(200000,10000);"},
      {"25", "(250000,10000);"},     {"0.5", "(5000,10000);"},      {"12.34567", "(123456.7,10000);"}};
  for (const auto& [fps, tail] : cases) {
    ConversionSettings s = Settings();
    s.cbFPS = std::string(fps);
    EXPECT_EQ(LineStarting(CreateVDScript_Mode1(kAvs, kOut, s, Current(), kCodec),
                           "VirtualDub.video.SetTargetFrameRate"),
              "VirtualDub.video.SetTargetFrameRate" + std::string(tail));
  }
}

TEST(VDScript, BadFrameRateTextIsAConversionError) {
  // Only a point is accepted as the decimal sign, so "23,976" is refused like empty text and is
  // not read as 23.
  for (std::string_view fps : {"", "abc", "23,976"}) {
    ConversionSettings s = Settings();
    s.cbFPS = std::string(fps);
    EXPECT_THROW(CreateVDScript_Mode1(kAvs, kOut, s, Current(), kCodec), ConversionError) << fps;
  }
}

TEST(VDScript, RangeInMilliseconds) {
  struct Case {
    TimeOfDay start, end;
    std::string_view line;
  };
  // A time is hours, minutes and seconds: 23:59:59 is 86399 seconds, or 86399000 ms. Start and end
  // are converted independently, so an end smaller than the start is written as it stands.
  const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, "VirtualDub.video.SetRange(0,0);"},
                        {{0, 1, 30}, {0, 0, 10}, "VirtualDub.video.SetRange(90000,10000);"},
                        {{23, 59, 59}, {1, 0, 0}, "VirtualDub.video.SetRange(86399000,3600000);"}};
  for (const Case& c : cases) {
    ConversionSettings s = Settings();
    s.dtpStartOffset = c.start;
    s.dtpEndOffset = c.end;
    EXPECT_EQ(LineStarting(CreateVDScript_Mode1(kAvs, kOut, s, Current(), kCodec), "VirtualDub.video.SetRange"),
              c.line);
  }
}

TEST(VDScript, SizeTagGoesBeforeTheFileName) {
  struct Case {
    int videoSize;
    bool custom;
    std::string_view line;
  };
  // Only the indices 0 and 3 give a tag. The others, with -1 among them, leave the name bare, and
  // the custom flag makes no difference at index 3. The tag goes after the last separator, not at
  // the start of the path.
  const Case cases[] = {{0, false, "VirtualDub.SaveAVI(\"d:\\\\out\\\\[q8]clip.avi\");"},
                        {1, false, "VirtualDub.SaveAVI(\"d:\\\\out\\\\clip.avi\");"},
                        {2, false, "VirtualDub.SaveAVI(\"d:\\\\out\\\\clip.avi\");"},
                        {3, false, "VirtualDub.SaveAVI(\"d:\\\\out\\\\[q2]clip.avi\");"},
                        {3, true, "VirtualDub.SaveAVI(\"d:\\\\out\\\\[q2]clip.avi\");"},
                        {-1, false, "VirtualDub.SaveAVI(\"d:\\\\out\\\\clip.avi\");"}};
  for (const Case& c : cases) {
    ConversionSettings s = Settings();
    s.cbVideoSize = c.videoSize;
    s.cbCustomVideoSize = c.custom;
    EXPECT_EQ(LineStarting(CreateVDScript_Mode1(kAvs, kOut, s, Current(), kCodec), "VirtualDub.SaveAVI"), c.line)
        << c.videoSize;
  }
}

TEST(VDScript, EscapedPathsInOpenAndSave) {
  ConversionSettings s = Settings();
  s.cbVideoSize = 3;
  // One name holds both kinds of character: the accented letter stays as two raw bytes while the
  // Chinese one becomes three escapes. The tag is put before the name without disturbing either.
  const std::string script =
      CreateVDScript_Mode1("C:\\Jobs\\中\\me1.avs", "D:\\Out\\Caf\xC3\xA9 中.avi", s, Current(), kCodec);
  EXPECT_EQ(LineStarting(script, "VirtualDub.Open"), "VirtualDub.Open(\"c:\\\\jobs\\\\\\xe4\\xb8\\xad\\\\me1.avs\",\"\",0);");
  EXPECT_EQ(LineStarting(script, "VirtualDub.SaveAVI"),
            "VirtualDub.SaveAVI(\"d:\\\\out\\\\[q2]caf\xC3\xA9 \\xe4\\xb8\\xad.avi\");");
}

TEST(VDScript, MixAddsTheButterflyGraph) {
  for (int channels : {-1, 0, 1, 2, 3}) {
    ConversionSettings s = Settings();
    s.cbChannels = channels;
    const std::vector<std::string> lines = Lines(CreateVDScript_Mode1(kAvs, kOut, s, Current(), kCodec));
    // Cuts out what stands between audio.filters.Clear, the line at index 16, and the last eight
    // lines, which begin with subset.Clear. In the 25-line script without a mix that range is
    // empty; the five graph lines of channel choice 3 make it 30 lines.
    const std::vector<std::string> filters(lines.begin() + 17, lines.end() - 8);
    if (channels == 3) {
      EXPECT_EQ(lines[7], "VirtualDub.audio.EnableFilterGraph(1);");
      EXPECT_EQ(filters, (std::vector<std::string>{
                             "VirtualDub.audio.filters.Add(\"input\");", "VirtualDub.audio.filters.Add(\"butterfly\");",
                             "VirtualDub.audio.filters.Connect(0, 0, 1, 0);", "VirtualDub.audio.filters.Add(\"output\");",
                             "VirtualDub.audio.filters.Connect(1, 0, 2, 0);"}));
    } else {
      EXPECT_EQ(lines[7], "VirtualDub.audio.EnableFilterGraph(0);") << channels;
      EXPECT_TRUE(filters.empty()) << channels;
    }
  }
}

TEST(VDScript, EmptyProbeValuesAndMissingCodecLine) {
  TFileInfo cur;  // no audio compression line, no frames
  // The two codec lines go in together or not at all: if either is empty both are left out, and 25
  // lines become 23.
  for (const VcfCodecLines& codec : {VcfCodecLines{}, VcfCodecLines{kCodec.CompressionLine, ""},
                                     VcfCodecLines{"", kCodec.CompDataLine}}) {
    const std::vector<std::string> lines = Lines(CreateVDScript_Mode1(kAvs, kOut, Settings(), cur, codec));
    ASSERT_EQ(lines.size(), 23u);
    // A missing audio compression line, unlike the codec lines, leaves an empty line in its place,
    // so the lines up to SetRange keep their indices.
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[12], "VirtualDub.video.SetRange(90000,10000);");
    EXPECT_EQ(lines[13], "VirtualDub.video.filters.Clear();");
    EXPECT_EQ(lines[16], "VirtualDub.subset.AddRange(0,0);");
  }
}

TEST(VDScript, TwoPassDiffersInSourceModeAndCodecData) {
  const std::string single = CreateVDScript_Mode1(kAvs, kOut, Settings(), Current(), kCodec);
  struct Case {
    int pass;
    std::string_view source, mode, data;
  };
  // In base64 "AQ" begins with the byte 1 and "Ag" with the byte 2, so the first byte of the codec
  // data carries the number of the pass. The first pass also sets audio source and mode to 0, but
  // the SetSource(1) after SaveAVI is the same in both.
  const Case cases[] = {
      {1, "VirtualDub.audio.SetSource(0);", "VirtualDub.audio.SetMode(0);",
       "VirtualDub.video.SetCompData(2212,\"AQAAAAAAAAAAAAAA\");"},
      {2, "VirtualDub.audio.SetSource(1);", "VirtualDub.audio.SetMode(1);",
       "VirtualDub.video.SetCompData(2212,\"AgAAAAAAAAAAAAAA\");"},
  };
  for (const Case& c : cases) {
    // Starting from the single-pass lines also checks that nothing else differs between the two
    // kinds of script.
    std::vector<std::string> expected = Lines(single);
    expected[1] = c.source;
    expected[2] = c.mode;
    expected[14] = c.data;
    EXPECT_EQ(Lines(CreateVDScript_Mode1_2pass(kAvs, kOut, Settings(), Current(), kCodec, c.pass)), expected)
        << "pass " << c.pass;
  }
}

TEST(VDScript, TwoPassLeavesAShortCodecDataLineAlone) {
  // The line is 36 characters long and has a single character of data, so there is neither a
  // second data character nor a 37th character to replace.
  const VcfCodecLines codec = {kCodec.CompressionLine, "VirtualDub.video.SetCompData(1,\"A\");"};
  for (int pass : {1, 2}) {
    const std::vector<std::string> lines =
        Lines(CreateVDScript_Mode1_2pass(kAvs, kOut, Settings(), Current(), codec, pass));
    EXPECT_EQ(lines[14], codec.CompDataLine);
  }
}

TEST(VDScript, TwoPassMarksTheDatasSecondBase64CharacterWhateverTheCountsLength) {
  struct Case {
    std::string line, first, second;
  };
  // The tail shared by all the lines: sixteen base64 characters and the end of the call.
  const std::string data = "AAAAALQAAAABAAAA\");";
  // The text before the number is 29 characters and the comma and quote after it are 2, so only a
  // four-digit count puts the second data character at position 37. With 816 it is the 36th, with
  // 181600 the 39th. The lower-case line is not recognised as a SetCompData call, so its 37th
  // character is replaced, which is the third of the data.
  const Case cases[] = {
      {"VirtualDub.video.SetCompData(1,\"" + data, "VirtualDub.video.SetCompData(1,\"AQAAALQAAAABAAAA\");",
       "VirtualDub.video.SetCompData(1,\"AgAAALQAAAABAAAA\");"},
      {"VirtualDub.video.SetCompData(816,\"" + data, "VirtualDub.video.SetCompData(816,\"AQAAALQAAAABAAAA\");",
       "VirtualDub.video.SetCompData(816,\"AgAAALQAAAABAAAA\");"},
      {"VirtualDub.video.SetCompData(1816,\"" + data, "VirtualDub.video.SetCompData(1816,\"AQAAALQAAAABAAAA\");",
       "VirtualDub.video.SetCompData(1816,\"AgAAALQAAAABAAAA\");"},
      {"VirtualDub.video.SetCompData(18160,\"" + data, "VirtualDub.video.SetCompData(18160,\"AQAAALQAAAABAAAA\");",
       "VirtualDub.video.SetCompData(18160,\"AgAAALQAAAABAAAA\");"},
      {"VirtualDub.video.SetCompData(181600,\"" + data, "VirtualDub.video.SetCompData(181600,\"AQAAALQAAAABAAAA\");",
       "VirtualDub.video.SetCompData(181600,\"AgAAALQAAAABAAAA\");"},
      // Another form keeps the rule of the 37th character.
      {"virtualdub.video.setcompdata(816,\"" + data, "virtualdub.video.setcompdata(816,\"AAQAALQAAAABAAAA\");",
       "virtualdub.video.setcompdata(816,\"AAgAALQAAAABAAAA\");"},
  };
  for (const Case& c : cases) {
    const VcfCodecLines codec = {kCodec.CompressionLine, c.line};
    EXPECT_EQ(Lines(CreateVDScript_Mode1_2pass(kAvs, kOut, Settings(), Current(), codec, 1))[14], c.first) << c.line;
    EXPECT_EQ(Lines(CreateVDScript_Mode1_2pass(kAvs, kOut, Settings(), Current(), codec, 2))[14], c.second) << c.line;
  }
}

TEST(VDScript, PathWithDoubleQuoteIsRefused) {
  // Both paths are written between double quotes in the script, where a quote inside one would end
  // the argument early. The check covers the script path as well as the output path, and both
  // functions make it.
  EXPECT_THROW(CreateVDScript_Mode1("/jobs/a\"b.avs", kOut, Settings(), Current(), kCodec), ConversionError);
  EXPECT_THROW(CreateVDScript_Mode1_2pass(kAvs, "/out/\"x\".avi", Settings(), Current(), kCodec, 1), ConversionError);
}

}  // namespace
}  // namespace orvane
