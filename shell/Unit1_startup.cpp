// The main window: start-up (reading Config.ini) and close (writing it, clearing the jobs).
#include "shell/Unit1.h"

#include "engine/config.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/presets.h"
#include "engine/texts.h"
#include "engine/version.h"
#include "platform/folders.h"
#include "shell/Unit1_shared.h"
#include "shell/logic/languages.h"
#include "shell/ui/dialogs.h"

namespace orvane {

void TFormMain::FormCreate() {
  UseBuiltInTexts();  // until the language is applied
  for (ui::ToolButton* b : {&sbAdd, &sbDel, &sbGetFileInfo, &sbPreview, &sbBegin, &sbGetHelp, &sbAbout, &sbExit})
    b->SetText("");
  AppDir = AddPathSeparator(AppDir);
  // What replaces cut short by a kill or a power cut left in the folders we write.
  RemoveStrayReplaceFiles(AppDir, false);
  RemoveStrayReplaceFiles(AppDir + "vcf", false);
  RemoveStrayReplaceFiles(AppDir + "jobs", true);
  Form.SetText(kVersionText);
  Form.Centre();
  UpdateVcfList();
  DragAcceptFiles(Form.Handle(), TRUE);
  OldWindowProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(Form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TFormMain::DropWindowProc)));
  edtDstDirectory.SetText("");
  StatusIdleText = Text(TextId::Welcome, {kAppTitle});
  Form.OnHint = [this] { ShowHint(); };
  ShowHint();
  ConfigIni = std::make_unique<IniFile>(AppDir + "Config.ini");
  IniFile& ini = *ConfigIni;

  VirtualDubExe.clear();
  if (const std::string exe = AppDir + std::string(kVirtualDubInAppDir); FileExists(exe)) VirtualDubExe = exe;
  // Told once the language is applied, in the user's words (TFormMain's constructor).

  ConversionSettings stored;
  ReadConfigSettings(ini, stored, ShownLists());
  SetControls(stored);
  cbStayOnTopClick();
  cbPriorityChange();

  UpdateLanguageList();
  // A first start speaks the user's language; once saved, the choice stays.
  const std::string language =
      ini.HasKey("Config", "Language") ? stored.cbLanguage : std::string(shell::LanguageForInterface(GetUserDefaultUILanguage()));
  int index = MatchListItem(cbLanguage.Items(), language, -1);
  if (index < 0) index = MatchListItem(cbLanguage.Items(), "English", -1);
  cbLanguage.SetIndex(index);
  cbLanguageChange();
  StatusIdleText = Text(TextId::Welcome, {kAppTitle});  // in the language now in effect
  ShowHint();

  EmptyFileInfo = MakeEmptyFileInfo();
  CreateFolder(AppDir + "vcf\\");
  CreateFolder(AppDir + "jobs\\");
  GetCustCompData();
}

SettingLists TFormMain::ShownLists() const {
  SettingLists lists;
  lists[SettingList::AudioQuality] = cbAudioQuality.Items();
  lists[SettingList::CodecFiles] = cbVcfFile.Items();
  lists[SettingList::Resize] = cbResize.Items();
  lists[SettingList::Priority] = cbPriority.Items();
  lists[SettingList::VideoSize] = cbVideoSize.Items();
  lists[SettingList::Channels] = cbChannels.Items();
  return lists;
}

// From code; the frame rate is set last, so that no rule tied to a box replaces it.
void TFormMain::SetControls(const ConversionSettings& s) {
  Target = s;
  cbStayOnTop.SetChecked(s.cbStayOnTop);
  edtDstDirectory.SetText(s.edtDstDirectory);
  cbAudioQuality.SetIndex(s.cbAudioQuality);
  speVolume.SetValue(s.speVolume);
  cbVcfFile.SetIndex(MatchListItem(cbVcfFile.Items(), s.cbVcfFile, -1));
  cbResize.SetIndex(s.cbResize);
  cbPriority.SetIndex(s.cbPriority);
  cbRotate.SetChecked(s.cbRotate);
  cbLevels.SetChecked(s.cbLevels);
  speLevels.SetValue(s.speLevels);
  cbLevelsClick();
  cbVideoSize.SetIndex(s.cbVideoSize);
  cbCustomVideoSize.SetChecked(s.cbCustomVideoSize);
  edtVideoSizeW.SetText(s.edtVideoSizeW);
  edtVideoSizeH.SetText(s.edtVideoSizeH);
  cbCustomVideoSizeClick();
  cbChannels.SetIndex(s.cbChannels);
  cbUseAVISource.SetChecked(s.cbUseAVISource);
  SetFps(s.cbFPS);
}

void TFormMain::FormClose() {
  // A settings file that cannot be written is reported once; the program still ends, and keeps its
  // working folder, since what went wrong may concern the whole application folder.
  bool written = true;
  if (ConfigIni) {
    try {
      std::vector<IniEntry> entries = ConfigEntries(Settings(), ShownLists());
      for (IniEntry& e : shell::WindowPlaceEntries(WindowPlaceNow())) entries.push_back(std::move(e));
      for (const IniEntry& e : entries) ConfigIni->WriteString(e.Section, e.Key, e.Value);
    } catch (const std::exception& e) {
      written = false;
      ui::CurrentDialogs().Message(e.what(), kAppTitle, ui::BoxIcon::Stop);
    }
  }
  ConfigIni.reset();
  const std::string jobs = AppDir + "jobs";
  if (written && !DubInProgress && FolderExists(jobs)) platform::ShellDeleteFolder(jobs);
  SaveBatchList();
}

}  // namespace orvane
