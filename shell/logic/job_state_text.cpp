/*
 * Turns a job's report into what its list row shows: a text and a picture index. One table gives
 * each state its picture and plain text; JobStateText builds a fuller text where the report has
 * figures or a reason and otherwise falls back to that table. StatePicture counts positions in the
 * list that StatePictures builds, so pictures must be loaded in that order for the index to fit.
 */
#include "shell/logic/job_state_text.h"

#include <algorithm>

#include "engine/texts.h"
#include "shell/resource_ids.h"

namespace orvane::shell {
namespace {

// Each state's picture before the row's name and its text (in its plain form: some states add
// figures or a reason).
struct StateLook {
  JobState State;
  int Picture;
  TextId Plain;
};
constexpr StateLook kStateLooks[] = {
    {JobState::Waiting, IDI_WAITING, TextId::StateWaiting},
    {JobState::NotStarted, IDI_WAITING, TextId::StateNotStarted},
    {JobState::Converting, IDI_CONVERTING, TextId::StateConverting},
    {JobState::Done, IDI_DONE, TextId::StateDone},
    {JobState::Incomplete, IDI_INCOMPLETE, TextId::StateIncomplete},
    {JobState::Stopped, IDI_INCOMPLETE, TextId::StateStopped},
    {JobState::Failed, IDI_FAILED, TextId::StateFailed},
};

const StateLook& LookOf(JobState state) {
  // The result is dereferenced without a check for the end, so a new JobState needs its row in
  // kStateLooks before it reaches here.
  return *std::find_if(std::begin(kStateLooks), std::end(kStateLooks),
                       [state](const StateLook& look) { return look.State == state; });
}

// Kilobytes up to a megabyte, then megabytes with one decimal; rounded up, so nothing shows as 0.
std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKilo = 1024, kMega = 1024 * 1024;
  if (bytes < kMega) return std::to_string((bytes + kKilo - 1) / kKilo) + " KB";
  // Adding kMega - 1 rounds up to the next tenth: 1,572,864 bytes make 15 tenths, "1.5 MB", and
  // one byte more makes 16, "1.6 MB".
  const std::uintmax_t tenths = (bytes * 10 + kMega - 1) / kMega;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

}  // namespace

std::string JobStateText(const RowReport& row) {
  const JobReport& report = row.Report;
  switch (report.State) {
    case JobState::Converting:
      // The order decides: a pause hides all figures, and a first pass hides the percentage.
      // Negative figures count as not known.
      if (row.Paused) return Text(TextId::StatePaused);
      if (row.PassSeconds >= 0) return Text(TextId::StateFirstPass, {DurationText(row.PassSeconds)});
      if (row.Percent >= 0 && row.SecondsLeft < 0) return Text(TextId::StateConvertingPercent, {row.Percent});
      if (row.Percent >= 0) return Text(TextId::StateConvertingTimeLeft, {row.Percent, DurationText(row.SecondsLeft)});
      break;
    case JobState::Done:
      return report.Kept ? Text(TextId::StateDoneKept) : Text(TextId::StateDone, {SizeText(report.Size)});
    case JobState::Incomplete: return Text(TextId::StateIncomplete, {IncompleteReason(report)});
    case JobState::Failed:
      if (const std::string reason = IncompleteReason(report); !reason.empty())
        return Text(TextId::StateFailedWhy, {reason});
      break;
    default: break;
  }
  return Text(LookOf(report.State).Plain);
}

std::vector<int> StatePictures() {
  std::vector<int> pictures;
  // States sharing an icon share an index, that of the icon's first row in the table: Stopped gets
  // the same one as Incomplete.
  for (const StateLook& look : kStateLooks)
    if (std::find(pictures.begin(), pictures.end(), look.Picture) == pictures.end()) pictures.push_back(look.Picture);
  return pictures;
}

int StatePicture(JobState state) {
  const std::vector<int> pictures = StatePictures();
  return static_cast<int>(std::find(pictures.begin(), pictures.end(), LookOf(state).Picture) - pictures.begin());
}

}  // namespace orvane::shell
