// The main window: option rules (sizes, frame rate, rotation, levels, priority) and the settings summary.
#include "shell/Unit1.h"

#include "engine/config.h"
#include "engine/presets.h"
#include "engine/texts.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/option_rules.h"
#include "shell/logic/summary.h"
#include "shell/ui/clipboard.h"
#include "shell/vd_priority.h"

namespace orvane {

// Keeps the video options consistent while the user edits them. Typed values pass a key filter on
// each press and a full check when the box is left. That check either stores the value (Target for
// the size, FpsInEffect for the frame rate) or puts the stored one back, tells the user and
// returns false. The other handlers carry one control's change over to the controls, window or
// VirtualDub priority that depend on it.
void TFormMain::cbVideoSizeChange() {
  const int index = cbVideoSize.Index();
  if (index < 0) return;
  ConversionSettings s = Settings();
  ChooseSizePreset(s, index);
  edtVideoSizeW.SetText(s.edtVideoSizeW);
  edtVideoSizeH.SetText(s.edtVideoSizeH);
  // Set together with the boxes, because a later refused entry is replaced by what Target holds.
  SetTargetSize(Target, s.TargetWidth, s.TargetHeight);
  cbRotate.SetChecked(s.cbRotate);
  if (s.cbFPS != cbFPS.Text()) SetFps(s.cbFPS);
}

void TFormMain::cbCustomVideoSizeClick() {
  const bool custom = cbCustomVideoSize.Checked();
  edtVideoSizeW.SetEnabled(custom);
  edtVideoSizeH.SetEnabled(custom);
  cbVideoSize.SetEnabled(!custom);
}

void TFormMain::edtVideoSizeWKeyPress(wchar_t& key) {
  if (!shell::KeepSizeKey(key)) key = 0;
  // Reached with 13 only if KeepSizeKey lets Enter through, since a refused key is already 0 here.
  if (key == 13) {
    edtVideoSizeH.SetFocus();
    key = 0;  // the edit would only beep at it
  }
}

void TFormMain::edtVideoSizeHKeyPress(wchar_t& key) {
  if (!shell::KeepSizeKey(key)) key = 0;
  if (key == 13) {
    edtVideoSizeW.SetFocus();
    key = 0;
  }
}

// Checks both boxes whichever one is left, so a bad height is refused on leaving the width too.
// False means Target is unchanged.
bool TFormMain::edtVideoSizeExit() {
  const std::string width = edtVideoSizeW.Text(), height = edtVideoSizeH.Text();
  if (std::optional<TextId> refusal = shell::SizeRefusal(width, height)) {
    // Back to the size in effect, so that what the boxes show is what converts and what is saved.
    edtVideoSizeW.SetText(std::to_string(Target.TargetWidth));
    edtVideoSizeH.SetText(std::to_string(Target.TargetHeight));
    Inform(Text(*refusal));
    return false;
  }
  SetTargetSizeFromText(Target, width, height);
  return true;
}

void TFormMain::cbFPSKeyPress(wchar_t& key) {
  if (!shell::KeepFpsKey(key)) key = 0;
}

void TFormMain::cbFPSChange() {
  if (cbFPS.Index() >= 0) FpsInEffect = cbFPS.Item(cbFPS.Index());  // the edit shows it only after this
}

bool TFormMain::cbFPSExit() {
  // Copied before the box is reset, so that the message can still quote the refused text.
  const std::string typed = cbFPS.Text();
  if (IsAcceptedFpsText(typed)) {
    FpsInEffect = typed;
    return true;
  }
  cbFPS.SetText(FpsInEffect);
  Inform(Text(TextId::FpsRefused, {typed, static_cast<int>(kMinFps), static_cast<int>(kMaxFps)}));
  return false;
}

// Sets the box and the fallback together; the text is not checked here.
void TFormMain::SetFps(const std::string& text) {
  cbFPS.SetText(text);
  FpsInEffect = text;
}

// Runs the exit check for a box that still has the focus, whose text may not have been through it
// yet.
bool TFormMain::FocusedBoxAccepted() {
  if (cbFPS.Focused()) return cbFPSExit();
  if (edtVideoSizeW.Focused() || edtVideoSizeH.Focused()) return edtVideoSizeExit();
  return true;
}

void TFormMain::cbRotateClick() {
  // No value means the current rate stays.
  if (auto fps = shell::FpsAfterRotate(cbVideoSize.Index(), cbRotate.Checked())) SetFps(*fps);
}

void TFormMain::cbLevelsClick() { speLevels.SetEnabled(cbLevels.Checked()); }

void TFormMain::cbStayOnTopClick() {
  RECT r;
  GetWindowRect(Form.Handle(), &r);
  // The current rectangle is passed back, so only the stacking changes: left 100 and right 900
  // give width 800.
  SetWindowPos(Form.Handle(), cbStayOnTop.Checked() ? HWND_TOPMOST : HWND_NOTOPMOST, r.left, r.top, r.right - r.left,
               r.bottom - r.top, 0);
}

// Undoes the link look that lblLoadVcfMouseMove gives the label.
void TFormMain::gbConfigMouseMove(int, int) {
  lblLoadVcf.SetColour(GetSysColor(COLOR_WINDOWTEXT));
  lblLoadVcf.SetUnderline(false);
}

void TFormMain::lblLoadVcfMouseMove(int x, int y) {
  RECT r;
  GetClientRect(lblLoadVcf.Handle(), &r);
  if (x >= 0 && x <= r.right && y >= 0 && y <= r.bottom) {
    lblLoadVcf.SetColour(kBlue);
    lblLoadVcf.SetUnderline(true);
  }
}

// FormCreate calls this too, so the stored priority is written at start-up.
void TFormMain::cbPriorityChange() {
  PriorityWritten = cbPriority.Index();
  WriteVirtualDubPriority(PriorityWritten, AppDir);
}

// Captions come from the controls, so the summary follows the language shown.
void TFormMain::aSaveConfigExecute() {
  shell::SummaryInput in;
  in.Resize = {lblResize.Text(), cbResize.Text()};
  in.Fps = {lblFps.Text(), cbFPS.Text()};
  in.VideoSize = {lblVideoSize.Text(), cbVideoSize.Text()};
  in.Vcf = {lblVcf.Text(), cbVcfFile.Text()};
  in.AudioQuality = {lblAudioQuality.Text(), cbAudioQuality.Text()};
  in.Volume = {lblVolume.Text(), speVolume.Text()};
  in.Channels = {lblChannels.Text(), cbChannels.Text()};
  in.RotateCaption = cbRotate.Text();
  in.Rotate = cbRotate.Checked();
  in.LevelsCaption = cbLevels.Text();
  in.Levels = cbLevels.Checked();
  in.LevelsValue = speLevels.Text();
  ui::SetClipboardText(shell::SettingsSummary(in));
}

}  // namespace orvane
