#pragma once
// What the batch list's state column shows for a job.
#include <string>

#include "engine/job_states.h"

namespace orvane::shell {

// 等待, 转换中, 完成 with the output's size, 不完整 with the reason, 失败 (TextId::State...).
std::string JobStateText(const JobReport& report);

}  // namespace orvane::shell
