/*
 * Builds the summary as caption and value lines, each ended with CR LF, below a title line and an
 * empty one.
 */
#include "shell/logic/summary.h"

#include "engine/version.h"

namespace orvane::shell {

std::string SettingsSummary(const SummaryInput& in) {
  std::string text;
  auto line = [&text](const std::string& s) { text += s + "\r\n"; };
  line(std::string(kVersionText) + " Config:");
  line("");
  // The order of this list is the order of the lines.
  for (const LabelledValue* v : {&in.Resize, &in.Fps, &in.VideoSize, &in.Vcf, &in.AudioQuality})
    line(v->Caption + v->Value);
  line(in.Volume.Caption + in.Volume.Value + "%");
  line(in.Channels.Caption + in.Channels.Value);
  line(in.RotateCaption + (in.Rotate ? "YES" : "NO"));
  // Ticked with a value of "5" reads "YES(5)" after the caption.
  line(in.LevelsCaption + (in.Levels ? "YES(" + in.LevelsValue + ")" : std::string("NO")));
  return text;
}

}  // namespace orvane::shell
