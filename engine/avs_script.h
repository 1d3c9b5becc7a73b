#pragma once
// The AviSynth script that opens one source, fits its picture to the target size,
// brightens, subtitles, turns and resamples it. Text is UTF-8; every line ends CR LF.
#include <string>
#include <string_view>

#include "engine/ansi_names.h"
#include "engine/file_info.h"
#include "engine/presets.h"
#include "engine/settings.h"
#include "engine/subtitle_choice.h"

namespace orvane {

// `cur` is the probe of this very source, plan included. `appDir` ends in a path separator.
// May copy AppDir "Sample.srt.style" beside a chosen ".srt" subtitle that has no ".style" yet (failure ignored).
// ConversionError for a path holding a double quote or a control character, which would change the script.
// The source and its subtitle are named as the code page holds them (short forms only here);
// NoAnsiName when one of them has no such name.
std::string CreateAvsScript(std::string_view sourcePath, std::string_view appDir, const ConversionSettings& s,
                            const TFileInfo& cur);
// The same, the subtitle found through folder listings kept in `subtitles` (one per batch), and
// the names the code page lacks given by `names`, which may link them into the batch folder.
std::string CreateAvsScript(std::string_view sourcePath, std::string_view appDir, const ConversionSettings& s,
                            const TFileInfo& cur, SubtitleChooser& subtitles, AnsiNames& names);

// The picture the script gives: the target size, or the stored one when no resize mode applies;
// swapped by the quarter turn.
PictureSize ScriptPictureSize(const ConversionSettings& s, const TFileInfo& cur);

// The bytes of a script file: the text plus one more CR LF, in the ANSI code page.
std::string AvsScriptFileBytes(std::string_view scriptText);

// The one-line script of the direct VirtualDub launch, ending CR LF (UTF-8; no empty line after it).
std::string DirectSourceLine(std::string_view sourcePath, int fps);

}  // namespace orvane
