#pragma once
// What the batch list's state column shows for a job.
#include <string>

#include "engine/batch_follow.h"

namespace orvane::shell {

// 等待, 转换中 (with its percentage and time left once known), 第一遍 with the time it has taken,
// 已暂停, 完成 with the output's size, 不完整 with the reason, 失败 (with a reason when there is
// one), 已停止, 未转换 (TextId::State...).
std::string JobStateText(const RowReport& row);

}  // namespace orvane::shell
