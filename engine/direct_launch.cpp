/*
 * Asks MediaInfo for the source's frame rate, writes a one-line script with it and starts the
 * given program on that script. Expected failures come back as text to show, and empty text means
 * there is none. The script's name is fixed, so a later launch replaces the earlier script.
 */
#include "engine/direct_launch.h"

#include "engine/avs_script.h"
#include "engine/files.h"
#include "engine/numbers.h"
#include "engine/probe.h"
#include "engine/texts.h"
#include "platform/codepage.h"
#include "platform/process.h"
#include "platform/temp.h"

namespace orvane {

std::int32_t GetIntFrameRate(MediaInfoLibrary& mi, std::string_view sourcePath) {
  if (!FileExists(sourcePath)) return -1;
  const std::string text = ReadProbeAnswers(*mi.Open(sourcePath)).FrameRate;  // the first video stream's
  if (text.empty()) return 18;
  std::int32_t fps = 0;
  // The cast drops the fraction: 25.000 gives 25 and 59.94 gives 59, which the checks below leave
  // alone.
  FromAnswersOf(sourcePath, [&] { fps = static_cast<std::int32_t>(ParseDouble(text)); });
  // 23.976 and 29.97 are the film and NTSC rates: round them up, not down.
  if (fps == 23) return 24;
  if (fps == 29) return 30;
  return fps;
}

std::string LaunchVirtualDubOn(MediaInfoLibrary& mi, std::string_view sourcePath, std::string_view virtualDubExe) {
  if (!FileExists(sourcePath)) return Text(TextId::SourceInvalid);
  std::string temp = platform::GetTempDirectory();
  if (temp.empty()) return Text(TextId::TempFolderInvalid, {temp});
  std::int32_t fps = GetIntFrameRate(mi, sourcePath);
  if (fps < 0) return Text(TextId::SourceInvalid);  // gone since the check above
  // The name is appended directly, so the folder text must already end in a separator.
  std::string script = temp + "temp.avs";
  WriteFileReplacing(script, platform::Utf8ToAnsi(DirectSourceLine(sourcePath, fps)));
  if (FileExists(script) && !virtualDubExe.empty())
    platform::StartProgram(virtualDubExe, script, platform::ShowMode::Default);
  return {};
}

}  // namespace orvane
