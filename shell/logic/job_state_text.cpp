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

std::string JobStateText(const JobReport& report) {
  switch (report.State) {
    case JobState::Waiting: return "等待";
    case JobState::Converting: return "转换中";
    case JobState::Done: return "完成 (" + SizeText(report.Size) + ")";
    case JobState::Failed: break;
  }
  return "失败";
}

}  // namespace orvane::shell
