/*
 * Checks GetTFileInfo, which turns MediaInfo's answers about a file into a record: stream figures,
 * the rate and frame count to work with, the audio compression line and the crop and pad plan. The
 * first part runs the real library on clips made by the build; the second feeds scripted answers
 * through the same function by way of ProbeScripted. Settings fixes the 320 x 240 target for which
 * the expected plans hold. A file without a usable picture gives a record marked not valid, while
 * an answer that cannot be converted throws.
 */
#include "engine/probe.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/presets.h"
#include "engine/tests/clips.h"
#include "engine/tests/scripted_mediainfo.h"
#include "engine/text.h"

namespace orvane {
namespace {

// The default rate of 18 differs from that of the clips and the scripted streams, so a probe that
// falls back on cbFPS by mistake shows up in Fps.
ConversionSettings Settings(int quality = 5, int channels = 0, std::string fps = "18.000") {
  ConversionSettings s;
  s.cbAudioQuality = quality;
  s.cbChannels = channels;
  s.cbFPS = std::move(fps);
  SetTargetSize(s, 320, 240);
  return s;
}

using Plan = std::array<std::int32_t, 13>;  // plan fields in declaration order
// The order here gives the bare numbers in the tables below their meaning; changing it means
// reordering every expected plan.
Plan PlanOf(const TFileInfo& i) {
  return {i.WideCropX, i.WidthCropY, i.HeightCropX, i.PadY,     i.PadX,       i.HalfPadY,  i.HalfPadX,
          i.WidePadY,  i.WidePadX,   i.WidthPadY,   i.WidthPadX, i.HeightPadY, i.HeightPadX};
}

void ExpectNotValid(const TFileInfo& info) {
  EXPECT_FALSE(info.Valid);
  EXPECT_EQ(info.FileSize, "");
  EXPECT_EQ(info.Format, "");
  EXPECT_EQ(info.Width, 0);
  EXPECT_EQ(info.Height, 0);
  EXPECT_EQ(info.Channels, 0);
  EXPECT_EQ(info.AudioCompression, "");
  // This 18 is the empty record's own rate. It cannot come from the settings, since callers pass
  // an empty cbFPS along with it.
  EXPECT_EQ(info.Fps, 18.0);
  EXPECT_EQ(info.Aspect, -1.0);
  EXPECT_EQ(info.Frames, 0);
}

// ---- real MediaInfo on the clips the build makes ----

struct ClipCase {
  const char* Clip;
  const char* Format;
  const char* PlayTime;
  std::int32_t Width, Height;
  // FrameRate is the rate as reported, Fps the one the program goes on with; they part when a rate
  // is snapped or missing.
  double FrameRate, Fps;
  // FrameCount and VideoPlayTime are what the video stream reports, the latter in milliseconds.
  // Frames is the count worked out from them, and Channels is already limited to two.
  std::int32_t FrameCount, VideoPlayTime, Frames, Channels;
  const char* AudioCompression;  // stereo, "44100 Hz, 128 kbps Lame"
  double Aspect;
  Plan PlanFields;  // for a 320 x 240 target
};

// For 640 x 360 against 4:3, the height would allow 480 columns, so 160 are too many and
// HeightCropX is 80; the width would need 480 lines, so PadY is 60. The silent clip is narrower
// than 4:3: its 720 columns would go with 540 lines, which makes WidthCropY 18. In the six-channel
// clip 1001 ms at 23.976 would be cut to 23 frames, so the 24 shows that the reported count is
// used.
const ClipCase kClipCases[] = {
    {"640x360.avi", "AVI", "2000", 640, 360, 25.0, 25.0, 50, 2000, 50, 2,
     "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");", 640.0 / 360.0,
     {32, 0, 80, 60, 0, 30, 0, 36, 0, 60, 0, 0, 0}},
    {"片段 ü.avi", "AVI", "2000", 640, 360, 25.0, 25.0, 50, 2000, 50, 2,
     "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");", 640.0 / 360.0,
     {32, 0, 80, 60, 0, 30, 0, 36, 0, 60, 0, 0, 0}},
    {"720x576-silent.avi", "AVI", "1001", 720, 576, 29.97, 29.97, 30, 1001, 30, 0,
     "VirtualDub.audio.SetCompression(85,44100,0,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");", 1.25,
     {0, 18, 0, 0, 23, 0, 11, 0, 0, 0, 0, 0, 23}},
    {"320x240.mkv", "Matroska", "3003", 320, 240, 29.97, 29.97, 90, 3003, 90, 0,
     "VirtualDub.audio.SetCompression(85,44100,0,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");", 320.0 / 240.0,
     {}},
    {"320x240-6ch.avi", "AVI", "1024", 320, 240, 23.976, 23.976, 24, 1001, 24, 2,
     "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");", 320.0 / 240.0,
     {}},
};

TEST(ProbeClips, ReadsStreamsFrameCountsAudioLineAndPlan) {
  for (const ClipCase& c : kClipCases) {
    SCOPED_TRACE(c.Clip);
    const std::string path = ClipPath(c.Clip);
    // The probe starts from an empty record, so a field it fails to set keeps its empty value and
    // is caught below.
    TFileInfo info = GetTFileInfo(path, Settings(), MakeEmptyFileInfo());
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.FileSize, std::to_string(std::filesystem::file_size(PathFromUtf8(path))));
    EXPECT_EQ(info.Format, c.Format);
    EXPECT_EQ(info.PlayTime, c.PlayTime);
    // The bit rate depends on the encoder that made the clip, so only its presence is checked.
    EXPECT_GT(info.VideoBitRate, 0.0);
    EXPECT_EQ(info.Width, c.Width);
    EXPECT_EQ(info.Height, c.Height);
    EXPECT_EQ(info.FrameRate, c.FrameRate);
    EXPECT_EQ(info.Fps, c.Fps);
    EXPECT_EQ(info.FrameCount, c.FrameCount);
    EXPECT_EQ(info.VideoPlayTime, c.VideoPlayTime);
    EXPECT_EQ(info.Frames, c.Frames);
    EXPECT_EQ(info.Channels, c.Channels);
    EXPECT_EQ(info.AudioCompression, c.AudioCompression);
    EXPECT_EQ(info.Aspect, c.Aspect);
    EXPECT_EQ(PlanOf(info), c.PlanFields);
  }
}

// Wide and narrow pixels: the plan is that of the picture as shown, 80-bit rules as for any source.
TEST(ProbeClips, PixelShapeGivesTheShownWidthAndItsPlan) {
  struct Case {
    const char* Clip;
    const char* Format;
    std::int32_t Width, Height;
    // Width of one stored pixel relative to its height; 1.0 means square.
    double PixelAspect;
    std::int32_t DisplayWidth;
    double Fps;
    std::int32_t Frames;
    Plan PlanFields;  // for a 320 x 240 target
  };
  // The shown width is the stored one times the pixel shape, made even: 720 x 1.067 is 768.24 and
  // gives 768, exactly 4:3 with 576 lines, so nothing is cropped or padded. For 720 x 404, 538
  // columns fit the height, 182 are left over, and half of that, 91, is raised to the even 92. The
  // last clip has the stored size of the first but square pixels, and so gets borders at the
  // sides.
  const Case cases[] = {
      // 1023.84 shown columns make 1024; T(576 x TA) is 767, so HeightCropX is E(T(257 / 2)) = 128.
      {"720x576-16x9.mpg", "MPEG-PS", 720, 576, 1.422, 1024, 25.0, 5, {52, 0, 128, 96, 0, 48, 0, 57, 0, 96, 0, 0, 0}},
      // 640.08 makes 640: the shape of the target, all 0.
      {"720x480-4x3.mpg", "MPEG-PS", 720, 480, 0.889, 640, 29.97, 6, {}},
      // 853.2 makes 854.
      {"720x480-16x9.avi", "AVI", 720, 480, 1.185, 854, 29.97, 6, {44, 0, 108, 80, 0, 40, 0, 48, 0, 80, 0, 0, 0}},
      {"720x576-4x3.avi", "AVI", 720, 576, 1.067, 768, 25.0, 5, {}},
      {"720x404.avi", "AVI", 720, 404, 1.0, 720, 25.0, 5, {38, 0, 92, 68, 0, 34, 0, 40, 0, 68, 0, 0, 0}},
      {"720x576-silent.avi", "AVI", 720, 576, 1.0, 720, 29.97, 30, {0, 18, 0, 0, 23, 0, 11, 0, 0, 0, 0, 0, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Clip);
    TFileInfo info = GetTFileInfo(ClipPath(c.Clip), Settings(), MakeEmptyFileInfo());
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.Format, c.Format);
    EXPECT_EQ(info.Width, c.Width);
    EXPECT_EQ(info.Height, c.Height);
    EXPECT_EQ(info.PixelAspect, c.PixelAspect);
    EXPECT_EQ(DisplayWidth(info), c.DisplayWidth);
    // The aspect follows the shown width and not the stored one; both sides do the same division,
    // so they can be compared exactly.
    EXPECT_EQ(info.Aspect, static_cast<double>(c.DisplayWidth) / c.Height);
    EXPECT_EQ(info.Fps, c.Fps);
    EXPECT_EQ(info.Frames, c.Frames);
    EXPECT_EQ(PlanOf(info), c.PlanFields);
  }
}

TEST(ProbeClips, FilesThatAreNoVideoSourceComeBackNotValid) {
  for (const char* clip : {"tone.mp3", "notes.txt", "missing.avi"}) {
    // The empty cbFPS would throw if it were converted, so the probe has to give up on these files
    // before it reads the setting.
    SCOPED_TRACE(clip);
    // Even a cbFPS that is no number does not matter for them.
    ExpectNotValid(GetTFileInfo(ClipPath(clip), Settings(5, 0, ""), MakeEmptyFileInfo()));
  }
}

TEST(ProbeClips, TwoVideoAndTwoAudioStreamsAreProbedOnTheFirstOfEach) {
  TFileInfo info = GetTFileInfo(ClipPath("two-videos.avi"), Settings(), MakeEmptyFileInfo());
  EXPECT_EQ(info.Width, 640);
  EXPECT_EQ(info.Height, 360);
  EXPECT_EQ(info.FrameRate, 25.0);
  EXPECT_EQ(info.Frames, 25);
  // The first audio stream is mono.
  EXPECT_EQ(info.Channels, 1);
}

// The probe's single inform call must give exactly what one query per field gives.
TEST(ProbeClips, CombinedQueryAnswersAsOneQueryPerField) {
  struct Field {
    const char* Template;
    std::string ProbeAnswers::*Answer;
  };
  // Pairs a template for a single field with the member that the combined call fills; a field
  // added to ProbeAnswers needs a line here to be compared.
  const Field fields[] = {
      {"General;%FileSize%", &ProbeAnswers::FileSize},   {"General;%Format%", &ProbeAnswers::Format},
      {"General;%PlayTime%", &ProbeAnswers::PlayTime},   {"Video;%BitRate%", &ProbeAnswers::VideoBitRate},
      {"Video;%Width%", &ProbeAnswers::Width},           {"Video;%Height%", &ProbeAnswers::Height},
      {"Video;%PixelAspectRatio%", &ProbeAnswers::PixelAspect},
      {"Video;%FrameRate%", &ProbeAnswers::FrameRate},   {"Video;%PlayTime%", &ProbeAnswers::VideoPlayTime},
      {"Video;%FrameCount%", &ProbeAnswers::FrameCount}, {"Audio;%Channel(s)%", &ProbeAnswers::Channels},
  };
  for (const char* clip : {"640x360.avi", "720x576-silent.avi", "320x240-6ch.avi", "720x576-16x9.mpg",
                           "tone.mp3", "notes.txt", "missing.avi"}) {
    SCOPED_TRACE(clip);
    // A clip that was not built would give empty answers both ways and the comparison would pass
    // on nothing, so the files meant to exist are checked first.
    if (std::string_view(clip) != "missing.avi") {
      ASSERT_TRUE(FileExists(ClipPath(clip)));
    }
    auto session = RealMediaInfo().Open(ClipPath(clip));
    // Both ways of asking use the same session, so the single queries also show that the combined
    // template does not stay in force.
    const ProbeAnswers answers = ReadProbeAnswers(*session);
    for (const Field& f : fields) EXPECT_EQ(answers.*f.Answer, session->Inform(f.Template)) << f.Template;
  }
}

TEST(FullInformationText, IsTheCompleteReportOrEmptyForAMissingFile) {
  // A probe first leaves its own template set; the report must not depend on that.
  GetTFileInfo(ClipPath("640x360.avi"), Settings(), MakeEmptyFileInfo());
  for (const char* clip : {"640x360.avi", "片段 ü.avi"}) {
    SCOPED_TRACE(clip);
    const std::string text = FullInformationText(ClipPath(clip));
    EXPECT_NE(text.find("AVI"), std::string::npos);
    EXPECT_NE(text.find("640"), std::string::npos);
    EXPECT_NE(text.find("Audio"), std::string::npos);
  }
  // A missing file is no error for the report; the caller gets an empty text.
  EXPECT_EQ(FullInformationText(ClipPath("missing.avi")), "");
}

// ---- scripted answers that no real file gives ----

// Fields given win over the defaults.
ScriptedStream General(std::map<std::string, std::string> fields = {}) {
  // map::merge moves over only the keys not yet there, so a Format or FileSize passed by the test
  // stays as it is.
  fields.merge(std::map<std::string, std::string>{{"FileSize", "1000"}, {"Format", "AVI"}});
  return {"General", std::move(fields)};
}
// Fills in a usable size, so a test about something else does not end in the record for files
// without a picture. A test that wants a size missing has to build its stream by hand.
ScriptedStream Video(std::map<std::string, std::string> fields) {
  fields.merge(std::map<std::string, std::string>{{"Width", "640"}, {"Height", "480"}});
  return {"Video", std::move(fields)};
}
ScriptedStream Audio(std::string channels) { return {"Audio", {{"Channel(s)", std::move(channels)}}}; }

// The name stands for no file on disk; it only links the answers to the probe, and turns up in the
// error messages that a test below looks for.
TFileInfo ProbeScripted(ScriptedFile file, const ConversionSettings& settings = Settings()) {
  ScriptedMediaInfo mi;
  mi.Add("f.avi", std::move(file));
  return GetTFileInfo(mi, "f.avi", settings, MakeEmptyFileInfo());
}

TEST(ProbeScripted, FrameRateSnappingAndFrameCountFallbacks) {
  struct Case {
    const char* Name;
    std::map<std::string, std::string> Video;
    const char* GeneralPlayTime;
    const char* CbFps;
    double FrameRate, Fps;
    std::int32_t FrameCount, VideoPlayTime, Frames;
  };
  // A rate of 23 or 29 becomes 23.976 or 29.97, and the frames are then counted anew from the
  // video play time: 10 seconds give 239.76, cut to 239, in place of the reported 250. Without
  // that play time the reported count stays. With neither a count nor a video play time the
  // general one serves: 60000 ms at 18 make 1080 frames. For 3003 ms at 29.97 the product is just
  // under 90 and is cut to 89. A figure that was not reported is stored as -1.
  const Case cases[] = {
      {"23 snaps, frames from the video play time", {{"FrameRate", "23"}, {"PlayTime", "10000"}, {"FrameCount", "250"}},
       "", "18.000", 23.0, 23.976, 250, 10000, 239},
      {"29 snaps, frames from the video play time", {{"FrameRate", "29"}, {"PlayTime", "10000"}, {"FrameCount", "300"}},
       "", "18.000", 29.0, 29.97, 300, 10000, 299},
      {"29 without frame count: video play time wins over general", {{"FrameRate", "29"}, {"PlayTime", "10000"}},
       "20000", "18.000", 29.0, 29.97, -1, 10000, 299},
      {"23 without video play time keeps the frame count", {{"FrameRate", "23"}, {"FrameCount", "250"}}, "",
       "18.000", 23.0, 23.976, 250, -1, 250},
      {"23.976 does not snap", {{"FrameRate", "23.976"}, {"PlayTime", "10000"}, {"FrameCount", "240"}}, "",
       "18.000", 23.976, 23.976, 240, 10000, 240},
      {"no rate: cbFPS and the general play time", {}, "60000", "18.000", -1.0, 18.0, -1, -1, 1080},
      {"video play time with decimals, as Matroska gives it", {{"FrameRate", "29"}, {"PlayTime", "3003.000000"}},
       "3003", "18.000", 29.0, 29.97, -1, 3003, 89},
      {"no rate, no play time", {}, "", "18.000", -1.0, 18.0, -1, -1, 0},
      {"a frame rate makes a bad cbFPS harmless", {{"FrameRate", "25.000"}, {"FrameCount", "100"}}, "", "x", 25.0,
       25.0, 100, -1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::map<std::string, std::string> general;
    // An empty text in the table means that the field is left out of the stream.
    if (*c.GeneralPlayTime) general["PlayTime"] = c.GeneralPlayTime;
    TFileInfo info = ProbeScripted({General(general), Video(c.Video)}, Settings(5, 0, c.CbFps));
    EXPECT_TRUE(info.Valid);
    EXPECT_EQ(info.FrameRate, c.FrameRate);
    EXPECT_EQ(info.Fps, c.Fps);
    EXPECT_EQ(info.FrameCount, c.FrameCount);
    EXPECT_EQ(info.VideoPlayTime, c.VideoPlayTime);
    EXPECT_EQ(info.Frames, c.Frames);
  }
}

TEST(ProbeScripted, AnswersThatDoNotConvertFailNamingTheFile) {
  struct Case {
    const char* Name;
    ScriptedFile File;
    const char* CbFps;
    bool NamesFile;  // the text came from the file, not from the settings
  };
  // 5000000000 is above 2147483647, the largest value a 32-bit count holds, and must fail rather
  // than wrap. The last two cases have no frame rate, which forces the probe to read cbFPS.
  const Case cases[] = {
      {"a frame count too large", {General(), Video({{"FrameRate", "25.000"}, {"FrameCount", "5000000000"}})},
       "18.000", true},
      {"a frame rate that is no number", {General(), Video({{"FrameRate", "25.000 fps"}})}, "18.000", true},
      {"a bit rate that is no number", {General(), Video({{"BitRate", "n/a"}})}, "18.000", true},
      {"no frame rate and an empty cbFPS", {General(), Video({})}, "", false},
      {"no frame rate and a comma in cbFPS", {General(), Video({})}, "25,000", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      ProbeScripted(c.File, Settings(5, 0, c.CbFps));
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
      // Comparing the two truth values tests both directions: a bad answer has to name the file,
      // and a bad setting must not put the blame on it.
      EXPECT_EQ(std::string(e.what()).find("f.avi") != std::string::npos, c.NamesFile) << e.what();
    }
  }
}

TEST(ProbeScripted, SeveralStreamsAreProbedOnTheFirstVideoAndTheFirstAudioStream) {
  // The second streams differ in each figure checked, so a mix of first and second would be
  // noticed.
  TFileInfo info = ProbeScripted({General(), Video({{"Width", "640"}, {"Height", "480"}, {"FrameRate", "25.000"}}),
                                  Video({{"Width", "320"}, {"Height", "240"}, {"FrameRate", "30.000"}}), Audio("6"),
                                  Audio("1")});
  EXPECT_EQ(info.Width, 640);
  EXPECT_EQ(info.Height, 480);
  EXPECT_EQ(info.FrameRate, 25.0);
  EXPECT_EQ(info.Channels, 2);  // six, taken down to stereo
}

TEST(ProbeScripted, UnrecognisedOrWithoutPictureGivesTheEmptyRecord) {
  // One thing is missing from each file. The last two spell out their video stream because the
  // Video helper would fill in the missing side.
  const ScriptedFile files[] = {
      {{"General", {{"FileSize", "1234"}}}, Video({})},                             // no format
      {General({{"Format", "MPEG Audio"}}), Audio("2")},                              // sound only
      {General(), {"Video", {{"Width", "640"}}}},                                     // no height
      {General(), {"Video", {{"Height", "480"}}}},                                    // no width
  };
  // The empty cbFPS again shows that the record is given back before the setting is converted.
  for (const ScriptedFile& f : files) ExpectNotValid(ProbeScripted(f, Settings(5, 0, "")));
}

TEST(ProbeScripted, PixelsCountAsSquareWithinOneHundredthOrWithoutANumber) {
  struct Case {
    const char* Answer;
    double PixelAspect;
    std::int32_t DisplayWidth;
  };
  // The limits belong to the square range: 1.010 and 0.990 leave 720 columns as they are, though
  // PixelAspect keeps the reported figure. Just outside, 720 x 1.011 is 727.92 and gives 728, and
  // 720 x 0.989 is 712.08 and gives 712. An answer that is no number counts as 1.0 here, whereas a
  // bad bit rate fails the probe.
  const Case cases[] = {
      {"", 1.0, 720},       {"1.000", 1.0, 720},   {"n/a", 1.0, 720},     {"1.010", 1.01, 720},
      {"0.990", 0.99, 720}, {"1.011", 1.011, 728}, {"0.989", 0.989, 712}, {"1.422", 1.422, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Answer);
    std::map<std::string, std::string> video = {{"Width", "720"}, {"Height", "576"}, {"FrameRate", "25.000"}};
    if (*c.Answer) video["PixelAspectRatio"] = c.Answer;
    TFileInfo info = ProbeScripted({General(), Video(video)});
    EXPECT_EQ(info.PixelAspect, c.PixelAspect);
    EXPECT_EQ(DisplayWidth(info), c.DisplayWidth);
    EXPECT_EQ(info.Aspect, c.DisplayWidth / 576.0);
  }
}

TEST(ProbeScripted, ChannelsAndAudioCompressionLine) {
  struct Case {
    const char* SourceChannels;
    int CbChannels, CbAudioQuality;
    std::int32_t Channels;
    const char* Line;
  };
  // The third argument of the line is the channel count to encode. Mode 0 takes the source's own,
  // limited to two, and modes 1 and 2 write one channel while the record still says 2. A source
  // without sound keeps a line with 0 channels. If either setting is -1, nothing being chosen, the
  // line stays empty.
  const Case cases[] = {
      {"6", 0, 5, 2, "VirtualDub.audio.SetCompression(85,44100,2,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");"},
      {"1", 0, 5, 1, "VirtualDub.audio.SetCompression(85,44100,1,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");"},
      {"", 0, 5, 0, "VirtualDub.audio.SetCompression(85,44100,0,0,16000,1,12,\"AQAEAAAAoQEBAAAA\");"},
      {"2", 1, 9, 2, "VirtualDub.audio.SetCompression(85,24000,1,0,7000,1,12,\"AQACAAAAqAABAHEF\");"},
      {"2", 2, 4, 2, "VirtualDub.audio.SetCompression(85,44100,1,0,24000,1,12,\"AQAEAAAAcgIBAAAA\");"},
      {"6", 3, 0, 2, "VirtualDub.audio.SetCompression(85,48000,2,0,32000,1,12,\"AQAEAAAAAAMBAAAA\");"},
      {"2", -1, 5, 2, ""},
      {"2", 0, -1, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SourceChannels << " channels, mode " << c.CbChannels << ", quality "
                                    << c.CbAudioQuality);
    ScriptedFile file = {General(), Video({{"FrameRate", "25.000"}})};
    // A source without sound is one with no audio stream at all, not one whose channel answer is
    // empty.
    if (*c.SourceChannels) file.push_back(Audio(c.SourceChannels));
    TFileInfo info = ProbeScripted(file, Settings(c.CbAudioQuality, c.CbChannels));
    EXPECT_EQ(info.Channels, c.Channels);
    EXPECT_EQ(info.AudioCompression, c.Line);
  }
}

}  // namespace
}  // namespace orvane
