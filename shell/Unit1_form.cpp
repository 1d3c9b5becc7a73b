// The main window's description: every control with its kind, place, texts, hint and items.
#include "shell/Unit1.h"

#include <array>

#include "engine/presets.h"
#include "shell/resource_ids.h"

namespace orvane {

namespace {

using ui::Kind;

// Turns a fixed table of option texts into the vector that a combo box's Items takes. N is deduced
// from the argument, so kPriorities, kResizeModes, kFrameRates and kChannelModes may differ in
// length, and a table can gain an entry without a change here. Only the views are copied, not the
// characters they point at: those must live as long as the list of controls, which is kept until
// the program ends. Entries keep their table order, and none of the combo boxes filled this way
// has kSorted to change it.
template <size_t N>
std::vector<std::string_view> Texts(const std::array<std::string_view, N>& table) {
  // The braces hold the two ends of a range, not two elements. An iterator over the table does not
  // convert to std::string_view, so the vector's range constructor is chosen: a table of 4 texts
  // gives 4 entries, not 2, and an empty table gives an empty vector.
  return {table.begin(), table.end()};
}

}  // namespace

// Name is the key of an entry: cbLanguageChange walks this list and fetches each live control with
// Form.Get by that name, so a renamed entry must be renamed wherever it is looked up. Place is
// left, top, width and height, and labels may leave out the size. A control with a Parent is
// placed from that parent's corner: edtDstDirectory at {80, 20} in gbConfig at {4, 56} comes to
// about {84, 76} in the window. A new row in gbConfig must end above its height of 258, and a
// taller gbConfig would run into lvBAT, which starts at 320.
const std::vector<ui::ControlSpec>& FormMainControls() {
  // Built once, on the first call, so VideoSizeItemTexts and AudioQualityItemTexts are also asked
  // only then. Designated initialisers must follow the order in which ControlSpec declares its
  // members, or the entry does not compile; members left out take their defaults. Each parent
  // stands before its children. The columns of lvBAT are used by number elsewhere: 0 is the source
  // path and 5 the state (kStateColumn), so a column put between them means changing that
  // constant. Their widths add up to 397 of the list's 418, which leaves 21.
  static const std::vector<ui::ControlSpec> controls = {
      {.Name = "ToolBar1", .Kind = Kind::ToolBar, .Place = {0, 0, 427, 52}, .Options = ui::kGrowsWide},
      {.Name = "sbAdd", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {0, 2, 50, 45},
       .Hint = "添加源视频文件到列表", .Tooltip = true, .Picture = IDI_ADD},
      {.Name = "sbDel", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {50, 2, 50, 45},
       .Hint = "删除列表中的选定文件", .Tooltip = true, .Picture = IDI_DEL},
      {.Name = "sbGetFileInfo", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {100, 2, 50, 45},
       .Hint = "显示视频文件信息", .Tooltip = true, .Picture = IDI_INFO},
      {.Name = "sbPreview", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {150, 2, 50, 45},
       .Hint = "预览播放所选视频文件", .Tooltip = true, .Picture = IDI_PREVIEW},
      {.Name = "sbBegin", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {200, 2, 50, 45},
       .Hint = "开始批量转换作业", .Tooltip = true, .Picture = IDI_BEGIN},
      {.Name = "sbGetHelp", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {250, 2, 50, 45},
       .Hint = "获取帮助", .Tooltip = true, .Picture = IDI_HELP},
      {.Name = "sbAbout", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {300, 2, 50, 45},
       .Hint = "关于本程序", .Tooltip = true, .Picture = IDI_ABOUT},
      {.Name = "sbExit", .Kind = Kind::ToolButton, .Parent = "ToolBar1", .Place = {350, 2, 50, 45},
       .Hint = "退出 Orvane", .Tooltip = true, .Picture = IDI_EXIT},

      {.Name = "gbConfig", .Kind = Kind::GroupBox, .Place = {4, 56, 418, 258}, .Text = "常规设置",
       .Hint = "批量转换设置"},
      {.Name = "lblDstDirectory", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 24}, .Text = "输出目录："},
      {.Name = "edtDstDirectory", .Kind = Kind::Edit, .Parent = "gbConfig", .Place = {80, 20, 180, 21},
       .Hint = "批量转换输出目录", .Tooltip = true, .Options = ui::kReadOnly},
      {.Name = "btnSetDstDirectory", .Kind = Kind::Button, .Parent = "gbConfig", .Place = {268, 20, 23, 22},
       .Text = "..."},
      {.Name = "cbStayOnTop", .Kind = Kind::CheckBox, .Parent = "gbConfig", .Place = {308, 24, 95, 13},
       .Text = "停留在最顶端", .Hint = "停留在最顶端"},
      {.Name = "lblLanguage", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 48}, .Text = "Language："},
      {.Name = "cbLanguage", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {80, 44, 180, 21},
       .Hint = "选择语言种类", .Tooltip = true, .Options = ui::kSorted},
      {.Name = "lblPriority", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {268, 48}, .Text = "优先级别："},
      {.Name = "cbPriority", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {344, 44, 68, 21},
       .Hint = "设置程序优先级，注意：高优先级会使系统反应缓慢", .Tooltip = true, .Items = Texts(kPriorities)},
      {.Name = "lblVideoConfig", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 64}, .Text = "视频设置"},
      {.Name = "Bevel1", .Kind = Kind::Bevel, .Parent = "gbConfig", .Place = {2, 71, 414, 2}},
      {.Name = "lblResize", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 84}, .Text = "视频缩放："},
      {.Name = "cbResize", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {80, 80, 180, 21},
       .Hint = "视频尺寸调整", .Tooltip = true, .Items = Texts(kResizeModes)},
      {.Name = "lblFps", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {268, 84}, .Text = "视频帧速："},
      {.Name = "cbFPS", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {344, 80, 68, 21}, .Text = "20.000",
       .Items = Texts(kFrameRates), .Options = ui::kEditable},
      {.Name = "lblVideoSize", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 108}, .Text = "视频大小："},
      {.Name = "cbVideoSize", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {80, 104, 90, 21},
       .Hint = "选择画面大小", .Tooltip = true, .Items = VideoSizeItemTexts()},
      {.Name = "cbCustomVideoSize", .Kind = Kind::CheckBox, .Parent = "gbConfig", .Place = {188, 108, 69, 17},
       .Text = "自定义：", .Hint = "自定义画面大小", .Tooltip = true},
      {.Name = "edtVideoSizeW", .Kind = Kind::Edit, .Parent = "gbConfig", .Place = {260, 104, 68, 21},
       .Hint = "自定义画面宽度", .Tooltip = true, .MaxLength = 4},
      {.Name = "lblVideoSizeW", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {332, 108}, .Text = "X",
       .Options = ui::kOwnFont},
      {.Name = "edtVideoSizeH", .Kind = Kind::Edit, .Parent = "gbConfig", .Place = {344, 104, 68, 21},
       .Hint = "自定义画面高度", .Tooltip = true, .MaxLength = 4},
      {.Name = "lblVcf", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 132}, .Text = "视频编码："},
      {.Name = "cbVcfFile", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {80, 128, 180, 21},
       .Hint = "设置vcf视频编码配置（可直接把配置文件复制到Vcf目录下）", .Tooltip = true, .Options = ui::kSorted},
      {.Name = "lblLoadVcfOK", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {268, 128, 16, 20}, .Text = "...",
       .Options = ui::kBigBold},
      {.Name = "lblLoadVcf", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {288, 136, 44, 13},
       .Text = "导入VCF", .Hint = "导入VCF配置文件（仅视频）", .Tooltip = true, .Options = ui::kHandCursor},
      {.Name = "cb2pass", .Kind = Kind::CheckBox, .Parent = "gbConfig", .Place = {344, 132, 50, 21}, .Text = "2pass"},
      {.Name = "lblOffset", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 156}, .Text = "视频范围："},
      {.Name = "dtpStartOffset", .Kind = Kind::TimePicker, .Parent = "gbConfig", .Place = {80, 154, 90, 21},
       .Hint = "设置从起点开始偏移的时间", .Tooltip = true},
      {.Name = "dtpEndOffset", .Kind = Kind::TimePicker, .Parent = "gbConfig", .Place = {169, 154, 90, 21},
       .Hint = "设置从终点开始偏移的时间", .Tooltip = true},
      {.Name = "lblOffset2", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {280, 160},
       .Text = "（起点偏移，终点偏移）"},
      {.Name = "lblAudioConfig", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 176}, .Text = "音频设置"},
      {.Name = "Bevel2", .Kind = Kind::Bevel, .Parent = "gbConfig", .Place = {2, 184, 414, 2}},
      {.Name = "lblAudioQuality", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 196}, .Text = "音频品质："},
      {.Name = "cbAudioQuality", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {80, 192, 180, 21},
       .Hint = "音频品质设置（品质高则码率高）", .Tooltip = true, .Items = AudioQualityItemTexts()},
      {.Name = "lblVolume", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {268, 196}, .Text = "音频音量："},
      {.Name = "lblVolume2", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {388, 196}, .Text = "%"},
      {.Name = "speVolume", .Kind = Kind::SpinEdit, .Parent = "gbConfig", .Place = {344, 192, 68, 22}, .Text = "100",
       .Hint = "音频音量设置", .Tooltip = true, .Min = 15, .Max = 980},
      {.Name = "lblFilter", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {8, 212}, .Text = "滤镜设置"},
      {.Name = "Bevel3", .Kind = Kind::Bevel, .Parent = "gbConfig", .Place = {2, 219, 414, 2}},
      {.Name = "cbRotate", .Kind = Kind::CheckBox, .Parent = "gbConfig", .Place = {8, 232, 68, 17},
       .Text = "右旋90°", .Hint = "视频右旋90度（可使视频播放更加流畅）", .Tooltip = true},
      {.Name = "cbLevels", .Kind = Kind::CheckBox, .Parent = "gbConfig", .Place = {80, 232, 90, 17},
       .Text = "提升亮度：", .Hint = "提升画面亮度", .Tooltip = true},
      {.Name = "speLevels", .Kind = Kind::SpinEdit, .Parent = "gbConfig", .Place = {168, 228, 90, 22}, .Text = "2",
       .Hint = "设置画面亮度，范围：1 至 10（默认 3）", .Tooltip = true, .Min = 1, .Max = 10},
      {.Name = "lblChannels", .Kind = Kind::Label, .Parent = "gbConfig", .Place = {268, 232}, .Text = "声道设置："},
      {.Name = "cbChannels", .Kind = Kind::ComboBox, .Parent = "gbConfig", .Place = {344, 228, 68, 21},
       .Items = Texts(kChannelModes)},

      {.Name = "lvBAT", .Kind = Kind::ListView, .Place = {4, 320, 418, 149},
       // They fit the list with room for a scroll bar: the name and the state first, whole; what the
       // narrow columns between them cut short shows in the row's tip.
       .Columns = {{"源文件", 145}, {"格式", 30}, {"大小", 36}, {"码率", 38}, {"分辨率", 44}, {"状态", 104}},
       .Options = ui::kMultiSelect | ui::kGrowsWide | ui::kGrowsTall},
      {.Name = "StatusBar1", .Kind = Kind::StatusBar, .Place = {0, 472, 427, 19}},
      {.Name = "cbUseAVISource", .Kind = Kind::CheckBox, .Place = {288, 424, 121, 17}, .Text = "UseAVISource",
       .Options = ui::kHidden},
  };
  // Callers get a reference to the one list, valid until the program ends, so they can walk it
  // without a copy and cannot change it. The texts and hints in it are those the program is built
  // with. A language change writes to the live controls and leaves this list alone, so code that
  // wants what the window shows now must ask the control, as cbLanguageChange does with Text and
  // Hint.
  return controls;
}

}  // namespace orvane
