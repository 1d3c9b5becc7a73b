#include "engine/probe.h"

#include <array>
#include <cstdint>
#include <functional>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/geometry.h"
#include "engine/numbers.h"
#include "engine/presets.h"

namespace orvane {
namespace {

struct Query {
  char Kind;  // 'G'eneral, 'V'ideo, 'A'udio
  std::string_view Field;
  std::string ProbeAnswers::*Answer;
};

const std::array<Query, 11> kQueries = {{
    {'G', "FileSize", &ProbeAnswers::FileSize},
    {'G', "Format", &ProbeAnswers::Format},
    {'G', "PlayTime", &ProbeAnswers::PlayTime},
    {'V', "BitRate", &ProbeAnswers::VideoBitRate},
    {'V', "Width", &ProbeAnswers::Width},
    {'V', "Height", &ProbeAnswers::Height},
    {'V', "PixelAspectRatio", &ProbeAnswers::PixelAspect},
    {'V', "FrameRate", &ProbeAnswers::FrameRate},
    {'V', "PlayTime", &ProbeAnswers::VideoPlayTime},
    {'V', "FrameCount", &ProbeAnswers::FrameCount},
    {'A', "Channel(s)", &ProbeAnswers::Channels},
}};

struct StreamKind {
  char Tag;
  std::string_view Name;
};
const std::array<StreamKind, 3> kKinds = {{{'G', "General"}, {'V', "Video"}, {'A', "Audio"}}};

// MediaInfo repeats a kind's line once per stream. Each repetition becomes one record: start mark,
// kind tag, fields each after a separator, end mark. These control characters occur in no number
// or format name, and anything the library might put between records is skipped.
constexpr char kRecordStart = '\x02';
constexpr char kRecordEnd = '\x03';
constexpr char kFieldMark = '\x1f';

std::string CombinedTemplate() {
  std::string t;
  for (const StreamKind& kind : kKinds) {
    if (!t.empty()) t += "\r\n";
    t += kind.Name;
    t += ';';
    t += kRecordStart;
    t += kind.Tag;
    for (const Query& q : kQueries) {
      if (q.Kind != kind.Tag) continue;
      t += kFieldMark;
      t += '%';
      t += q.Field;
      t += '%';
    }
    t += kRecordEnd;
  }
  return t;
}

// Takes a record's fields as its kind's answers, unless an earlier stream of that kind gave them:
// the first video and the first audio stream are the ones converted.
void TakeRecord(std::string_view record, ProbeAnswers& answers, std::string& kindsTaken) {
  if (record.empty() || kindsTaken.find(record.front()) != std::string::npos) return;
  char kind = record.front();
  kindsTaken += kind;
  record.remove_prefix(1);
  for (const Query& q : kQueries) {
    if (q.Kind != kind) continue;
    if (record.empty() || record.front() != kFieldMark) return;
    record.remove_prefix(1);
    std::size_t end = record.find(kFieldMark);
    if (end == std::string_view::npos) end = record.size();
    answers.*q.Answer = record.substr(0, end);
    record.remove_prefix(end);
  }
}

// A pixel shape that is no number tells nothing: such pixels count as square, as when none is given.
double ReadPixelAspect(const std::string& answer) {
  try {
    return ParseDouble(answer);
  } catch (const ConversionError&) {
    return 1.0;
  }
}

std::int32_t Truncate(long double x) { return static_cast<std::int32_t>(x); }

// A number of milliseconds, cut to whole ones; ConversionError when it is no number or leaves 32 bits.
std::int32_t WholeMilliseconds(const std::string& text) {
  const double ms = ParseDouble(text);
  if (!(ms >= INT32_MIN && ms < 2147483648.0)) throw ConversionError("'" + text + "' is not a valid integer");
  return Truncate(ms);
}

void ReadFrameRate(TFileInfo& info, const std::string& answer, const std::string& cbFPS, std::string_view path) {
  if (answer.empty()) {
    info.FrameRate = -1.0;
    info.Fps = ParseDouble(cbFPS);
    return;
  }
  FromAnswersOf(path, [&] { info.FrameRate = ParseDouble(answer); });

  info.Fps = info.FrameRate;
  // Some files report the NTSC rates as whole numbers.
  if (info.FrameRate == 23.0) info.Fps = 23.976;
  if (info.FrameRate == 29.0) info.Fps = 29.97;
}

void ReadFrames(TFileInfo& info, const ProbeAnswers& a) {
  if (!a.FrameCount.empty()) {
    info.FrameCount = ParseInt32(a.FrameCount);
    info.Frames = info.FrameCount;
  } else {
    info.FrameCount = -1;
    if (!info.PlayTime.empty())
      info.Frames = Truncate(static_cast<long double>(ParseDouble(info.PlayTime)) * info.Fps / 1000);
  }
  // With a snapped rate the count follows from the video's play time.
  if ((info.FrameRate == 23.0 || info.FrameRate == 29.0) && info.VideoPlayTime != -1)
    info.Frames = Truncate(static_cast<long double>(info.VideoPlayTime) * info.Fps / 1000);
}

// The VirtualDub line selecting MP3 audio; empty when the channel mode or quality has no selection.
std::string AudioCompressionLine(const ConversionSettings& settings, int sourceChannels) {
  if (settings.cbChannels < 0 || settings.cbAudioQuality < 0) return {};
  const AudioQuality& q = kAudioQualities.at(static_cast<std::size_t>(settings.cbAudioQuality));
  // Left or right alone is encoded as one channel.
  int channels = (settings.cbChannels == 1 || settings.cbChannels == 2) ? 1 : sourceChannels;
  std::string line = "VirtualDub.audio.SetCompression(85,";
  line += std::to_string(q.SampleRate);
  line += ',';
  line += std::to_string(channels);
  line += ",0,";
  line += std::to_string(q.BytesPerSecond);
  line += ",1,12,\"";
  line += q.Extension;
  line += "\");";
  return line;
}

}  // namespace

void FromAnswersOf(std::string_view pathUtf8, const std::function<void()>& read) {
  try {
    read();
  } catch (const ConversionError& e) {
    throw ConversionError(std::string(e.what()) + " in the media information of " + std::string(pathUtf8));
  }
}

ProbeAnswers ReadProbeAnswers(MediaInfoSession& session) {
  static const std::string kTemplate = CombinedTemplate();
  const std::string text = session.Inform(kTemplate);
  ProbeAnswers answers;
  std::string kindsTaken;
  std::string_view rest = text;
  for (;;) {
    std::size_t start = rest.find(kRecordStart);
    if (start == std::string_view::npos) break;
    std::size_t end = rest.find(kRecordEnd, start);
    if (end == std::string_view::npos) break;
    TakeRecord(rest.substr(start + 1, end - start - 1), answers, kindsTaken);
    rest.remove_prefix(end + 1);
  }
  return answers;
}

TFileInfo GetTFileInfo(MediaInfoLibrary& mi, std::string_view pathUtf8, const ConversionSettings& settings,
                       const TFileInfo& emptyFileInfo) {
  const ProbeAnswers a = ReadProbeAnswers(*mi.Open(pathUtf8));
  if (a.Format.empty()) return emptyFileInfo;

  TFileInfo info = emptyFileInfo;
  info.FileSize = a.FileSize;
  info.Format = a.Format;
  info.Valid = true;
  info.PlayTime = a.PlayTime;
  FromAnswersOf(pathUtf8, [&] {
    if (!a.VideoBitRate.empty()) info.VideoBitRate = ParseDouble(a.VideoBitRate);
    if (!a.Width.empty()) info.Width = ParseInt32(a.Width);
    if (!a.Height.empty()) info.Height = ParseInt32(a.Height);
  });
  // Sound alone (an MP3, say) is no video source.
  if (info.Width == 0 || info.Height == 0) return emptyFileInfo;
  info.PixelAspect = ReadPixelAspect(a.PixelAspect);

  ReadFrameRate(info, a.FrameRate, settings.cbFPS, pathUtf8);
  FromAnswersOf(pathUtf8, [&] {
    // Matroska sources give the video's play time with decimals ("3003.000000"); whole milliseconds are meant.
    info.VideoPlayTime = a.VideoPlayTime.empty() ? -1 : WholeMilliseconds(a.VideoPlayTime);
    ReadFrames(info, a);
    if (!a.Channels.empty()) info.Channels = ParseInt32(a.Channels);
  });
  // Six channels are taken down to stereo.
  if (info.Channels == 6) info.Channels = 2;

  info.AudioCompression = AudioCompressionLine(settings, info.Channels);
  info.Aspect = static_cast<double>(static_cast<long double>(DisplayWidth(info)) / info.Height);
  ComputeGeometryPlan(info, settings);
  return info;
}

TFileInfo GetTFileInfo(std::string_view pathUtf8, const ConversionSettings& settings,
                       const TFileInfo& emptyFileInfo) {
  return GetTFileInfo(RealMediaInfo(), pathUtf8, settings, emptyFileInfo);
}

std::string FullInformationText(MediaInfoLibrary& mi, std::string_view pathUtf8) {
  if (!FileExists(pathUtf8)) return {};
  return mi.Open(pathUtf8)->Inform("");
}

std::string FullInformationText(std::string_view pathUtf8) {
  return FullInformationText(RealMediaInfo(), pathUtf8);
}

}  // namespace orvane
