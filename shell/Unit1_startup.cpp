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
#include "shell/logic/option_rules.h"
#include "shell/logic/settings_file.h"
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

  cbStayOnTop.SetChecked(ini.ReadBool("Config", "StayOnTop", false));
  cbStayOnTopClick();
  cbAudioQuality.SetIndex(MatchListItem(cbAudioQuality.Items(), ini.ReadString("Config", "AudioBitrate", ""), 5));
  edtDstDirectory.SetText(ini.ReadString("Config", "OutPath", "D:\\"));
  speVolume.SetValue(ini.ReadInteger("Config", "Volume", 100));
  SetFps(StoredFpsOrDefault(ini.ReadString("Config", "Fps", "18.000"), "18.000"));
  int vcf = MatchListItem(cbVcfFile.Items(), ini.ReadString("Config", "VcfFile", ""), -1);
  cbVcfFile.SetIndex(vcf >= 0 ? vcf : shell::VcfFileFallback(cbVcfFile.Count()));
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
  // A first start speaks the user's language; once saved, the choice stays.
  const std::string language = ini.HasKey("Config", "Language")
                                   ? ini.ReadString("Config", "Language", "")
                                   : std::string(shell::LanguageForInterface(GetUserDefaultUILanguage()));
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
      for (const shell::IniEntry& e : shell::WindowPlaceEntries(WindowPlaceNow()))
        ConfigIni->WriteString(e.Section, e.Key, e.Value);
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
