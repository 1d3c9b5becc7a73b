#pragma once
// What the batch list shows of a job's state: the state column's text and the picture before the
// row's name, from one table.
#include <string>
#include <vector>

#include "engine/batch_follow.h"

namespace orvane::shell {

// 等待, 转换中 (with its percentage and time left once known), 第一遍 with the time it has taken,
// 已暂停, 完成 with the output's size, 不完整 with the reason, 失败 (with a reason when there is
// one), 已停止, 未转换 (TextId::State...).
std::string JobStateText(const RowReport& row);

// The pictures a row can show (icon resources), and the index of a state's among them.
std::vector<int> StatePictures();
int StatePicture(JobState state);

}  // namespace orvane::shell
