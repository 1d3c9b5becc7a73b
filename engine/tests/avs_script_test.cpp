/*
 * Compares the script text that CreateAvsScript returns with the exact lines expected for given
 * settings and clip facts. Settings gives a plain starting point, Probe turns a size and frame
 * rate into file facts with a geometry plan, and SplitLines cuts the script up so that a test can
 * look at one section. The plan is computed from the settings, so a test has to set its resize
 * mode before it calls Probe or GetTFileInfo. Sections are picked by position: three opening
 * lines, the source, geometry, levels, caption, subtitle, turn, and two audio lines at the end.
 */
#include "engine/avs_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "engine/geometry.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/tests/clips.h"
#include "engine/text.h"
#include "platform/codepage.h"
#include "platform/tests/scratch_folder.h"

namespace orvane {
namespace {

// The preferred separator is a wchar_t on Windows, hence the cast to build a narrow string.
const std::string kSep(1, static_cast<char>(std::filesystem::path::preferred_separator));

// Ends in a separator, because the tests append file names directly and pass the result as the
// program folder, which CreateAvsScript is given with its separator as well.
std::string FolderOf(const testing::ScratchFolder& f) { return PathToUtf8(f.path()) + kSep; }

// The parent folder must exist already: an ofstream creates no folders, and a failed open would
// pass unnoticed here.
void Touch(const std::string& pathUtf8, const std::string& content = "x") {
  std::ofstream(PathFromUtf8(pathUtf8), std::ios::binary) << content;
}

// Binary mode keeps CR LF as it is. A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& pathUtf8) {
  std::ifstream in(PathFromUtf8(pathUtf8), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Lines without their CR LF; fails the test if any line lacks it.
std::vector<std::string> SplitLines(const std::string& text) {
  // For "A\r\nB\r\n" the loop takes "A" at 0 and "B" at 3 and leaves from at 6, the text's size. A
  // tail without CR LF leaves from short of the size; the check below then fails, but the lines
  // found so far are still returned.
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(text.substr(from, at - from));
  EXPECT_EQ(from, text.size()) << "text does not end in CR LF";
  return lines;
}

// Starts from resize mode 0, both channels, the first audio quality and no caption. Levels,
// turning and the AVI reader keep their defaults, and the tests that slice by position count on
// these adding no lines.
ConversionSettings Settings(int tw = 320, int th = 240) {
  ConversionSettings s;
  SetTargetSize(s, tw, th);
  s.cbResize = 0;
  s.cbChannels = 0;
  s.cbAudioQuality = 0;
  s.UseLogo = false;
  return s;
}

// Stands in for probing a real clip. Aspect is plain width over height, so pixels are square and
// no resize to a shown width is planned. ComputeGeometryPlan runs last, as it needs the size
// filled in; changing s afterwards does not change the plan.
TFileInfo Probe(int w, int h, double fps, const ConversionSettings& s) {
  TFileInfo info;
  info.Valid = true;
  info.Width = w;
  info.Height = h;
  info.Aspect = static_cast<double>(w) / h;
  info.Fps = fps;
  ComputeGeometryPlan(info, s);
  return info;
}

// A source path where no subtitle file exists.
const std::string kNoSubtitles = "Z:\\orvane-none\\clip.avi";

// Runs the options together to fix the order of the sections. 640x360 at 4:3 needs 480 lines, so
// 120 are added, 60 above and 60 below, before the resize to 320x240. Strength 3 becomes 1.3,
// quality 5 becomes 44100, and 29.97 is written with three decimals.
TEST(AvsScript, WholeScriptWithSubtitleCaptionLevelsAndTurn) {
  testing::ScratchFolder dir("avs-whole");
  const std::string app = FolderOf(dir) + "Conv" + kSep;
  std::filesystem::create_directory(PathFromUtf8(app));
  // The template and the user's style differ in content, so the check at the end would show if one
  // had been copied over the other.
  Touch(app + "Sample.srt.style", "STYLE");
  const std::string v = FolderOf(dir);
  Touch(v + "clip.srt");
  Touch(v + "clip.srt.style", "the user's own");

  ConversionSettings s = Settings();
  s.cbLevels = true;
  s.speLevels = 3;
  s.UseLogo = true;
  s.cbRotate = true;
  s.cbAudioQuality = 5;
  const std::string script = CreateAvsScript(v + "clip.avi", app, s, Probe(640, 360, 29.97, s));

  const std::string expected =
      "SetWorkingDir(\"" + app + "plugins\\\")\r\n"
      "LoadPlugin(\"ondrell.dll\")\r\n"
      "VideoFile = \"" + v + "clip.avi\"\r\n"
      "DirectShowSource(VideoFile, fps=29.970, convertfps=true)\r\n"
      "AddBorders(0,60,0,60,color=$000000)\r\n"
      "LanczosResize(320, 240)\r\n"
      "Levels(0, 1.3, 255, 0, 255, coring=false)\r\n"
      "Subtitle(\"Convert By Orvane 3.5.0\", size=12, last_frame=99, align=9)\r\n"
      "Glossen(\"" + v + "clip.srt\")\r\n"
      "TurnRight()\r\n"
      "ResampleAudio(44100) \r\n"
      "ConvertAudioTo16bit()\r\n";
  EXPECT_EQ(script, expected);
  EXPECT_EQ(Slurp(v + "clip.srt.style"), "the user's own");  // an existing style is never replaced
}

// Only text is compared, so neither path has to exist and the Windows paths work on other systems
// too. The non-ASCII folder and the space must come through without escaping or conversion; the
// code page matters only later, in AvsScriptFileBytes.
TEST(AvsScript, WindowsPathsAndChineseNamesAreWrittenUnchanged) {
  ConversionSettings s = Settings();
  const std::string src = "D:\\视频 文件\\My Clip.avi";
  const std::vector<std::string> lines = SplitLines(CreateAvsScript(src, "C:\\Conv\\", s, Probe(320, 240, 25, s)));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "SetWorkingDir(\"C:\\Conv\\plugins\\\")");
  EXPECT_EQ(lines[2], "VideoFile = \"D:\\视频 文件\\My Clip.avi\"");
}

// Channel values 0 and 3 keep the single source line, 1 takes the left channel and 2 the right.
// With the AVI reader the channel choice has no effect: value 1 gives the same line as 0.
TEST(AvsScript, SourceLinesByReaderAndChannels) {
  struct Case {
    bool avi;
    int channels;
    std::vector<std::string> lines;
  };
  const std::string avi = "AudioDub(AviSource(VideoFile, audio=false), DirectShowSource(VideoFile, video=false))";
  const std::string stereo = "DirectShowSource(VideoFile, fps=23.976, convertfps=true)";
  const std::vector<std::string> left = {
      "video = DirectShowSource(VideoFile, fps=23.976, audio=false, convertfps=true)",
      "audio = DirectShowSource(VideoFile, fps=23.976, video=false, convertfps=true)",
      "stereo = GetLeftChannel(audio)", "AudioDub(video, stereo)"};
  // The two sides differ only in the third line, the one that picks the channel.
  std::vector<std::string> right = left;
  right[2] = "stereo = GetRightChannel(audio)";
  const Case cases[] = {{false, 0, {stereo}}, {false, 3, {stereo}}, {false, 1, left},
                        {false, 2, right},    {true, 0, {avi}},     {true, 1, {avi}}};
  for (const Case& c : cases) {
    ConversionSettings s = Settings();
    s.cbUseAVISource = c.avi;
    s.cbChannels = c.channels;
    const std::vector<std::string> lines =
        SplitLines(CreateAvsScript(kNoSubtitles, "C:\\Conv\\", s, Probe(320, 240, 23.976, s)));
    // Same size as the target: the source lines run up to the resampling line.
    const std::vector<std::string> source(lines.begin() + 3, lines.end() - 2);
    EXPECT_EQ(source, c.lines) << "avi " << c.avi << ", channels " << c.channels;
  }
}

// Mode 0 fits the whole picture with borders, mode 1 adds half of them, and mode 2 only stretches.
// Mode 3 crops a little and borders the rest: 640x360 loses 32 on each side, and the 576 left need
// 432 lines, so 36 are added above and below. Mode 4 borders wide clips and crops tall ones; mode
// 5 does the reverse.
TEST(AvsScript, GeometryLinesPerMode) {
  struct Case {
    int w, h, tw, th, mode;
    std::vector<std::string> lines;
  };
  const std::string L = "LanczosResize(320, 240)";
  const std::string B00 = "AddBorders(0,0,0,0,color=$000000)";
  // Crops and borders are even throughout, as AviSynth needs for YV12 video. A crop of zero is
  // still written where the mode and shape call for one, as with 640x400 in mode 3, and so are
  // zero borders. A clip already at the target size gets no geometry lines at all.
  const Case cases[] = {
      {640, 360, 320, 240, 0, {"AddBorders(0,60,0,60,color=$000000)", L}},
      {640, 360, 320, 240, 1, {"AddBorders(0,30,0,30,color=$000000)", L}},
      {640, 360, 320, 240, 2, {L}},
      {640, 360, 320, 240, 3, {"Crop(32, 0, -32, 0)", "AddBorders(0,36,0,36,color=$000000)", L}},
      {640, 360, 320, 240, 4, {"AddBorders(0,60,0,60,color=$000000)", L}},
      {640, 360, 320, 240, 5, {"Crop(80, 0, -80, 0)", B00, L}},
      {720, 404, 320, 240, 3, {"Crop(38, 0, -38, 0)", "AddBorders(0,40,0,40,color=$000000)", L}},
      {720, 404, 320, 240, 5, {"Crop(92, 0, -92, 0)", B00, L}},
      // Odd borders: left/top one smaller, right/bottom one larger.
      {720, 576, 320, 240, 0, {"AddBorders(22,0,24,0,color=$000000)", L}},
      {720, 576, 320, 240, 1, {"AddBorders(10,0,12,0,color=$000000)", L}},
      {720, 576, 320, 240, 4, {"Crop(0, 18, 0, -18)", B00, L}},
      {720, 576, 320, 240, 5, {"AddBorders(22,0,24,0,color=$000000)", L}},
      {480, 272, 320, 240, 3, {"Crop(22, 0, -22, 0)", "AddBorders(0,26,0,28,color=$000000)", L}},
      {720, 480, 320, 240, 3, {"AddBorders(0,30,0,30,color=$000000)", L}},
      {720, 480, 320, 240, 5, {"Crop(40, 0, -40, 0)", B00, L}},
      {640, 400, 320, 240, 3, {"Crop(0, 0, -0, 0)", "AddBorders(0,40,0,40,color=$000000)", L}},
      {640, 400, 320, 240, 5, {"Crop(54, 0, -54, 0)", B00, L}},
      {480, 360, 320, 240, 0, {B00, L}},
      {480, 360, 320, 240, 4, {B00, L}},
      {480, 360, 320, 240, 5, {"Crop(0, 0, -0, 0)", B00, L}},
      {320, 240, 320, 240, 0, {}},
      {320, 240, 320, 240, 2, {}},
      {320, 240, 320, 240, 3, {}},
      {320, 240, 320, 240, 5, {}},
      {720, 480, 176, 128, 0, {"AddBorders(0,20,0,22,color=$000000)", "LanczosResize(176, 128)"}},
      {720, 480, 176, 128, 5, {"Crop(30, 0, -30, 0)", B00, "LanczosResize(176, 128)"}},
  };
  for (const Case& c : cases) {
    // The mode goes in before Probe, which bakes it into the plan.
    ConversionSettings s = Settings(c.tw, c.th);
    s.cbResize = c.mode;
    const std::vector<std::string> lines =
        SplitLines(CreateAvsScript(kNoSubtitles, "C:\\Conv\\", s, Probe(c.w, c.h, 25, s)));
    // Skips the three opening lines and the source line, and drops the two audio lines. This holds
    // only while the source takes a single line, so the channel setting must stay 0.
    const std::vector<std::string> geometry(lines.begin() + 4, lines.end() - 2);
    EXPECT_EQ(geometry, c.lines) << c.w << "x" << c.h << " into " << c.tw << "x" << c.th << ", mode " << c.mode;
  }
}

// Clips with wide or narrow pixels are first resized to their shown width; the plan's lines, counted
// in square pixels, follow. The square-pixel clip keeps the lines it always had.
TEST(AvsScript, ClipsWithWideOrNarrowPixelsAreMadeSquareFirst) {
  struct Case {
    const char* clip;
    int tw, th, mode;
    std::vector<std::string> lines;
  };
  // The rate as the script writes it, by clip. The lookup uses at(), so a new clip in the cases
  // needs an entry here or the test throws.
  const std::map<std::string, std::string> fps = {{"720x576-16x9.mpg", "25.000"}, {"720x480-4x3.mpg", "29.970"},
                                                  {"720x480-16x9.avi", "29.970"}, {"720x576-4x3.avi", "25.000"},
                                                  {"720x404.avi", "25.000"}};
  const std::string L = "LanczosResize(320, 240)";
  const std::string B00 = "AddBorders(0,0,0,0,color=$000000)";
  const std::string crop0 = "Crop(0, 0, -0, 0)";
  // Height times shown shape: 576 x 16/9 is 1024 and 480 x 4/3 is 640.
  const std::string to1024 = "LanczosResize(1024, 576)", to640 = "LanczosResize(640, 480)";
  // 480 x 16/9 is 853.3, which becomes the even 854; 576 x 4/3 is 768.
  const std::string to854 = "LanczosResize(854, 480)", to768 = "LanczosResize(768, 576)";
  // Borders are counted after the first resize: 1024x576 at 4:3 needs 768 lines, so mode 0 adds 96
  // above and below. In mode 3, cropping 52 on each side leaves 920, which needs 690 lines, and
  // the 114 lacking are split into 56 and 58. Mode 2 stretches straight to the target, so it has
  // no separate step for the pixel shape.
  const Case cases[] = {
      {"720x576-16x9.mpg", 320, 240, 0, {to1024, "AddBorders(0,96,0,96,color=$000000)", L}},
      {"720x576-16x9.mpg", 320, 240, 1, {to1024, "AddBorders(0,48,0,48,color=$000000)", L}},
      {"720x576-16x9.mpg", 320, 240, 2, {L}},
      {"720x576-16x9.mpg", 320, 240, 3, {to1024, "Crop(52, 0, -52, 0)", "AddBorders(0,56,0,58,color=$000000)", L}},
      {"720x576-16x9.mpg", 320, 240, 4, {to1024, "AddBorders(0,96,0,96,color=$000000)", L}},
      {"720x576-16x9.mpg", 320, 240, 5, {to1024, "Crop(128, 0, -128, 0)", B00, L}},
      // Shown as 640 x 480, the shape of the target.
      {"720x480-4x3.mpg", 320, 240, 0, {to640, B00, L}},
      {"720x480-4x3.mpg", 320, 240, 1, {to640, B00, L}},
      {"720x480-4x3.mpg", 320, 240, 2, {L}},
      {"720x480-4x3.mpg", 320, 240, 3, {to640, B00, L}},
      {"720x480-4x3.mpg", 320, 240, 4, {to640, B00, L}},
      {"720x480-4x3.mpg", 320, 240, 5, {to640, crop0, B00, L}},
      // Shown at the target size: the resize to the shown width is all it needs, in every mode.
      {"720x480-4x3.mpg", 640, 480, 0, {to640}},
      {"720x480-4x3.mpg", 640, 480, 2, {to640}},
      {"720x480-4x3.mpg", 640, 480, 5, {to640}},
      {"720x480-16x9.avi", 320, 240, 0, {to854, "AddBorders(0,80,0,80,color=$000000)", L}},
      {"720x480-16x9.avi", 320, 240, 1, {to854, "AddBorders(0,40,0,40,color=$000000)", L}},
      {"720x480-16x9.avi", 320, 240, 2, {L}},
      {"720x480-16x9.avi", 320, 240, 3, {to854, "Crop(44, 0, -44, 0)", "AddBorders(0,48,0,48,color=$000000)", L}},
      {"720x480-16x9.avi", 320, 240, 4, {to854, "AddBorders(0,80,0,80,color=$000000)", L}},
      {"720x480-16x9.avi", 320, 240, 5, {to854, "Crop(108, 0, -108, 0)", B00, L}},
      {"720x576-4x3.avi", 320, 240, 0, {to768, B00, L}},
      {"720x576-4x3.avi", 320, 240, 1, {to768, B00, L}},
      {"720x576-4x3.avi", 320, 240, 2, {L}},
      {"720x576-4x3.avi", 320, 240, 3, {to768, B00, L}},
      {"720x576-4x3.avi", 320, 240, 4, {to768, B00, L}},
      {"720x576-4x3.avi", 320, 240, 5, {to768, crop0, B00, L}},
      // Stored at the target size but shown wider: 768 x 576 fitted into 720 x 576.
      {"720x576-4x3.avi", 720, 576, 0, {to768, "AddBorders(0,18,0,20,color=$000000)", "LanczosResize(720, 576)"}},
      {"720x576-4x3.avi", 720, 576, 2, {"LanczosResize(720, 576)"}},
      {"720x404.avi", 320, 240, 0, {"AddBorders(0,68,0,68,color=$000000)", L}},
      {"720x404.avi", 320, 240, 1, {"AddBorders(0,34,0,34,color=$000000)", L}},
      {"720x404.avi", 320, 240, 2, {L}},
      {"720x404.avi", 320, 240, 3, {"Crop(38, 0, -38, 0)", "AddBorders(0,40,0,40,color=$000000)", L}},
      {"720x404.avi", 320, 240, 4, {"AddBorders(0,68,0,68,color=$000000)", L}},
      {"720x404.avi", 320, 240, 5, {"Crop(92, 0, -92, 0)", B00, L}},
  };
  for (const Case& c : cases) {
    ConversionSettings s = Settings(c.tw, c.th);
    s.cbResize = c.mode;
    const std::string clip = ClipPath(c.clip);
    // The whole script is compared here, not a slice. A subtitle file named like one of the clips
    // and put beside it would add a line and fail these cases.
    std::string expected = "SetWorkingDir(\"C:\\Conv\\plugins\\\")\r\n"
                           "LoadPlugin(\"ondrell.dll\")\r\n"
                           "VideoFile = \"" + clip + "\"\r\n"
                           "DirectShowSource(VideoFile, fps=" + fps.at(c.clip) + ", convertfps=true)\r\n";
    for (const std::string& line : c.lines) expected += line + "\r\n";
    expected += "ResampleAudio(48000) \r\nConvertAudioTo16bit()\r\n";
    // GetTFileInfo reads the real clip, so the pixel shape and frame rate come from the file and
    // not from the table. It is given s with the mode already set.
    EXPECT_EQ(CreateAvsScript(clip, "C:\\Conv\\", s, GetTFileInfo(clip, s, MakeEmptyFileInfo())), expected)
        << c.clip << " into " << c.tw << "x" << c.th << ", mode " << c.mode;
  }
}

// Facts that were never filled in must still give a complete script, not a division by zero or a
// thrown error. Mode 4 takes its cropping branch with zero sizes, which is why the minus sign
// stands at the bottom edge, as in Crop(0, 18, 0, -18).
TEST(AvsScript, UnrecognisedSourceWritesZerosAndEighteenFps) {
  ConversionSettings s = Settings();
  s.cbResize = 4;
  const std::vector<std::string> lines =
      SplitLines(CreateAvsScript(kNoSubtitles, "C:\\Conv\\", s, MakeEmptyFileInfo()));
  const std::vector<std::string> expected = {"DirectShowSource(VideoFile, fps=18.000, convertfps=true)",
                                             "Crop(0, 0, 0, -0)", "AddBorders(0,0,0,0,color=$000000)",
                                             "LanczosResize(320, 240)"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end() - 2), expected);
}

// Strength n is written as 1 + n/10. The step from 9 to 10 matters: it must carry to 2.0, not
// become 1.10. Strength has no effect while levels are off. The quality is an index into sample
// rates, with neighbours sharing one: 0 and 2 both give 48000.
TEST(AvsScript, BrightnessCaptionTurnAndResampling) {
  struct Case {
    bool levels;
    int strength;
    bool logo, rotate;
    int quality;
    std::vector<std::string> lines;  // after the source line, before the last line
  };
  const std::string caption = "Subtitle(\"Convert By Orvane 3.5.0\", size=12, last_frame=99, align=9)";
  const Case cases[] = {
      {true, 1, false, false, 0, {"Levels(0, 1.1, 255, 0, 255, coring=false)", "ResampleAudio(48000) "}},
      {true, 9, false, false, 2, {"Levels(0, 1.9, 255, 0, 255, coring=false)", "ResampleAudio(48000) "}},
      {true, 10, false, false, 3, {"Levels(0, 2.0, 255, 0, 255, coring=false)", "ResampleAudio(44100) "}},
      {false, 10, true, false, 8, {caption, "ResampleAudio(32000) "}},
      {false, 2, false, true, 9, {"TurnRight()", "ResampleAudio(24000) "}},
      {true, 2, true, true, 14,
       {"Levels(0, 1.2, 255, 0, 255, coring=false)", caption, "TurnRight()", "ResampleAudio(16000) "}},
  };
  for (const Case& c : cases) {
    ConversionSettings s = Settings();
    s.cbLevels = c.levels;
    s.speLevels = c.strength;
    s.UseLogo = c.logo;
    s.cbRotate = c.rotate;
    s.cbAudioQuality = c.quality;
    const std::vector<std::string> lines =
        SplitLines(CreateAvsScript(kNoSubtitles, "C:\\Conv\\", s, Probe(320, 240, 25, s)));
    // Unlike in the geometry test, only the last line is dropped, so the resampling line with its
    // trailing space is part of the comparison.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end() - 1), c.lines) << "quality " << c.quality;
    EXPECT_EQ(lines.back(), "ConvertAudioTo16bit()");
  }
}

// A later extension in the search replaces an earlier hit, so .srt beats .ass, and .smi beats
// .psb. An .idx beats them all but counts only with its .sub; alone it gives no line, and next to
// an .ass it leaves that one chosen. The style is copied only if the .srt is the final choice, so
// .srt with .sub and .idx gets none.
TEST(AvsScript, SubtitleSearchLastHitWinsAndIdxNeedsItsSub) {
  struct Case {
    std::vector<std::string> present;
    std::string line;  // empty: no subtitle line
    bool styleCopied;
  };
  // The @ marks where the clip's path without its extension goes, which is known only once the
  // case has its folder.
  const Case cases[] = {
      {{}, "", false},
      {{".ass", ".srt"}, "Glossen(\"@.srt\")", true},
      {{".ass", ".ssa", ".psb", ".smi"}, "Glossen(\"@.smi\")", false},
      {{".ssa", ".psb"}, "Glossen(\"@.psb\")", false},
      {{".sub"}, "Glossen(\"@.sub\")", false},
      {{".sub", ".idx"}, "Caprel(\"@.idx\")", false},
      {{".srt", ".sub", ".idx"}, "Caprel(\"@.idx\")", false},
      {{".idx"}, "", false},
      {{".idx", ".ass"}, "Glossen(\"@.ass\")", false},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that subtitles and copied styles of one case are not found by
    // the next.
    testing::ScratchFolder dir("avs-subtitles");
    const std::string folder = FolderOf(dir);
    // The same folder serves as program folder and clip folder here. The template has another base
    // name than the clip, so it is not taken for the clip's own style.
    Touch(folder + "Sample.srt.style", "STYLE");
    const std::string base = folder + "movie";
    for (const std::string& ext : c.present) Touch(base + ext);

    ConversionSettings s = Settings();
    s.UseLogo = true;
    const std::vector<std::string> lines =
        SplitLines(CreateAvsScript(base + ".avi", folder, s, Probe(320, 240, 25, s)));
    std::string trace;
    for (const std::string& ext : c.present) trace += ext + " ";
    SCOPED_TRACE(trace);

    // Caption, then the subtitle line if any, then resampling.
    const std::string caption = "Subtitle(\"Convert By Orvane 3.5.0\", size=12, last_frame=99, align=9)";
    // The caption is switched on to show that the subtitle line comes after it.
    std::vector<std::string> expected = {caption};
    if (!c.line.empty()) {
      std::string line = c.line;
      expected.push_back(line.replace(line.find('@'), 1, base));
    }
    expected.push_back("ResampleAudio(48000) ");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end() - 1), expected);
    EXPECT_EQ(std::filesystem::exists(PathFromUtf8(base + ".srt.style")), c.styleCopied);
  }
}

// The folder has a dot and the clip has none. Cutting at the last dot of the whole path would
// leave a base ending in "v" and miss movie.srt.
TEST(AvsScript, ExtensionIsTakenFromTheFileNameOnly) {
  testing::ScratchFolder dir("avs-names");
  const std::string folder = FolderOf(dir) + "v.1" + kSep;
  std::filesystem::create_directory(PathFromUtf8(folder));
  Touch(folder + "movie.srt");  // template missing: the copy fails quietly

  ConversionSettings s = Settings();
  const std::vector<std::string> lines =
      SplitLines(CreateAvsScript(folder + "movie", FolderOf(dir), s, Probe(320, 240, 25, s)));
  // Index 4 comes right after the source line, since the clip has the target size and the caption
  // is off.
  EXPECT_EQ(lines[4], "Glossen(\"" + folder + "movie.srt\")");
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(folder + "movie.srt.style")));
}

// Paths are written between double quotes in the script, so a quote inside one would end the
// string early and turn the rest into script code. The clip path, the program folder and the
// one-line form are each refused with a ConversionError.
TEST(AvsScript, PathWithDoubleQuoteIsRefused) {
  ConversionSettings s = Settings();
  const TFileInfo info = Probe(320, 240, 25, s);
  EXPECT_THROW(CreateAvsScript("/v/say \"hi\".avi", "/app/", s, info), ConversionError);
  EXPECT_THROW(CreateAvsScript("/v/clip.avi", "/a\"pp/", s, info), ConversionError);
  EXPECT_THROW(DirectSourceLine("/v/say \"hi\".avi", 25), ConversionError);
}

// The extra CR LF is checked on plain ASCII first, which works under any of these code pages. The
// conversion can be checked only for the code page the machine uses.
TEST(AvsScript, FileFormAddsAnEmptyLineInTheAnsiCodePage) {
  EXPECT_EQ(AvsScriptFileBytes("A\r\nB\r\n"), "A\r\nB\r\n\r\n");
  struct Form {
    int codePage;
    std::string_view utf8, ansi;
  };
  const Form forms[] = {{936, "\xE4\xB8\xAD", "\xD6\xD0"}, {1252, "\xC3\xA9", "\xE9"}};  // U+4E2D, U+00E9
  for (const Form& f : forms) {
    // At most one form matches; it is checked and the test returns, so the skip is reached only
    // when none did.
    if (f.codePage != platform::AnsiCodePage()) continue;
    EXPECT_EQ(AvsScriptFileBytes("VideoFile = \"D:\\" + std::string(f.utf8) + ".avi\"\r\n"),
              "VideoFile = \"D:\\" + std::string(f.ansi) + ".avi\"\r\n\r\n");
    return;
  }
  GTEST_SKIP() << "no sample for code page " << platform::AnsiCodePage();
}

// The path stands in the call itself, without a VideoFile variable, and the rate is written as 30,
// not as 30.000 as in the full script.
TEST(DirectSource, OneLineNamingTheFile) {
  EXPECT_EQ(DirectSourceLine("D:\\my videos\\clip.avi", 30),
            "DirectShowSource(\"D:\\my videos\\clip.avi\", fps=30, convertfps=true)\r\n");
}

}  // namespace
}  // namespace orvane
