/*
 * Writes a probe's TFileInfo as text by sending each listed field through one lambda, which lets
 * the field's type choose the Value overload that formats it.
 */
#include "cli/probe_record.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/numbers.h"

namespace orvane::cli {
namespace {

// An integer wider than 32 bits would fit several overloads equally well and not compile, so a
// field of a new type needs its own overload.
std::string Value(const std::string& v) { return v; }
std::string Value(bool v) { return v ? "1" : "0"; }
std::string Value(std::int32_t v) { return std::to_string(v); }
std::string Value(double v) { return FormatShortest(v); }

}  // namespace

std::string FormatProbeRecord(const TFileInfo& info) {
  std::string out;
  auto line = [&out](std::string_view name, const auto& value) {
    out.append(name).append("=").append(Value(value)).append("\n");
  };
// The printed name is the member's own spelling, so renaming a member changes the output that
// scripts read.
#define ORVANE_FIELD(name) line(#name, info.name)
  ORVANE_FIELD(Valid);
  ORVANE_FIELD(FileSize);
  ORVANE_FIELD(Format);
  ORVANE_FIELD(PlayTime);
  ORVANE_FIELD(VideoBitRate);
  ORVANE_FIELD(Width);
  ORVANE_FIELD(Height);
  ORVANE_FIELD(PixelAspect);
  // Computed from the record and not a member of it, so the macro cannot print it.
  line("DisplayWidth", DisplayWidth(info));
  ORVANE_FIELD(FrameRate);
  ORVANE_FIELD(FrameCount);
  ORVANE_FIELD(VideoPlayTime);
  ORVANE_FIELD(Channels);
  ORVANE_FIELD(AudioCompression);
  ORVANE_FIELD(Aspect);
  ORVANE_FIELD(WideCropX);
  ORVANE_FIELD(WidthCropY);
  ORVANE_FIELD(HeightCropX);
  ORVANE_FIELD(PadY);
  ORVANE_FIELD(PadX);
  ORVANE_FIELD(HalfPadY);
  ORVANE_FIELD(HalfPadX);
  ORVANE_FIELD(WidePadY);
  ORVANE_FIELD(WidePadX);
  ORVANE_FIELD(WidthPadY);
  ORVANE_FIELD(WidthPadX);
  ORVANE_FIELD(HeightPadY);
  ORVANE_FIELD(HeightPadX);
  ORVANE_FIELD(Fps);
  ORVANE_FIELD(Frames);
#undef ORVANE_FIELD
  return out;
}

}  // namespace orvane::cli
