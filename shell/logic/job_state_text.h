#pragma once
// What the window tells of a batch: the list's state column, the reasons of incomplete jobs, the
// message at its end and the question before a second one. Built-in texts here; a language file
// replaces them from its section "Batch" (BatchTextKeys).
#include <string>
#include <string_view>
#include <vector>

#include "engine/ini_file.h"
#include "engine/job_states.h"

namespace orvane::shell {

struct BatchTexts {
  std::string Waiting = "等待";
  std::string Converting = "转换中";
  std::string Done = "完成 (%1)";        // %1: the output's size
  std::string Incomplete = "不完整 (%1)";  // %1: the reason
  std::string Failed = "失败";
  // The reasons in the window's language; the message's own lines are English, as every message.
  OutcomeTexts Outcome{
      .CutOff = "被截断",
      .NotAvi = "不是 AVI 文件",
      .NoIndex = "没有索引",
      .NoFrames = "没有帧",
      .TooShort = "太短: %1/%2 帧",
      .TooLong = "太长: %1/%2 帧",
      .OtherSize = "画面 %1x%2, 应为 %3x%4",
      .VirtualDubEnded = "VirtualDub 异常结束 (%1)",
  };
  std::string SecondBatch =
      "VirtualDub is still converting the last batch. Start this one as well? Both are followed, "
      "and this one writes no file of the other.";
};

// The section of the language file and each text's key in it.
inline constexpr std::string_view kBatchTextSection = "Batch";
struct BatchTextKey {
  std::string_view Key;
  std::string BatchTexts::*Text = nullptr;
  std::string OutcomeTexts::*Outcome = nullptr;
};
const std::vector<BatchTextKey>& BatchTextKeys();

// The texts after the language file: a key it lacks keeps the current text.
BatchTexts ReadBatchTexts(const IniFile& language, BatchTexts current);

// 等待, 转换中, 完成 with the output's size, 不完整 with the reason, 失败.
std::string JobStateText(const JobReport& report, const BatchTexts& texts = {});

}  // namespace orvane::shell
