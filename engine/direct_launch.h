#pragma once
// The direct launch: VirtualDub opened on one source through a one-line AviSynth script in the
// system's temporary folder, for work by hand.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/mediainfo.h"

namespace orvane {

// The source's frame rate as a whole number for the direct-source line: -1 when the file does not
// exist (the caller shows TextId::SourceInvalid), 18 when MediaInfo names none, else truncated, with 23
// taken as 24 and 29 as 30. ConversionError when the answer is no number.
std::int32_t GetIntFrameRate(MediaInfoLibrary& mi, std::string_view sourcePath);

// Writes temp folder + "temp.avs" and starts `virtualDubExe` on its path (unquoted); an empty
// `virtualDubExe` or a failed start is not reported. Returns the expected failure to show, or empty.
// FileError when the script cannot be written; ConversionError for a path the ANSI code page lacks.
std::string LaunchVirtualDubOn(MediaInfoLibrary& mi, std::string_view sourcePath, std::string_view virtualDubExe);

}  // namespace orvane
