#include "shell/logic/job_state_text.h"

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

const std::vector<BatchTextKey>& BatchTextKeys() {
  using B = BatchTexts;
  using O = OutcomeTexts;
  static const std::vector<BatchTextKey> keys = {
      {"StateWaiting", &B::Waiting},
      {"StateConverting", &B::Converting},
      {"StateDone", &B::Done},
      {"StateIncomplete", &B::Incomplete},
      {"StateFailed", &B::Failed},
      {"ReasonCutOff", nullptr, &O::CutOff},
      {"ReasonNotAvi", nullptr, &O::NotAvi},
      {"ReasonNoIndex", nullptr, &O::NoIndex},
      {"ReasonNoFrames", nullptr, &O::NoFrames},
      {"ReasonTooShort", nullptr, &O::TooShort},
      {"ReasonTooLong", nullptr, &O::TooLong},
      {"ReasonOtherSize", nullptr, &O::OtherSize},
      {"ReasonVirtualDubEnded", nullptr, &O::VirtualDubEnded},
      {"EndOneConverted", nullptr, &O::OneConverted},
      {"EndAllConverted", nullptr, &O::AllConverted},
      {"EndSomeConverted", nullptr, &O::SomeConverted},
      {"EndIncomplete", nullptr, &O::IncompleteHeading},
      {"EndFailed", nullptr, &O::FailedHeading},
      {"EndIncompleteLine", nullptr, &O::IncompleteLine},
      {"SecondBatch", &B::SecondBatch},
  };
  return keys;
}

BatchTexts ReadBatchTexts(const IniFile& language, BatchTexts texts) {
  const IniSection section = language.ReadSection(kBatchTextSection);
  for (const BatchTextKey& k : BatchTextKeys()) {
    std::string& text = k.Text ? texts.*k.Text : texts.Outcome.*k.Outcome;
    text = section.ReadString(k.Key, text);
  }
  return texts;
}

std::string JobStateText(const JobReport& report, const BatchTexts& t) {
  switch (report.State) {
    case JobState::Waiting: return t.Waiting;
    case JobState::Converting: return t.Converting;
    case JobState::Done: return FillIn(t.Done, {SizeText(report.Size)});
    case JobState::Incomplete: return FillIn(t.Incomplete, {IncompleteReason(report, t.Outcome)});
    case JobState::Failed: break;
  }
  return t.Failed;
}

}  // namespace orvane::shell
