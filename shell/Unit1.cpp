#include "shell/Unit1.h"

#include <filesystem>

#include "engine/batch.h"
#include "engine/config.h"
#include "engine/direct_launch.h"
#include "platform/errors.h"
#include "engine/files.h"
#include "engine/mediainfo.h"
#include "engine/paths.h"
#include "engine/preview.h"
#include "engine/presets.h"
#include "engine/probe.h"
#include "engine/text.h"
#include "engine/version.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/process.h"
#include "shell/logic/commands.h"
#include "shell/logic/languages.h"
#include "shell/logic/list_rows.h"
#include "shell/logic/option_rules.h"
#include "shell/logic/settings_file.h"
#include "shell/logic/summary.h"
#include "shell/ui/clipboard.h"
#include "shell/ui/dialogs.h"
#include "shell/vd_priority.h"

namespace orvane {

TFormMain* FormMain = nullptr;

namespace {

using shell::Command;

constexpr std::string_view kOpenFilter =
    "All Types (*.*)|*.*|RealAudio/RealVideo (*.rm,*.rmvb)|*.rm;*.rmvb|QuickTime file (*.mov)|*.mov|"
    "Audio/video interleave (*.avi)|*.avi|MPEG-1 video/systems stream (*.mpg,*.mpeg,*.mpv,*.m1v,*.dat)|"
    "*.mpg;*.mpeg;*.mpv;*.m1v;*.dat|Windows Media format (*.asf,*.wmv)|*.asf;*.wmv";
constexpr std::string_view kVcfFilter = "VirtualDub files (*.vcf)|*.vcf|所有文件 (*.*)|*.*";
constexpr std::string_view kVirtualDubMissing = "Error: VirtualDub not found, please reinstall Trellane.";
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

void Inform(std::string_view text) {
  ui::CurrentDialogs().Message(text, kAppTitle, ui::BoxIcon::Information);
}

std::string DecimalSeparator() {
  wchar_t sep[8] = L".";
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, 8);
  return ui::Utf8(sep);
}

std::string Now() {
  wchar_t date[80] = L"", time[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, time, 80);
  return ui::Utf8(date) + " " + ui::Utf8(time);
}

void EnsureFolder(const std::string& folder) {
  if (FolderExists(folder)) return;
  std::error_code error;
  std::filesystem::create_directory(PathFromUtf8(folder), error);
  if (!FolderExists(folder)) throw FileError("Cannot create " + folder);
}

// Folder part with its final backslash, and the name after it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  size_t at = path.find_last_of("\\/");
  if (at == std::string::npos) return {"", path};
  return {path.substr(0, at + 1), path.substr(at + 1)};
}

}  // namespace

#define BIND(type, name) name(Form.Get<ui::type>(#name))

TFormMain::TFormMain(const std::string& programDir)
    : Form({"TFormMain", "FormMain", 427, 491}, FormMainControls()),
      BIND(ToolButton, sbAdd), BIND(ToolButton, sbDel), BIND(ToolButton, sbGetFileInfo), BIND(ToolButton, sbPreview),
      BIND(ToolButton, sbBegin), BIND(ToolButton, sbGetHelp), BIND(ToolButton, sbAbout), BIND(ToolButton, sbExit),
      BIND(GroupBox, gbConfig), BIND(Label, lblResize), BIND(Label, lblFps), BIND(Label, lblVideoSize),
      BIND(Label, lblVcf), BIND(Label, lblAudioQuality), BIND(Label, lblVolume), BIND(Label, lblChannels),
      BIND(Label, lblLoadVcfOK), BIND(Label, lblLoadVcf), BIND(Edit, edtDstDirectory), BIND(Edit, edtVideoSizeW),
      BIND(Edit, edtVideoSizeH), BIND(Button, btnSetDstDirectory), BIND(CheckBox, cbStayOnTop),
      BIND(CheckBox, cbCustomVideoSize), BIND(CheckBox, cb2pass), BIND(CheckBox, cbRotate), BIND(CheckBox, cbLevels),
      BIND(CheckBox, cbUseAVISource), BIND(ComboBox, cbLanguage), BIND(ComboBox, cbPriority),
      BIND(ComboBox, cbResize), BIND(ComboBox, cbFPS), BIND(ComboBox, cbVideoSize), BIND(ComboBox, cbVcfFile),
      BIND(ComboBox, cbAudioQuality), BIND(ComboBox, cbChannels), BIND(TimePicker, dtpStartOffset),
      BIND(TimePicker, dtpEndOffset), BIND(SpinEdit, speVolume), BIND(SpinEdit, speLevels), BIND(ListView, lvBAT),
      BIND(StatusBar, StatusBar1) {
  FormMain = this;
  Form.SetTabOrder({"edtDstDirectory", "cbRotate", "cbVcfFile", "cbResize", "cbAudioQuality", "speVolume",
                    "btnSetDstDirectory", "cbPriority", "cbLevels", "speLevels", "cbStayOnTop", "cbLanguage",
                    "dtpStartOffset", "dtpEndOffset", "cbVideoSize", "cbCustomVideoSize", "edtVideoSizeW",
                    "edtVideoSizeH", "cbFPS", "cbChannels", "cb2pass", "lvBAT"});
  for (const ui::ControlSpec& spec : FormMainControls())
    for (const ui::Column& column : spec.Columns) lvBATColumns.emplace_back(column.Header);
  BuildCommands();
  Bind();
  AppDir = programDir;
  Form.StartTimer(1000);
  ui::Guarded([this] { FormCreate(); });
}

#undef BIND

TFormMain::~TFormMain() {
  // The window may outlive this object by a moment: give it back its own message handler.
  if (OldWindowProc && !Form.Closed())
    SetWindowLongPtrW(Form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldWindowProc));
  if (FormMain == this) FormMain = nullptr;
}

void TFormMain::BuildCommands() {
  struct CommandSpec {
    Command Id;
    const char* Name;
    const char* Caption;
    const char* Hint;
    void (TFormMain::*Execute)();
  };
  const CommandSpec commands[] = {
      {Command::RunVD, "aRunVDCmd", "启动ＶＤ(&V)", "启动VirtualDub", &TFormMain::RunVirtualDubCmdExecute},
      {Command::Add, "aAddCmd", "添加文件(&A)", "添加源视频文件到列表", &TFormMain::aAddCmdExecute},
      {Command::Del, "aDelCmd", "删除列表(&D)", "删除列表中的选定文件", &TFormMain::aDelCmdExecute},
      {Command::Clear, "aClearCmd", "清空列表(&C)", "清空列表中的文件", &TFormMain::aClearCmdExecute},
      {Command::Begin, "aBeginCmd", "开始转换(&B)", "开始批量转换作业", &TFormMain::aBeginCmdExecute},
      {Command::GetFileInfo, "aGetFileInfoCmd", "显示信息(&S)", "显示视频文件信息", &TFormMain::aGetFileInfoCmdExecute},
      {Command::CopyFileInfo, "aCopyFileInfoCmd", "复制信息(&I)", "复制视频文件信息（文本）",
       &TFormMain::aCopyFileInfoCmdExecute},
      {Command::GetHelp, "aGetHelpCmd", "获取帮助(&H)", "获取帮助", &TFormMain::aGetHelpCmdExecute},
      {Command::LoadVcf, "aLoadVcfCmd", "导入VCF(&L)", "设置vcf视频配置（可直接把配置文件复制到Vcf目录下）",
       &TFormMain::aLoadVcfCmdExecute},
      {Command::Preview, "aPreviewCmd", "转换预览(&P)", "预览播放所选视频文件", &TFormMain::aPreviewCmdExecute},
      {Command::SaveConfig, "aSaveConfig", "aSaveConfig", "", &TFormMain::aSaveConfigExecute},
  };
  for (const CommandSpec& c : commands) {
    ui::Action a;
    a.Id = static_cast<int>(c.Id);
    a.Name = c.Name;
    a.Caption = c.Caption;
    a.Hint = c.Hint;
    if (c.Execute) a.OnExecute = [this, f = c.Execute] { (this->*f)(); };
    if (c.Id == Command::SaveConfig) a.ShortcutKey = 'C';
    ActionList1.Add(std::move(a));
  }
  ActionList1.OnUpdate = [this] { ActionList1Update(); };
  Form.SetActions(&ActionList1);
  pmList = std::make_unique<ui::PopupMenu>(
      ActionList1, std::vector<ui::PopupMenu::Entry>{{"pmiAdd", "aAddCmd"},
                                                     {"pmiDel", "aDelCmd"},
                                                     {"pmiClear", "aClearCmd"},
                                                     {"N2", ""},
                                                     {"pmiGetFileInfo", "aGetFileInfoCmd"},
                                                     {"pmoCopyFileInfo", "aCopyFileInfoCmd"},
                                                     {"N4", ""},
                                                     {"pmiPreview", "aPreviewCmd"},
                                                     {"pmiBegin", "aBeginCmd"},
                                                     {"pmiRunVD", "aRunVDCmd"},
                                                     {"N3", ""},
                                                     {"pmiGetHelp", "aGetHelpCmd"}});
}

void TFormMain::Bind() {
  auto run = [this](const char* action) { return [this, action] { ActionList1.Get(action).Execute(); }; };
  sbAdd.OnClick = run("aAddCmd");
  sbDel.OnClick = run("aDelCmd");
  sbGetFileInfo.OnClick = run("aGetFileInfoCmd");
  sbPreview.OnClick = run("aPreviewCmd");
  sbBegin.OnClick = run("aBeginCmd");
  sbGetHelp.OnClick = run("aGetHelpCmd");
  sbAbout.OnClick = [this] { sbAboutClick(); };
  sbExit.OnClick = [this] { sbExitClick(); };
  btnSetDstDirectory.OnClick = [this] { btnSetDstDirectoryClick(); };
  cbStayOnTop.OnClick = [this] { cbStayOnTopClick(); };
  cbPriority.OnChange = [this] { cbPriorityChange(); };
  cbVideoSize.OnChange = [this] { cbVideoSizeChange(); };
  cbCustomVideoSize.OnClick = [this] { cbCustomVideoSizeClick(); };
  edtVideoSizeW.OnKeyPress = [this](wchar_t& key) { edtVideoSizeWKeyPress(key); };
  edtVideoSizeH.OnKeyPress = [this](wchar_t& key) { edtVideoSizeHKeyPress(key); };
  edtVideoSizeW.OnExit = [this] { edtVideoSizeExit(); };
  edtVideoSizeH.OnExit = [this] { edtVideoSizeExit(); };
  cbFPS.OnKeyPress = [this](wchar_t& key) { cbFPSKeyPress(key); };
  cbRotate.OnClick = [this] { cbRotateClick(); };
  cbLevels.OnClick = [this] { cbLevelsClick(); };
  gbConfig.OnMouseMove = [this](int x, int y) { gbConfigMouseMove(x, y); };
  lblLoadVcf.OnMouseMove = [this](int x, int y) { lblLoadVcfMouseMove(x, y); };
  lblLoadVcf.OnClick = [this] { aLoadVcfCmdExecute(); };
  cbVcfFile.OnChange = [this] { cbVcfFileChange(); };
  cbLanguage.OnChange = [this] { cbLanguageChange(); };
  lvBAT.OnKeyDown = [this](WORD key) { lvBATKeyDown(key); };
  lvBAT.OnDoubleClick = run("aPreviewCmd");
  lvBAT.OnContextMenu = [this](POINT at) { pmList->Popup(Form, at); };
  Form.OnTimer = [this] { Timer1Timer(); };
  Form.OnClose = [this] { FormClose(); };
}

// Start-up and close --------------------------------------------------------------------------------

void TFormMain::FormCreate() {
  for (ui::ToolButton* b : {&sbAdd, &sbDel, &sbGetFileInfo, &sbPreview, &sbBegin, &sbGetHelp, &sbAbout, &sbExit})
    b->SetText("");
  AppDir = AddPathSeparator(AppDir);
  Form.SetText(kVersionText);
  Form.Centre();
  UpdateVcfList();
  DragAcceptFiles(Form.Handle(), TRUE);
  OldWindowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TFormMain::DropWindowProc)));
  edtDstDirectory.SetText("");
  StatusIdleText = "欢迎使用 " + std::string(kAppTitle);
  Form.OnHint = [this] { ShowHint(); };
  ShowHint();
  ConfigIni = std::make_unique<IniFile>(AppDir + "Config.ini");
  IniFile& ini = *ConfigIni;

  VirtualDubExe.clear();
  if (FileExists(AppDir + "VirtualDub\\VirtualDub.exe")) VirtualDubExe = AppDir + "VirtualDub\\VirtualDub.exe";
  if (!FileExists(VirtualDubExe)) Inform(kVirtualDubMissing);

  cbStayOnTop.SetChecked(ini.ReadBool("Config", "StayOnTop", false));
  cbStayOnTopClick();
  cbAudioQuality.SetIndex(MatchListItem(cbAudioQuality.Items(), ini.ReadString("Config", "AudioBitrate", ""), 5));
  edtDstDirectory.SetText(ini.ReadString("Config", "OutPath", "D:\\"));
  speVolume.SetValue(ini.ReadInteger("Config", "Volume", 100));
  cbFPS.SetText(StoredFpsOrDefault(ini.ReadString("Config", "Fps", "18.000"), "18.000"));
  int vcf = MatchListItem(cbVcfFile.Items(), ini.ReadString("Config", "VcfFile", ""), -1);
  if (vcf < 0 && cbVcfFile.Count() > 5) vcf = 9;
  cbVcfFile.SetIndex(vcf < cbVcfFile.Count() ? vcf : -1);
  cbResize.SetIndex(MatchListItem(cbResize.Items(), ini.ReadString("Config", "Resize", ""), 0));
  cbPriority.SetIndex(MatchListItem(cbPriority.Items(), ini.ReadString("Config", "Priority", ""), 1));
  cbPriorityChange();
  cbRotate.SetChecked(ini.ReadBool("Config", "Rotate", true));
  cbLevels.SetChecked(ini.ReadBool("Config", "UseLevels", false));
  speLevels.SetValue(ini.ReadInteger("Config", "LevelsValue", 3));
  speLevels.SetEnabled(cbLevels.Checked());
  cbVideoSize.SetIndex(MatchListItem(cbVideoSize.Items(), ini.ReadString("Config", "VideoSize", ""), 0));
  cbCustomVideoSize.SetChecked(ini.ReadBool("Config", "CustomVideoSize", false));
  edtVideoSizeW.SetText(StoredSizeOrDefault(ini.ReadString("Config", "VideoWidth", "320"), "320"));
  edtVideoSizeH.SetText(StoredSizeOrDefault(ini.ReadString("Config", "VideoHeight", "240"), "240"));
  if (cbCustomVideoSize.Checked()) {
    edtVideoSizeW.SetEnabled(true);
    edtVideoSizeH.SetEnabled(true);
    Target.TargetWidth = 320;
    Target.TargetHeight = 240;
    SetTargetSizeFromText(Target, edtVideoSizeW.Text(), edtVideoSizeH.Text());
  } else {
    edtVideoSizeW.SetEnabled(false);
    edtVideoSizeH.SetEnabled(false);
    cbVideoSizeChange();
  }
  cbUseAVISource.SetChecked(ini.ReadBool("ConfigX", "UseAVISource", false));
  Target.UseLogo = ini.ReadBool("ConfigX", "UseLogo", true);

  UpdateLanguageList();
  std::string language = ini.ReadString("Config", "Language", "English");
  int index = MatchListItem(cbLanguage.Items(), language, -1);
  if (index < 0) index = MatchListItem(cbLanguage.Items(), "English", -1);
  cbLanguage.SetIndex(index);
  cbLanguageChange();

  EmptyFileInfo = MakeEmptyFileInfo();
  EnsureFolder(AppDir + "vcf\\");
  EnsureFolder(AppDir + "jobs\\");
  GetCustCompData();
}

void TFormMain::FormClose() {
  shell::StoredOptions o;
  o.Language = cbLanguage.Text();
  o.StayOnTop = cbStayOnTop.Checked();
  o.OutPath = edtDstDirectory.Text();
  o.AudioBitrate = cbAudioQuality.Text();
  o.Volume = std::to_string(speVolume.Value());
  o.Fps = cbFPS.Text();
  o.VcfFile = cbVcfFile.Text();
  o.Resize = cbResize.Text();
  o.Priority = cbPriority.Text();
  o.Rotate = cbRotate.Checked();
  o.UseLevels = cbLevels.Checked();
  o.LevelsValue = std::to_string(speLevels.Value());
  o.CustomVideoSize = cbCustomVideoSize.Checked();
  o.VideoWidth = edtVideoSizeW.Text();
  o.VideoHeight = edtVideoSizeH.Text();
  o.UseLogo = Target.UseLogo;
  o.UseAVISource = cbUseAVISource.Checked();
  // A settings file that cannot be written is reported once; the program still ends, and keeps its
  // working folder, since what went wrong may concern the whole application folder.
  bool written = true;
  if (ConfigIni) {
    try {
      for (const shell::IniEntry& e : shell::EntriesWrittenAtClose(o)) ConfigIni->WriteString(e.Section, e.Key, e.Value);
    } catch (const std::exception& e) {
      written = false;
      ui::CurrentDialogs().Message(e.what(), kAppTitle, ui::BoxIcon::Stop);
    }
  }
  ConfigIni.reset();
  const std::string jobs = AppDir + "jobs";
  if (written && !DubInProgress && FolderExists(jobs)) platform::ShellDeleteFolder(jobs);
}

// Status bar, timer and commands ------------------------------------------------------------------

void TFormMain::ShowHint() {
  const std::string& hint = Form.CurrentHint();
  StatusBar1.SetPanelText(1, hint.empty() ? StatusIdleText : hint);
}

void TFormMain::SetStatus(const std::string& text) {
  StatusBar1.SetPanelText(1, text);
  StatusBar1.Repaint();
}

void TFormMain::Timer1Timer() {
  StatusBar1.SetPanelText(0, Now());
  DubInProgress = platform::TopLevelWindowExists("VirtualDub");
  StatusIdleText = std::string(kVersionText) + (DubInProgress ? "(dub in progress)" : "");
  ShowHint();
}

void TFormMain::ActionList1Update() {
  const shell::ListState list{lvBAT.Count(), lvBAT.SelectedCount()};
  for (ui::Action& a : ActionList1.All()) a.Enabled = shell::CommandEnabled(static_cast<Command>(a.Id), list);
}

ConversionSettings TFormMain::Settings() const {
  ConversionSettings s = Target;
  s.edtDstDirectory = edtDstDirectory.Text();
  s.cbLanguage = cbLanguage.Text();
  s.cbPriority = cbPriority.Index();
  s.cbStayOnTop = cbStayOnTop.Checked();
  s.cbResize = cbResize.Index();
  s.cbFPS = cbFPS.Text();
  s.cbVideoSize = cbVideoSize.Index();
  s.cbCustomVideoSize = cbCustomVideoSize.Checked();
  s.edtVideoSizeW = edtVideoSizeW.Text();
  s.edtVideoSizeH = edtVideoSizeH.Text();
  s.cbVcfFile = cbVcfFile.Text();
  s.cb2pass = cb2pass.Checked();
  auto start = dtpStartOffset.Value(), end = dtpEndOffset.Value();
  s.dtpStartOffset = {start.Hours, start.Minutes, start.Seconds};
  s.dtpEndOffset = {end.Hours, end.Minutes, end.Seconds};
  s.cbAudioQuality = cbAudioQuality.Index();
  s.speVolume = speVolume.Value();
  s.cbChannels = cbChannels.Index();
  s.cbLevels = cbLevels.Checked();
  s.speLevels = speLevels.Value();
  s.cbRotate = cbRotate.Checked();
  s.cbUseAVISource = cbUseAVISource.Checked();
  return s;
}

// Option rules ------------------------------------------------------------------------------------

void TFormMain::cbVideoSizeChange() {
  const int index = cbVideoSize.Index();
  if (index < 0) return;
  shell::PresetEffect effect = shell::PresetChosen(index);
  edtVideoSizeW.SetText(effect.Width);
  edtVideoSizeH.SetText(effect.Height);
  SetTargetSizeFromText(Target, edtVideoSizeW.Text(), edtVideoSizeH.Text());
  if (effect.UntickRotate) {
    cbRotate.SetChecked(false);
    cbFPS.SetText(effect.Fps);
  }
}

void TFormMain::cbCustomVideoSizeClick() {
  const bool custom = cbCustomVideoSize.Checked();
  edtVideoSizeW.SetEnabled(custom);
  edtVideoSizeH.SetEnabled(custom);
  cbVideoSize.SetEnabled(!custom);
}

void TFormMain::edtVideoSizeWKeyPress(wchar_t& key) {
  if (!shell::KeepSizeKey(key)) key = 0;
  if (key == 13) {
    edtVideoSizeH.SetFocus();
    key = 0;  // the edit would only beep at it
  }
}

void TFormMain::edtVideoSizeHKeyPress(wchar_t& key) {
  if (!shell::KeepSizeKey(key)) key = 0;
  if (key == 13) {
    edtVideoSizeW.SetFocus();
    key = 0;
  }
}

void TFormMain::edtVideoSizeExit() {
  const std::string width = edtVideoSizeW.Text(), height = edtVideoSizeH.Text();
  if (shell::IsRefusedSize(width, height)) {
    Inform(shell::kOddSizeMessage);
    return;
  }
  SetTargetSizeFromText(Target, width, height);
}

void TFormMain::cbFPSKeyPress(wchar_t& key) {
  if (!shell::KeepFpsKey(key)) key = 0;
}

void TFormMain::cbRotateClick() {
  if (auto fps = shell::FpsAfterRotate(cbVideoSize.Index(), cbRotate.Checked())) cbFPS.SetText(*fps);
}

void TFormMain::cbLevelsClick() { speLevels.SetEnabled(cbLevels.Checked()); }

void TFormMain::cbStayOnTopClick() {
  RECT r;
  GetWindowRect(Form.Handle(), &r);
  SetWindowPos(Form.Handle(), cbStayOnTop.Checked() ? HWND_TOPMOST : HWND_NOTOPMOST, r.left, r.top, r.right - r.left,
               r.bottom - r.top, 0);
}

void TFormMain::gbConfigMouseMove(int, int) {
  lblLoadVcf.SetColour(GetSysColor(COLOR_WINDOWTEXT));
  lblLoadVcf.SetUnderline(false);
}

void TFormMain::lblLoadVcfMouseMove(int x, int y) {
  RECT r;
  GetClientRect(lblLoadVcf.Handle(), &r);
  if (x >= 0 && x <= r.right && y >= 0 && y <= r.bottom) {
    lblLoadVcf.SetColour(kBlue);
    lblLoadVcf.SetUnderline(true);
  }
}

void TFormMain::cbPriorityChange() { WriteVirtualDubPriority(cbPriority.Index(), AppDir); }

void TFormMain::aGetHelpCmdExecute() {
  const std::string help = AppDir + "Readme_CHT.rtf";
  if (FileExists(help))
    platform::StartProgram(help, "", platform::ShowMode::Default);
  else
    Inform("Error: Help file was not found.");
}

void TFormMain::sbAboutClick() {
  Inform(std::string(kVersionText) + "\r" + "Batch video converter for portable media players" + "\r" +
         "Thanks to the authors of VirtualDub, AviSynth and MediaInfo");
}

void TFormMain::sbExitClick() {
  if (ui::CurrentDialogs().AskYesNo("Exit " + std::string(kVersionText) + ", Are you sure ?", kAppTitle)) Form.Close();
}

void TFormMain::aSaveConfigExecute() {
  shell::SummaryInput in;
  in.Resize = {lblResize.Text(), cbResize.Text()};
  in.Fps = {lblFps.Text(), cbFPS.Text()};
  in.VideoSize = {lblVideoSize.Text(), cbVideoSize.Text()};
  in.Vcf = {lblVcf.Text(), cbVcfFile.Text()};
  in.AudioQuality = {lblAudioQuality.Text(), cbAudioQuality.Text()};
  in.Volume = {lblVolume.Text(), speVolume.Text()};
  in.Channels = {lblChannels.Text(), cbChannels.Text()};
  in.RotateCaption = cbRotate.Text();
  in.Rotate = cbRotate.Checked();
  in.LevelsCaption = cbLevels.Text();
  in.Levels = cbLevels.Checked();
  in.LevelsValue = speLevels.Text();
  ui::SetClipboardText(shell::SettingsSummary(in));
}

// Batch list --------------------------------------------------------------------------------------

void TFormMain::BatAdd(const std::string& path) {
  if (FolderExists(path)) return;
  // A script could not name this file: refuse it now rather than convert it into question marks.
  if (!platform::IsAnsiRepresentable(path)) {
    Inform("Error: Source file name cannot be written in the system code page.\n" + path);
    return;
  }
  CurFileInfo = GetTFileInfo(path, Settings(), EmptyFileInfo);
  if (CurFileInfo.Valid) {
    lvBAT.AddRow(path, shell::RowColumns(CurFileInfo, DecimalSeparator()));
  } else {
    Inform("Error: Source file is not valid video file.");
  }
}

void TFormMain::aAddCmdExecute() {
  CurFileInfo = EmptyFileInfo;
  std::vector<std::string> files = ui::CurrentDialogs().OpenFiles({"", std::string(kOpenFilter), true});
  const int n = static_cast<int>(files.size());
  for (int i = 0; i < n; ++i) {
    SetStatus(shell::CountText("Reading file: %d / %d ... ", i + 1, n));
    BatAdd(files[static_cast<size_t>(i)]);
  }
}

void TFormMain::AddDroppedFiles(HDROP drop) {
  struct Finish {
    HDROP drop;
    ~Finish() { DragFinish(drop); }
  } finish{drop};
  const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT k = 0; k < n; ++k) {
    const UINT length = DragQueryFileW(drop, k, nullptr, 0);
    if (length == 0) continue;
    std::wstring path(length + 1, L'\0');
    DragQueryFileW(drop, k, path.data(), length + 1);
    path.resize(length);
    SetStatus(shell::CountText("正在读取文件: %d / %d ... ", static_cast<int>(k + 1), static_cast<int>(n)));
    BatAdd(ui::Utf8(path));
  }
}

LRESULT CALLBACK TFormMain::DropWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  TFormMain* form = FormMain;
  if (!form) return DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_DROPFILES) {
    ui::Guarded([&] { form->AddDroppedFiles(reinterpret_cast<HDROP>(wp)); });
    return 0;
  }
  return CallWindowProcW(form->OldWindowProc, hwnd, msg, wp, lp);
}

void TFormMain::aDelCmdExecute() {
  while (lvBAT.SelectedCount() > 0) lvBAT.Delete(lvBAT.FirstSelected());
}

void TFormMain::aClearCmdExecute() { lvBAT.Clear(); }

void TFormMain::ShowInformation(bool showBox) {
  if (lvBAT.SelectedCount() != 1) return;
  const std::string path = lvBAT.Cell(lvBAT.FirstSelected(), 0);
  if (!FileExists(path)) {
    Inform("Error: Source file is invalid.");
    return;
  }
  const std::string text = FullInformationText(path);
  ui::SetClipboardText(text);
  if (showBox) ui::CurrentDialogs().Message(text, "File information", ui::BoxIcon::Information);
}

void TFormMain::aGetFileInfoCmdExecute() { ShowInformation(true); }
void TFormMain::aCopyFileInfoCmdExecute() { ShowInformation(false); }

void TFormMain::btnSetDstDirectoryClick() {
  if (auto folder = ui::CurrentDialogs().BrowseFolder("Select Directory :")) edtDstDirectory.SetText(*folder);
}

void TFormMain::lvBATKeyDown(WORD key) {
  if (key == VK_DELETE) aDelCmdExecute();
}

// Batch run and codec settings --------------------------------------------------------------------

void TFormMain::aBeginCmdExecute() {
  BatchRequest request;
  request.AppDir = AppDir;
  request.VirtualDubExe = VirtualDubExe;
  for (int i = 0, n = lvBAT.Count(); i < n; ++i) request.Sources.push_back(lvBAT.Cell(i, 0));
  request.Settings = Settings();
  request.CodecLines = VcfLines;
  request.EmptyFileInfo = EmptyFileInfo;
  BatchOutcome outcome =
      RunBatch(RealMediaInfo(), request, [this](int k, int n) { SetStatus(BatchProgressText(k, n)); });
  if (!outcome.Message.empty()) Inform(outcome.Message);
  else if (!outcome.Renamed.empty()) Inform(RenamedOutputsMessage(outcome.Renamed));
}

void TFormMain::UpdateVcfList() {
  cbVcfFile.Clear();
  for (const std::string& name : ListVcfFiles(AppDir + "vcf\\")) cbVcfFile.Add(name);
}

void TFormMain::GetCustCompData() {
  const std::string path = AppDir + "vcf\\" + cbVcfFile.Text();
  if (!FileExists(path)) return;
  if (ReadVcfCodecLines(path, VcfLines)) {
    SetStatus("Vcf设置读取成功！");
    lblLoadVcfOK.SetText("√");
    lblLoadVcfOK.SetColour(kBlue);
  } else {
    SetStatus("Vcf设置读取失败！");
    lblLoadVcfOK.SetText("×");
    lblLoadVcfOK.SetColour(kRed);
  }
}

void TFormMain::cbVcfFileChange() { GetCustCompData(); }

void TFormMain::aLoadVcfCmdExecute() {
  Inform("Attention: This funtion is only for advanced user.  ");
  std::vector<std::string> files = ui::CurrentDialogs().OpenFiles({"Load vcf file", std::string(kVcfFilter), false});
  if (files.empty() || !FileExists(files[0])) return;
  const std::string vcfDir = AppDir + "vcf\\";
  EnsureFolder(vcfDir);
  auto [folder, name] = SplitPath(files[0]);
  if (folder == vcfDir) return;
  if (CopyFileW(ui::Wide(files[0]).c_str(), ui::Wide(vcfDir + name).c_str(), FALSE)) {
    Inform("Load virtualDub configuration file sucessfully!");
    // The file was replaced; its name is listed once.
    if (MatchListItem(cbVcfFile.Items(), name, -1) < 0) cbVcfFile.Add(name);
  } else {
    Inform("Load virtualDub configuration file failed!");
  }
}

// Preview and the direct VirtualDub launch --------------------------------------------------------

void TFormMain::aPreviewCmdExecute() {
  if (lvBAT.SelectedCount() != 1) return;
  CurFileInfo = PreviewSource(RealMediaInfo(), lvBAT.Cell(lvBAT.FirstSelected(), 0), AppDir, Settings(), EmptyFileInfo);
}

void TFormMain::RunVirtualDubCmdExecute() {
  Inform(kAdvancedUserAttention);
  if (lvBAT.SelectedCount() != 1) return;
  const std::string message = LaunchVirtualDubOn(RealMediaInfo(), lvBAT.Cell(lvBAT.FirstSelected(), 0), VirtualDubExe);
  if (!message.empty()) Inform(message);
}

// Interface languages ------------------------------------------------------------------------------

namespace {

shell::TextKind TextKindOf(ui::Kind kind) {
  switch (kind) {
    case ui::Kind::GroupBox: return shell::TextKind::GroupBox;
    case ui::Kind::Label: return shell::TextKind::Label;
    case ui::Kind::Edit: return shell::TextKind::Edit;
    case ui::Kind::SpinEdit: return shell::TextKind::SpinEdit;
    case ui::Kind::ComboBox: return shell::TextKind::ComboBox;
    case ui::Kind::CheckBox: return shell::TextKind::CheckBox;
    case ui::Kind::Button: return shell::TextKind::Button;
    case ui::Kind::TimePicker: return shell::TextKind::TimePicker;
    case ui::Kind::ListView: return shell::TextKind::ListView;
    case ui::Kind::ToolButton: return shell::TextKind::PictureButton;
    case ui::Kind::Bevel:
    case ui::Kind::StatusBar:
    case ui::Kind::ToolBar: break;
  }
  return shell::TextKind::Other;
}

}  // namespace

void TFormMain::UpdateLanguageList() {
  cbLanguage.Clear();
  cbLanguage.SetText("");
  for (const std::string& name : shell::LanguageNames(AppDir)) cbLanguage.Add(name);
}

void TFormMain::cbLanguageChange() {
  shell::WindowTexts now;
  now.FontName = Form.FontName();
  now.FontSize = Form.FontSize();
  for (const ui::ControlSpec& spec : FormMainControls()) {
    const ui::Control& c = Form.Get<ui::Control>(spec.Name);
    shell::ComponentTexts texts{TextKindOf(spec.Kind), spec.Name, c.Text(), c.Hint};
    if (spec.Kind == ui::Kind::ListView) texts.Columns = lvBATColumns;
    now.Components.push_back(std::move(texts));
  }
  for (const ui::Action& a : ActionList1.All())
    now.Components.push_back({shell::TextKind::Command, a.Name, a.Caption, a.Hint});
  for (const ui::PopupMenu::Entry& e : pmList->Entries())
    now.Components.push_back({shell::TextKind::MenuItem, e.Name, pmList->Caption(e), "", {}, e.ActionName});

  std::optional<shell::AppliedLanguage> applied =
      shell::LoadLanguage(AppDir, cbLanguage.Text(), std::move(now), *ConfigIni);
  if (!applied) return;

  Form.SetFont(applied->Window.FontName, applied->Window.FontSize, {"lblVideoSizeW", "lblLoadVcfOK"});
  for (const shell::ComponentTexts& t : applied->Window.Components) {
    switch (t.Kind) {
      case shell::TextKind::Command: {
        ui::Action& a = ActionList1.Get(t.Name);
        a.Caption = t.Caption;
        a.Hint = t.Hint;
        break;
      }
      case shell::TextKind::MenuItem:
        if (!t.Command.empty()) pmList->SetCaption(t.Name, t.Caption);
        break;
      case shell::TextKind::ListView:
        lvBATColumns = t.Columns;
        for (size_t i = 0; i < t.Columns.size(); ++i) lvBAT.SetColumnHeader(static_cast<int>(i), t.Columns[i]);
        lvBAT.Hint = t.Hint;
        break;
      default: {
        ui::Control& c = Form.Get<ui::Control>(t.Name);
        if (c.Text() != t.Caption) {
          c.SetText(t.Caption);
          if (t.Kind == shell::TextKind::Label) Form.FitLabel(c);
        }
        c.Hint = t.Hint;
      }
    }
  }
  // The lists are filled from code: no change rule runs.
  for (const shell::OptionList& list : applied->Lists) {
    ui::ComboBox& combo = Form.Get<ui::ComboBox>(list.Name);
    combo.Clear();
    for (const std::string& item : list.Items) combo.Add(item);
    combo.SetIndex(list.Index);
  }
  pmList->Refresh();
  RedrawWindow(Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace orvane
