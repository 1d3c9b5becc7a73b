#include "engine/preview.h"

#include "engine/avs_script.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/probe.h"
#include "platform/process.h"

namespace orvane {
namespace {

std::string PreviewScriptPath(std::string_view appDir) {
  return AddPathSeparator(std::string(appDir) + "jobs") + "pv.avs";
}

std::string PlayerPath(std::string_view appDir) {
  return AddPathSeparator(std::string(appDir) + "Tamsin Viewer") + "tamview.exe";
}

}  // namespace

TFileInfo PreviewSource(MediaInfoLibrary& mi, std::string_view sourcePath, std::string_view appDir,
                        const ConversionSettings& settings, const TFileInfo& emptyFileInfo) {
  TFileInfo cur = GetTFileInfo(mi, sourcePath, settings, emptyFileInfo);
  std::string script = PreviewScriptPath(appDir);
  WriteFileReplacing(script, AvsScriptFileBytes(CreateAvsScript(sourcePath, appDir, settings, cur)));
  // The player is given the path in quotes, so that one with blanks stays one parameter.
  if (FileExists(script)) platform::StartProgram(PlayerPath(appDir), "\"" + script + "\"", platform::ShowMode::Normal);
  return cur;
}

}  // namespace orvane
