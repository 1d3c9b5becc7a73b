#include "engine/preview.h"

#include "engine/avs_script.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/probe.h"
#include "engine/texts.h"
#include "platform/process.h"

namespace orvane {
namespace {

std::string PreviewScriptPath(std::string_view appDir) {
  // The name is fixed, so each preview replaces the script of the one before.
  return AddPathSeparator(std::string(appDir) + "jobs") + "pv.avs";
}

std::string PlayerFolder(std::string_view appDir) { return AddPathSeparator(std::string(appDir) + "Tamsin Viewer"); }

}  // namespace

PreviewOutcome PreviewSource(MediaInfoLibrary& mi, std::string_view sourcePath, std::string_view appDir,
                             const ConversionSettings& settings, const TFileInfo& emptyFileInfo) {
  PreviewOutcome outcome{GetTFileInfo(mi, sourcePath, settings, emptyFileInfo), {}};
  std::string script = PreviewScriptPath(appDir);
  std::string text;
  try {
    text = CreateAvsScript(sourcePath, appDir, settings, outcome.Probe);
  } catch (const NoAnsiName& e) {
    // No short form here, and the preview makes no links: said as for a name the code page lacks.
    outcome.Message = Text(TextId::NotInCodePage, {Text(TextId::SourceFileName)}) + "\r\n" + e.Path();
    return outcome;
  }
  WriteFileReplacing(script, AvsScriptFileBytes(text));
  if (!FileExists(script)) return outcome;
  const std::string player = PlayerFolder(appDir) + "tamview.exe";
  if (FileExists(player)) {
    // The player is given the path in quotes, so that one with blanks stays one parameter.
    platform::StartProgram(player, "\"" + script + "\"", platform::ShowMode::Normal);
  } else if (!platform::StartProgram(script, "", platform::ShowMode::Normal)) {
    outcome.Message = Text(TextId::NoPlayer, {PlayerFolder(appDir)});
  }
  return outcome;
}

}  // namespace orvane
