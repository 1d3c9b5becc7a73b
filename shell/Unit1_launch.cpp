// The main window: the preview and the direct VirtualDub launch.
#include "shell/Unit1.h"

#include "engine/direct_launch.h"
#include "engine/mediainfo.h"
#include "engine/preview.h"
#include "engine/texts.h"
#include "shell/Unit1_shared.h"

namespace orvane {

void TFormMain::aPreviewCmdExecute() {
  // FocusedBoxAccepted comes first because a command can start while a size or rate box still has
  // the focus, its text not yet checked. A refusal ends the command here.
  if (!FocusedBoxAccepted() || WaitsForAdding(&TFormMain::aPreviewCmdExecute)) return;
  if (lvBAT.SelectedCount() != 1) return;
  PreviewOutcome outcome =
      PreviewSource(RealMediaInfo(), lvBAT.Cell(lvBAT.FirstSelected(), 0), AppDir, Settings(), EmptyFileInfo);
  CurFileInfo = outcome.Probe;
  if (!outcome.Message.empty()) Inform(outcome.Message);
}

void TFormMain::RunVirtualDubCmdExecute() {
  if (!FocusedBoxAccepted() || WaitsForAdding(&TFormMain::RunVirtualDubCmdExecute)) return;
  // This notice comes before the row check, so it is shown even when the selection then ends the
  // command.
  Inform(Text(TextId::AdvancedOnly));
  if (lvBAT.SelectedCount() != 1) return;
  const std::string message = LaunchVirtualDubOn(RealMediaInfo(), lvBAT.Cell(lvBAT.FirstSelected(), 0), VirtualDubExe);
  if (!message.empty()) Inform(message);
}

}  // namespace orvane
