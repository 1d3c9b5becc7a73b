// The main window: construction, commands and their bindings, status bar and timer.
#include "shell/Unit1.h"

#include <filesystem>

#include "platform/errors.h"
#include "engine/files.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "engine/version.h"
#include "platform/process.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/commands.h"
#include "shell/logic/help_document.h"
#include "shell/ui/dialogs.h"

namespace orvane {

TFormMain* FormMain = nullptr;

void Inform(std::string_view text) {
  ui::CurrentDialogs().Message(text, kAppTitle, ui::BoxIcon::Information);
}


namespace {

using shell::Command;

// The user's short date and time; now when none is given.
std::string Clock(const SYSTEMTIME* at = nullptr) {
  wchar_t date[80] = L"", time[80] = L"";
  GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, at, nullptr, date, 80);
  GetTimeFormatW(LOCALE_USER_DEFAULT, 0, at, nullptr, time, 80);
  return ui::Utf8(date) + " " + ui::Utf8(time);
}

// The clock at its widest this year: two-digit month and day, an evening hour.
std::string WidestClock() {
  SYSTEMTIME at{};
  GetLocalTime(&at);
  // December 28 is a valid date in any year and has two digits in both fields. 23:58:58 stays at
  // two digits on a 12-hour clock too, where it reads 11:58:58 with the evening mark.
  at.wMonth = 12;
  at.wDay = 28;
  at.wDayOfWeek = 0;
  at.wHour = 23;
  at.wMinute = at.wSecond = 58;
  return Clock(&at);
}

}  // namespace

// Binds a reference member to the control of the same name: BIND(Edit, edtDstDirectory) becomes
// edtDstDirectory(Form.Get<ui::Edit>("edtDstDirectory")). Renaming a member therefore means
// renaming its control in FormMainControls as well.
#define BIND(type, name) name(Form.Get<ui::type>(#name))

// Form is declared before the control references, so it is built first and the lookups in the
// initializer list have a window to search. The body then wires commands and handlers before the
// start-up steps run, since those steps may already show boxes or start an adding.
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
  ui::SetDialogOwner(Form.Handle());  // nothing in the window changes under a box
  // Row by row, left to right, as the window reads.
  Form.SetTabOrder({"edtDstDirectory", "btnSetDstDirectory", "cbStayOnTop", "cbLanguage", "cbPriority", "cbResize",
                    "cbFPS", "cbVideoSize", "cbCustomVideoSize", "edtVideoSizeW", "edtVideoSizeH", "cbVcfFile",
                    "cb2pass", "dtpStartOffset", "dtpEndOffset", "cbAudioQuality", "speVolume", "cbRotate",
                    "cbLevels", "speLevels", "cbChannels", "lvBAT"});
  // Collects the headers of whichever controls describe columns, so the result matches lvBAT only
  // while no other control has columns.
  for (const ui::ControlSpec& spec : FormMainControls())
    for (const ui::Column& column : spec.Columns) lvBATColumns.emplace_back(column.Header);
  BuildCommands();
  Bind();
  AppDir = programDir;
  // Sized once for the widest text, because Timer1Timer puts a new clock into this panel on each
  // tick.
  StatusBar1.FitFirstPanel(WidestClock());
  Form.StartTimer(1000);
  // Each start-up step has a guard of its own, so that an exception in one does not keep the later
  // ones from running.
  ui::Guarded([this] { FormCreate(); });
  ui::Guarded([this] { RestoreWindowPlace(); });
  // Start-up goes on without it.
  if (!FileExists(VirtualDubExe)) Inform(Text(TextId::VirtualDubMissing, {AppDir + std::string(kVirtualDubInAppDir)}));
  ui::Guarded([this] { RestoreBatchList(); });
  // Once the list is back, so that the rows can show their states.
  ui::Guarded([this] {
    // Restoring the list may have started an adding. WaitsForAdding then queues the call and
    // returns true, and RunWaitingCommands makes it once the adding has ended, even if it was
    // cancelled; with no adding under way the call is made here.
    if (!WaitsForAdding(&TFormMain::FollowFoundBatches)) FollowFoundBatches();
  });
}

#undef BIND

TFormMain::~TFormMain() {
  // The window may outlive this object by a moment: give it back its own message handler.
  if (OldWindowProc && !Form.Closed())
    SetWindowLongPtrW(Form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OldWindowProc));
  // If another window has since put itself into FormMain, the pointer and the dialog owner are
  // that window's and stay as they are.
  if (FormMain != this) return;
  FormMain = nullptr;
  ui::SetDialogOwner(nullptr);
}

// Turns one table of commands into the actions that the menus, shortcuts and toolbar buttons
// share. To add a command, add a row here, a case for its Id in shell::CommandEnabled if it needs
// a rule, and its name to the menus or to Bind.
void TFormMain::BuildCommands() {
  // Key: runs the command wherever the focus is (with Ctrl when so marked); the key text is what
  // the menu shows, also for the list's own keys (Delete, Enter).
  struct CommandSpec {
    Command Id;
    // The action's key: the menu entries below and the run calls in Bind find the action by this
    // text, so a change here has to be made there too.
    const char* Name;
    const char* Caption;
    const char* Hint;
    void (TFormMain::*Execute)();
    // Zero sets no window-wide shortcut. Del and Enter are left that way although their KeyText is
    // shown, because a key that works wherever the focus is would also act while the user edits a
    // text box.
    WORD Key = 0;
    bool Ctrl = false;
    const char* KeyText = "";
  };
  const CommandSpec commands[] = {
      {Command::RunVD, "aRunVDCmd", "启动ＶＤ(&V)", "启动VirtualDub", &TFormMain::RunVirtualDubCmdExecute},
      {Command::Add, "aAddCmd", "添加文件(&A)", "添加源视频文件到列表", &TFormMain::aAddCmdExecute, 'O', true, "Ctrl+O"},
      {Command::AddFolder, "aAddFolderCmd", "添加文件夹(&O)…", "添加文件夹及其子文件夹中的所有视频文件到列表",
       &TFormMain::aAddFolderCmdExecute},
      {Command::Del, "aDelCmd", "删除列表(&D)", "删除列表中的选定文件", &TFormMain::aDelCmdExecute, 0, false, "Del"},
      {Command::Clear, "aClearCmd", "清空列表(&C)", "清空列表中的文件", &TFormMain::aClearCmdExecute},
      {Command::Begin, "aBeginCmd", "开始转换(&B)", "开始批量转换作业", &TFormMain::aBeginCmdExecute, VK_F5, false, "F5"},
      {Command::Retry, "aRetryCmd", "重新转换失败的文件(&R)", "再次转换上一批中失败或不完整的文件",
       &TFormMain::aRetryCmdExecute},
      {Command::SkipDone, "aSkipDoneCmd", "只转换未完成的文件(&N)", "跳过输出文件已完整且设置相同的文件",
       &TFormMain::aSkipDoneCmdExecute},
      {Command::Stop, "aStopCmd", "停止转换(&T)", "结束VirtualDub：当前文件停止，其后的文件不转换", &TFormMain::aStopCmdExecute,
       'T', true, "Ctrl+T"},
      {Command::StopAfter, "aStopAfterCmd", "完成当前文件后停止(&F)", "当前文件转换完成后停止，其后的文件不转换",
       &TFormMain::aStopAfterCmdExecute, 'F', true, "Ctrl+F"},
      {Command::Pause, "aPauseCmd", "暂停(&U)", "暂停或继续VirtualDub的转换", &TFormMain::aPauseCmdExecute, VK_PAUSE, false,
       "Pause"},
      {Command::GetFileInfo, "aGetFileInfoCmd", "显示信息(&S)", "显示视频文件信息", &TFormMain::aGetFileInfoCmdExecute},
      {Command::CopyFileInfo, "aCopyFileInfoCmd", "复制信息(&I)", "复制视频文件信息（文本）",
       &TFormMain::aCopyFileInfoCmdExecute},
      {Command::GetHelp, "aGetHelpCmd", "获取帮助(&H)", "获取帮助", &TFormMain::aGetHelpCmdExecute, VK_F1, false, "F1"},
      {Command::LoadVcf, "aLoadVcfCmd", "导入VCF(&L)", "设置vcf视频配置（可直接把配置文件复制到Vcf目录下）",
       &TFormMain::aLoadVcfCmdExecute},
      {Command::Preview, "aPreviewCmd", "转换预览(&P)", "预览播放所选视频文件", &TFormMain::aPreviewCmdExecute, 0,
       false, "Enter"},
      {Command::SaveConfig, "aSaveConfig", "aSaveConfig", "", &TFormMain::aSaveConfigExecute, 'C', true},
  };
  for (const CommandSpec& c : commands) {
    ui::Action a;
    // ActionList1Update casts this number back to a Command to decide whether the action is
    // enabled.
    a.Id = static_cast<int>(c.Id);
    a.Name = c.Name;
    a.Caption = c.Caption;
    a.Hint = c.Hint;
    // The member pointer is copied into the handler, because the table is local and gone once this
    // method returns; capturing c by reference would leave the handler dangling.
    if (c.Execute) a.OnExecute = [this, f = c.Execute] { (this->*f)(); };
    a.ShortcutKey = c.Key;
    a.ShortcutCtrl = c.Ctrl;
    a.KeyText = c.KeyText;
    ActionList1.Add(std::move(a));
  }
  ActionList1.OnUpdate = [this] { ActionList1Update(); };
  Form.SetActions(&ActionList1);
  // Each entry pairs an item name with an action name. N2, N3 and N4 name no action and stand
  // between the groups. ActionList1Update changes the caption of pmiPause by its item name.
  pmList = std::make_unique<ui::PopupMenu>(
      ActionList1, std::vector<ui::PopupMenu::Entry>{{"pmiAdd", "aAddCmd"},
                                                     {"pmiAddFolder", "aAddFolderCmd"},
                                                     {"pmiDel", "aDelCmd"},
                                                     {"pmiClear", "aClearCmd"},
                                                     {"N2", ""},
                                                     {"pmiGetFileInfo", "aGetFileInfoCmd"},
                                                     {"pmoCopyFileInfo", "aCopyFileInfoCmd"},
                                                     {"N4", ""},
                                                     {"pmiPreview", "aPreviewCmd"},
                                                     {"pmiBegin", "aBeginCmd"},
                                                     {"pmiRetry", "aRetryCmd"},
                                                     {"pmiSkipDone", "aSkipDoneCmd"},
                                                     {"pmiPause", "aPauseCmd"},
                                                     {"pmiStopAfter", "aStopAfterCmd"},
                                                     {"pmiStop", "aStopCmd"},
                                                     {"pmiRunVD", "aRunVDCmd"},
                                                     {"N3", ""},
                                                     {"pmiGetHelp", "aGetHelpCmd"}});
  // The add button's own menu: files or a folder.
  pmAdd = std::make_unique<ui::PopupMenu>(
      ActionList1, std::vector<ui::PopupMenu::Entry>{{"pmaFiles", "aAddCmd"}, {"pmaFolder", "aAddFolderCmd"}});
}

void TFormMain::Bind() {
  // Makes a handler that looks the action up by name at the time of the click, so a button runs
  // the same action as the menu. The handler keeps only the pointer to the name, which must
  // outlive it, as string literals do.
  auto run = [this](const char* action) { return [this, action] { ActionList1.Get(action).Execute(); }; };
  sbAdd.OnClick = run("aAddCmd");
  sbAdd.OnMenu = [this](POINT at) { pmAdd->Popup(Form, at); };
  sbDel.OnClick = run("aDelCmd");
  sbGetFileInfo.OnClick = run("aGetFileInfoCmd");
  sbPreview.OnClick = run("aPreviewCmd");
  sbBegin.OnClick = run("aBeginCmd");
  sbGetHelp.OnClick = run("aGetHelpCmd");
  // About and Exit have no row in the command table, so their buttons call the methods directly.
  sbAbout.OnClick = [this] { sbAboutClick(); };
  sbExit.OnClick = [this] { sbExitClick(); };
  btnSetDstDirectory.OnClick = [this] { btnSetDstDirectoryClick(); };
  cbStayOnTop.OnClick = [this] { cbStayOnTopClick(); };
  cbPriority.OnChange = [this] { cbPriorityChange(); };
  cbVideoSize.OnChange = [this] { cbVideoSizeChange(); };
  cbCustomVideoSize.OnClick = [this] { cbCustomVideoSizeClick(); };
  // The key is passed by reference, so that the handler can replace or drop the character before
  // the box takes it.
  edtVideoSizeW.OnKeyPress = [this](wchar_t& key) { edtVideoSizeWKeyPress(key); };
  edtVideoSizeH.OnKeyPress = [this](wchar_t& key) { edtVideoSizeHKeyPress(key); };
  // Width and height share one check on leaving. Its bool result is not needed here, as the method
  // itself reports a refused value and puts the old one back.
  edtVideoSizeW.OnExit = [this] { edtVideoSizeExit(); };
  edtVideoSizeH.OnExit = [this] { edtVideoSizeExit(); };
  cbFPS.OnKeyPress = [this](wchar_t& key) { cbFPSKeyPress(key); };
  cbFPS.OnChange = [this] { cbFPSChange(); };
  cbFPS.OnExit = [this] { cbFPSExit(); };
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
  lvBAT.OnRowsRemoved = [this] { lvBATRowsChanged(); };
  Form.OnPosted = [this](WPARAM value) { FormPosted(value); };
  Form.OnTimer = [this] { Timer1Timer(); };
  // While files are being added, CloseQuery answers false and queues another Form.Close, so the
  // window closes by itself after the adding. Otherwise the answer depends on whether a batch is
  // still converting.
  Form.OnCloseQuery = [this] { return CloseQuery(); };
  Form.OnClose = [this] { FormClose(); };
  // Does nothing when no adding runs. Otherwise it also drops the addings still waiting their
  // turn, but keeps other waiting commands, which then run.
  Form.OnEscape = [this] { CancelAdding(); };
}

// Status bar, timer and commands ------------------------------------------------------------------

void TFormMain::ShowHint() {
  const std::string& hint = Form.CurrentHint();
  StatusBar1.SetPanelText(1, hint.empty() ? StatusIdleText : hint);
}

// Shows a passing message. It lasts only until the next ShowHint, at the latest on the next timer
// tick, which puts the hint or StatusIdleText back.
void TFormMain::SetStatus(const std::string& text) {
  StatusBar1.SetPanelText(1, text);
  // Painted at once, since the caller may go on working on this thread and hold up the ordinary
  // paint message.
  StatusBar1.Repaint();
}

void TFormMain::Timer1Timer() {
  StatusBar1.SetPanelText(0, Clock());
  DubInProgress = Follow.VirtualDubRuns();
  // The idle text is built anew on each tick, so progress from a batch that has ended does not
  // linger. The order matters: ShowJobStates may replace the text, and ShowHint then puts the
  // result on the bar.
  StatusIdleText = std::string(kVersionText) + (DubInProgress ? Text(TextId::DubInProgress) : "");
  ShowJobStates();  // while a batch runs, the idle text tells how far it is
  ShowHint();
}

void TFormMain::ActionList1Update() {
  // One snapshot serves all commands, so they are judged by the same state. The values are given
  // by position and must keep the order of the fields in shell::ListState.
  const shell::ListState list{lvBAT.Count(), lvBAT.SelectedCount(), !Follow.RetryRows().empty(), Follow.Converting(),
                              Follow.Paused()};
  for (ui::Action& a : ActionList1.All()) a.Enabled = shell::CommandEnabled(static_cast<Command>(a.Id), list);
  pmList->SetCaption("pmiPause", Follow.Paused() ? Text(TextId::ResumeCommand) : "");  // else the command's own
}

ConversionSettings TFormMain::Settings() const {
  // Starts from Target because the target size, aspect and logo choice have no control to be read
  // from; the lines below overwrite the rest. Boxes are read as they stand, even half typed, so
  // StartAdding first calls FocusedBoxAccepted, except when restoring the saved list.
  ConversionSettings s = Target;
  s.edtDstDirectory = edtDstDirectory.Text();
  s.cbLanguage = cbLanguage.Selected();
  // Lists read by Index are stored as positions, so reordering their entries changes what a stored
  // setting means. The frame rate and codec file are taken as text instead.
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

// Help, About and Exit ----------------------------------------------------------------------------

void TFormMain::aGetHelpCmdExecute() {
  // The file name comes from the interface texts, so each language can name its own help document.
  const std::string help = shell::HelpDocumentPath(AppDir, Text(TextId::HelpFile));
  if (FileExists(help))
    platform::StartProgram(help, "", platform::ShowMode::Default);
  else
    Inform(Text(TextId::HelpMissing));
}

void TFormMain::sbAboutClick() {
  Inform(std::string(kVersionText) + "\r" + Text(TextId::AboutCredits1) + "\r" + Text(TextId::AboutCredits2));
}

void TFormMain::sbExitClick() {
  // Yes only asks the form to close; CloseQuery can still put that off or refuse it.
  if (ui::CurrentDialogs().AskYesNo(Text(TextId::ExitQuestion, {kVersionText}), kAppTitle)) Form.Close();
}

}  // namespace orvane
