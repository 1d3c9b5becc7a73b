#include "shell/logic/job_state_text.h"

#include "engine/texts.h"

namespace orvane::shell {
namespace {

// Kilobytes up to a megabyte, then megabytes with one decimal; rounded up, so nothing shows as 0.
std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kKilo = 1024, kMega = 1024 * 1024;
  if (bytes < kMega) return std::to_string((bytes + kKilo - 1) / kKilo) + " KB";
  const std::uintmax_t tenths = (bytes * 10 + kMega - 1) / kMega;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MB";
}

}  // namespace

std::string JobStateText(const RowReport& row) {
  const JobReport& report = row.Report;
  switch (report.State) {
    case JobState::Waiting: return Text(TextId::StateWaiting);
    case JobState::Converting:
      if (row.Paused) return Text(TextId::StatePaused);
      if (row.PassSeconds >= 0) return Text(TextId::StateFirstPass, {DurationText(row.PassSeconds)});
      if (row.Percent < 0) return Text(TextId::StateConverting);
      if (row.SecondsLeft < 0) return Text(TextId::StateConvertingPercent, {row.Percent});
      return Text(TextId::StateConvertingTimeLeft, {row.Percent, DurationText(row.SecondsLeft)});
    case JobState::Done: return Text(TextId::StateDone, {SizeText(report.Size)});
    case JobState::Incomplete: return Text(TextId::StateIncomplete, {IncompleteReason(report)});
    case JobState::Stopped: return Text(TextId::StateStopped);
    case JobState::NotStarted: return Text(TextId::StateNotStarted);
    case JobState::Failed: break;
  }
  const std::string reason = IncompleteReason(report);
  return reason.empty() ? Text(TextId::StateFailed) : Text(TextId::StateFailedWhy, {reason});
}

}  // namespace orvane::shell
