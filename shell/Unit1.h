#pragma once
// The main window FormMain: its controls, commands and handlers, start-up and close.
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include "engine/batch.h"
#include "engine/config.h"
#include "engine/file_info.h"
#include "engine/ini_file.h"
#include "engine/batch_follow.h"
#include "engine/saved_list.h"
#include "engine/settings.h"
#include "engine/vcf.h"
#include "shell/file_adding.h"
#include "shell/logic/refused_files.h"
#include "shell/logic/restore_message.h"
#include "shell/logic/window_place.h"
#include "shell/ui/actions.h"
#include "shell/ui/controls.h"
#include "shell/ui/form.h"

namespace orvane {

// The window's description, in creation order.
const std::vector<ui::ControlSpec>& FormMainControls();

class TFormMain {
 public:
  // Builds the window and runs start-up; `programDir` is the folder of the program.
  explicit TFormMain(const std::string& programDir);
  ~TFormMain();

  ui::Form Form;
  ui::ActionList ActionList1;
  std::unique_ptr<ui::PopupMenu> pmList;
  std::unique_ptr<ui::PopupMenu> pmAdd;  // the add button's menu

  // Controls, bound by name to the description.
  ui::ToolButton &sbAdd, &sbDel, &sbGetFileInfo, &sbPreview, &sbBegin, &sbGetHelp, &sbAbout, &sbExit;
  ui::GroupBox& gbConfig;
  ui::Label &lblResize, &lblFps, &lblVideoSize, &lblVcf, &lblAudioQuality, &lblVolume, &lblChannels;
  ui::Label &lblLoadVcfOK, &lblLoadVcf;
  ui::Edit &edtDstDirectory, &edtVideoSizeW, &edtVideoSizeH;
  ui::Button& btnSetDstDirectory;
  ui::CheckBox &cbStayOnTop, &cbCustomVideoSize, &cb2pass, &cbRotate, &cbLevels, &cbUseAVISource;
  ui::ComboBox &cbLanguage, &cbPriority, &cbResize, &cbFPS, &cbVideoSize, &cbVcfFile, &cbAudioQuality, &cbChannels;
  ui::TimePicker &dtpStartOffset, &dtpEndOffset;
  ui::SpinEdit &speVolume, &speLevels;
  ui::ListView& lvBAT;
  ui::StatusBar& StatusBar1;

  // Shared state, alive as long as the window.
  std::string AppDir;
  std::string VirtualDubExe;
  std::unique_ptr<IniFile> ConfigIni;
  std::string StatusIdleText;
  bool DubInProgress = false;
  TFileInfo EmptyFileInfo;
  TFileInfo CurFileInfo;
  WNDPROC OldWindowProc = nullptr;
  VcfCodecLines VcfLines;
  ConversionSettings Target;  // only TargetWidth, TargetHeight, TargetAspect and UseLogo are kept here
  int PriorityWritten = -1;    // the cbPriority index last given to VirtualDub's preferences
  std::string FpsInEffect;     // the cbFPS text last taken: what a refused one goes back to
  std::optional<bool> VcfRead;  // whether the chosen codec file was read, once one was tried

  // Column titles of lvBAT as last set (the list view cannot give them back).
  std::vector<std::string> lvBATColumns;

  // The batches VirtualDub runs, each followed to its end, and what the state column shows of them.
  BatchFollow Follow;
  bool KeptAwake = false;  // the system is asked not to sleep: while a followed VirtualDub runs
  bool ListChangePosted = false;
  bool BatchListRestored = false;  // until then "Batch.lst" is left as it is
  bool SavedListRefused = false;   // its last write failed and was reported
  std::vector<HeldEntry> HeldEntries;  // saved entries whose files were gone, kept at the user's word

  // The option controls as the engine reads them, and set from the engine's values.
  ConversionSettings Settings() const;
  void SetControls(const ConversionSettings& s);
  // The option lists' entries as they stand, for Config.ini.
  SettingLists ShownLists() const;

  // Handlers.
  void FormCreate();
  void FormClose();
  void ShowHint();
  void Timer1Timer();
  void ActionList1Update();
  void cbVideoSizeChange();
  void cbCustomVideoSizeClick();
  void edtVideoSizeWKeyPress(wchar_t& key);
  void edtVideoSizeHKeyPress(wchar_t& key);
  // On leaving: a refused value is told and the value in effect put back; false then.
  bool edtVideoSizeExit();
  bool cbFPSExit();
  void cbFPSKeyPress(wchar_t& key);
  void cbFPSChange();
  void SetFps(const std::string& text);  // from code: a value the box takes
  // The box that has the focus is checked as if it were left, for commands started where the
  // focus stays (toolbar buttons, shortcuts, a drop); false when it refused its value.
  bool FocusedBoxAccepted();
  void cbRotateClick();
  void cbLevelsClick();
  void cbStayOnTopClick();
  void gbConfigMouseMove(int x, int y);
  void lblLoadVcfMouseMove(int x, int y);
  void cbPriorityChange();
  void aGetHelpCmdExecute();
  void sbAboutClick();
  void sbExitClick();
  void aSaveConfigExecute();
  // Batch list.
  void aAddCmdExecute();
  void aAddFolderCmdExecute();
  void AddDroppedFiles(HDROP drop);
  void aDelCmdExecute();
  void aClearCmdExecute();
  void aGetFileInfoCmdExecute();
  void aCopyFileInfoCmdExecute();
  void btnSetDstDirectoryClick();
  void lvBATKeyDown(WORD key);
  // Adding files: the window goes on while they are probed; Escape cancels the rest.
  bool Adding() const { return adding_ != nullptr; }
  void CancelAdding();
  // Batch run and codec settings.
  void aBeginCmdExecute();
  void aRetryCmdExecute();
  void aSkipDoneCmdExecute();
  void aStopCmdExecute();
  void aStopAfterCmdExecute();
  void aPauseCmdExecute();
  void aPreviewCmdExecute();
  // Interface languages.
  void UpdateLanguageList();
  void cbLanguageChange();
  void RunVirtualDubCmdExecute();
  void UpdateVcfList();
  void GetCustCompData();
  void cbVcfFileChange();
  void ShowVcfMark();
  void aLoadVcfCmdExecute();
  // Following the batch VirtualDub runs; the list kept over a restart.
  void ShowJobStates();
  void FollowLook();
  void lvBATRowsChanged();
  void FormPosted(WPARAM value);
  void RestoreBatchList();
  void SaveBatchList();
  // The window's size and the list's columns over a restart (Unit1_window.cpp).
  void RestoreWindowPlace();
  shell::WindowPlace WindowPlaceNow() const;
  // Batches an earlier run left to VirtualDub (Unit1_found_batches.cpp).
  void FollowFoundBatches();

 private:
  void EndRestore(const std::vector<HeldEntry>& gone, const std::vector<UnreadableLine>& unreadable);
  // Runs a batch of these rows (in list order), asking first while another one runs.
  void StartBatch(const std::vector<int>& rows, bool skipDone = false);
  void FollowBatch(BatchJobs jobs, std::vector<RowId> rows, std::vector<LeftOutSource> leftOut = {},
                   std::vector<RowId> leftOutRows = {});
  void ShowTitle();
  void FillStateColumn();
  void Bind();
  void BuildCommands();
  void ShowInformation(bool showBox);
  void SetStatus(const std::string& text);
  static LRESULT CALLBACK DropWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // Adding files (Unit1_adding.cpp). An adding asked for while one runs waits for its turn.
  void StartAdding(std::vector<std::string> paths, bool restoring = false);
  void TakeCheckedFiles();
  void EndAdding(std::exception_ptr error);
  // Commands that need the whole list (begin, preview, launch, close) wait until the adding
  // has ended: true when `command` was put off until then.
  bool WaitsForAdding(void (TFormMain::*command)());
  bool CloseQuery();
  // True when no batch is left converting, or the user agrees to leave it to VirtualDub.
  bool MayCloseWhileConverting();
  void RunWaitingCommands();
  struct WaitingCommand {
    bool IsAdding;  // dropped when the adding is cancelled
    std::function<void()> Run;
  };
  std::unique_ptr<FileAdding> adding_;
  bool addingRestores_ = false;  // the saved list's entries, whose refusals the restore tells
  std::vector<shell::RefusedFile> refused_;
  shell::RestoreFindings restore_;  // while the saved list is restored
  std::deque<WaitingCommand> waiting_;
  bool runningWaiting_ = false;
};

// The one main window while it exists.
extern TFormMain* FormMain;

}  // namespace orvane
