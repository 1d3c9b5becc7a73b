#pragma once
// What an AVI file's headers say, and whether the file is whole: read by ourselves from the RIFF
// structure and the indexes, so that a file cut off by a crash or a full disk, or left with zeros
// where its end should be, is told from a finished one.
#include <cstdint>
#include <filesystem>

namespace orvane {

enum class AviFault {
  None,
  NotAvi,    // no AVI header at the start
  CutOff,    // the parts do not add up to the file, a header is missing, or what an index names is
             // not in the file as it says
  NoIndex,   // no idx1 (and, in an OpenDML file, no index of its own), or one that is no index
  NoFrames,  // the main header counts no frame
};

struct AviFacts {
  AviFault Fault = AviFault::NotAvi;
  std::uint32_t Frames = 0;  // the OpenDML total when there is one, else the main header's
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Reads the headers, walks the chunks of every part and checks each index entry against the chunk
// header it points at; never reads the frames themselves.
AviFacts ReadAviFacts(const std::filesystem::path& path);

}  // namespace orvane
