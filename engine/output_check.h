#pragma once
// Whether a job's output is whole: a finished AVI of the picture size and the length the job
// asked for.
#include <cstdint>
#include <filesystem>

#include "engine/file_info.h"
#include "engine/settings.h"

namespace orvane {

struct OutputExpectation {
  std::int32_t Width = 0;   // 0: the picture size is not judged
  std::int32_t Height = 0;
  std::int64_t Frames = -1;  // at the target rate; -1: the source's length is not known
  std::int64_t Tolerance = 0;  // frames the length may differ by
};

// What the job for this source asks for: the picture the AviSynth script makes (a quarter turn
// swaps it), and the source's length less the range's offsets at the target frame rate. The
// length may differ by one second at that rate, at least two frames: the rate conversion and the
// range cut each round to a frame at both ends, and a source's counted length can differ from
// what its decoder delivers by a few frames; an output cut short by more is not whole.
OutputExpectation ExpectedOutput(const ConversionSettings& s, const TFileInfo& cur);

enum class OutputFault {
  None,
  NotAvi,
  CutOff,
  NoIndex,
  NoFrames,
  TooShort,
  TooLong,
  OtherSize,
  VirtualDubEnded,  // VirtualDub ended abnormally while at this job
  NotReached,       // VirtualDub ended abnormally before it reached this job
};

struct OutputCheck {
  OutputFault Fault = OutputFault::None;
  std::uint32_t Frames = 0;  // as the file counts them
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

OutputCheck CheckOutput(const std::filesystem::path& output, const OutputExpectation& expected);

}  // namespace orvane
