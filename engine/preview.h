#pragma once
// The preview: the full AviSynth script of one source, played in the outside media player.
#include <string>
#include <string_view>

#include "engine/file_info.h"
#include "engine/mediainfo.h"
#include "engine/settings.h"

namespace orvane {

// AppDir "jobs" + separator + "pv.avs"; `appDir` ends in a path separator.
std::string PreviewScriptPath(std::string_view appDir);
// AppDir "Tamsin Viewer" + separator + "tamview.exe".
std::string PlayerPath(std::string_view appDir);

// Probes the source (a file that cannot be probed gives a copy of `emptyFileInfo`, and the preview
// goes on), writes the preview script and, once it exists, starts the player on its quoted path.
// Returns the probe, which the window keeps as CurFileInfo. A missing player is not reported.
// FileError when the script cannot be written; nothing is started then.
TFileInfo PreviewSource(MediaInfoLibrary& mi, std::string_view sourcePath, std::string_view appDir,
                        const ConversionSettings& settings, const TFileInfo& emptyFileInfo);

}  // namespace orvane
