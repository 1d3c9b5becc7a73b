#pragma once
// The preview: the full AviSynth script of one source, played in the outside media player.
#include <string>
#include <string_view>

#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/settings.h"

namespace orvane {

struct PreviewOutcome {
  TFileInfo Probe;      // the window keeps it as CurFileInfo
  std::string Message;  // for the user when no script could be written or nothing could play it; else empty
};

// Probes the source (a file that cannot be probed gives a copy of `emptyFileInfo`, and the preview
// goes on), writes the preview script `appDir` "jobs\pv.avs" (`appDir` ends in a path separator) and,
// once it exists, starts the player `appDir` "Tamsin Viewer\tamview.exe" on the script's quoted path.
// Without that player the script is opened as a document, with the program the system associates
// with ".avs"; when that fails too, the message names the player's folder.
// FileError when the script cannot be written; nothing is started then.
PreviewOutcome PreviewSource(MediaInfoLibrary& mi, std::string_view sourcePath, std::string_view appDir,
                             const ConversionSettings& settings, const TFileInfo& emptyFileInfo);

}  // namespace orvane
