#pragma once
// The media probe: what MediaInfo says about one source, made fit for the scripts.
#include <functional>
#include <string>
#include <string_view>

#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/settings.h"

namespace orvane {

// Probes the file with the channel mode, audio quality, cbFPS and target size of `settings`.
// A file MediaInfo does not recognise, or one without a picture, gives a copy of `emptyFileInfo`.
// ConversionError when an answer (or cbFPS, for a source without a frame rate) is no number;
// ArithmeticError from the geometry plan.
TFileInfo GetTFileInfo(MediaInfoLibrary& mi, std::string_view pathUtf8, const ConversionSettings& settings,
                       const TFileInfo& emptyFileInfo);
TFileInfo GetTFileInfo(std::string_view pathUtf8, const ConversionSettings& settings,
                       const TFileInfo& emptyFileInfo);

// MediaInfo's complete report of the file; empty when the file does not exist.
std::string FullInformationText(MediaInfoLibrary& mi, std::string_view pathUtf8);
std::string FullInformationText(std::string_view pathUtf8);

// The probe's answers: the general stream's, the first video stream's and the first audio stream's.
struct ProbeAnswers {
  std::string FileSize;       // General;%FileSize%
  std::string Format;         // General;%Format%
  std::string PlayTime;       // General;%PlayTime%
  std::string VideoBitRate;   // Video;%BitRate%
  std::string Width;          // Video;%Width%
  std::string Height;         // Video;%Height%
  std::string PixelAspect;    // Video;%PixelAspectRatio%
  std::string FrameRate;      // Video;%FrameRate%
  std::string VideoPlayTime;  // Video;%PlayTime%
  std::string FrameCount;     // Video;%FrameCount%
  std::string Channels;       // Audio;%Channel(s)%
};

// Runs `read` over answers about the file: a ConversionError from it comes out naming the file.
void FromAnswersOf(std::string_view pathUtf8, const std::function<void()>& read);

// Reads all answers with one inform call: each call costs a few percent of opening the file.
ProbeAnswers ReadProbeAnswers(MediaInfoSession& session);

}  // namespace orvane
