/*
 * Works out from the settings and the source what a job should yield, then holds the finished file
 * against it. ExpectedOutput supplies size, frames and tolerance; CheckOutput reads the AVI's
 * facts and reports the first fault found, damage before size and size before length.
 */
#include "engine/output_check.h"

#include <algorithm>
#include <cmath>

#include "engine/avi_file.h"
#include "engine/avs_script.h"
#include "engine/numbers.h"

namespace orvane {
namespace {

OutputFault FaultOf(AviFault fault) {
  switch (fault) {
    case AviFault::None: return OutputFault::None;
    case AviFault::NotAvi: return OutputFault::NotAvi;
    case AviFault::CutOff: return OutputFault::CutOff;
    case AviFault::NoIndex: return OutputFault::NoIndex;
    case AviFault::NoFrames: break;
  }
  return OutputFault::NoFrames;
}

}  // namespace

OutputExpectation ExpectedOutput(const ConversionSettings& s, const TFileInfo& cur) {
  OutputExpectation e;
  const PictureSize picture = ScriptPictureSize(s, cur);
  e.Width = picture.Width;
  e.Height = picture.Height;
  const long double rate = ParseDouble(s.cbFPS);
  // A rate of 29.970 allows 30 frames; a rate of 1 still allows 2.
  e.Tolerance = std::max<std::int64_t>(2, static_cast<std::int64_t>(std::ceil(rate)));
  if (cur.Frames > 0 && cur.Fps > 0) {
    auto seconds = [](const TimeOfDay& t) { return t.Hours * 3600LL + t.Minutes * 60 + t.Seconds; };
    // For example, 3000 frames at 25 are 120 s; less a start offset of 10 s, at a rate of 30, that
    // makes 3300 frames.
    const long double length = static_cast<long double>(cur.Frames) / cur.Fps -
                               seconds(s.dtpStartOffset) - seconds(s.dtpEndOffset);
    e.Frames = std::max<std::int64_t>(0, static_cast<std::int64_t>(length * rate));
  }
  return e;
}

OutputCheck CheckOutput(const std::filesystem::path& output, const OutputExpectation& expected) {
  const AviFacts avi = ReadAviFacts(output);
  OutputCheck check{FaultOf(avi.Fault), avi.Frames, avi.Width, avi.Height};
  if (check.Fault != OutputFault::None) return check;
  // With 3300 frames expected and a tolerance of 30, 3270 to 3330 pass. Frames of -1 skips both
  // length tests.
  if (expected.Width > 0 && (avi.Width != expected.Width || avi.Height != expected.Height))
    check.Fault = OutputFault::OtherSize;
  else if (expected.Frames >= 0 && avi.Frames + expected.Tolerance < expected.Frames)
    check.Fault = OutputFault::TooShort;
  else if (expected.Frames >= 0 && avi.Frames > expected.Frames + expected.Tolerance)
    check.Fault = OutputFault::TooLong;
  return check;
}

}  // namespace orvane
