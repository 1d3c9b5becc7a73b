/*
 * Checks the whole clipboard text once, then just the two lines of the switches with both turned
 * over.
 */
#include <gtest/gtest.h>

#include "shell/logic/summary.h"

namespace orvane::shell {
namespace {

TEST(ShellSettingsSummary, LinesWithCaptionsAndValues) {
  SummaryInput in;
  in.Resize = {"视频缩放：", "按比例適應"};
  in.Fps = {"视频帧速：", "18.000"};
  in.VideoSize = {"视频大小：", "320x240[Q8]"};
  in.Vcf = {"视频编码：", "xvid.vcf"};
  in.AudioQuality = {"音频品质：", "44100 Hz, 128 kbps Lame"};
  in.Volume = {"音频音量：", "100"};
  in.Channels = {"声道设置：", ""};
  in.RotateCaption = "右旋90°";
  in.Rotate = false;
  in.LevelsCaption = "提升亮度：";
  in.Levels = true;
  in.LevelsValue = "3";
  // The percent sign, NO and YES(3) are added by SettingsSummary; the empty Channels value still
  // leaves its caption on a line.
  EXPECT_EQ(SettingsSummary(in),
            "Orvane 3.5.0 Config:\r\n\r\n视频缩放：按比例適應\r\n视频帧速：18.000\r\n视频大小：320x240[Q8]\r\n"
            "视频编码：xvid.vcf\r\n音频品质：44100 Hz, 128 kbps Lame\r\n音频音量：100%\r\n声道设置：\r\n"
            "右旋90°NO\r\n提升亮度：YES(3)\r\n");
  in.Rotate = true;
  // LevelsValue still holds "3", so a bare NO shows that it is left out.
  in.Levels = false;
  std::string text = SettingsSummary(in);
  EXPECT_NE(text.find("右旋90°YES\r\n提升亮度：NO\r\n"), std::string::npos);
}

}  // namespace
}  // namespace orvane::shell
