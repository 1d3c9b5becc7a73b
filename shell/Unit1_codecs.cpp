// The main window: codec settings (.vcf files in the vcf folder).
#include "shell/Unit1.h"

#include "engine/config.h"
#include "engine/files.h"
#include "engine/texts.h"
#include "shell/Unit1_shared.h"
#include "shell/ui/dialogs.h"

namespace orvane {

namespace {

constexpr std::string_view kVcfFilter = "VirtualDub files (*.vcf)|*.vcf|所有文件 (*.*)|*.*";

// Folder part with its final backslash, and the name after it.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  // Either slash ends the folder: "C:\a\b.vcf" gives "C:\a\" and "b.vcf". The kept backslash lets
  // the folder be compared with the vcf folder's path.
  size_t at = path.find_last_of("\\/");
  if (at == std::string::npos) return {"", path};
  return {path.substr(0, at + 1), path.substr(at + 1)};
}

}  // namespace

// Cleared first, so that a repeated call lists no name twice.
void TFormMain::UpdateVcfList() {
  cbVcfFile.Clear();
  for (const std::string& name : ListVcfFiles(AppDir + "vcf\\")) cbVcfFile.Add(name);
}

void TFormMain::GetCustCompData() {
  const std::string path = AppDir + "vcf\\" + cbVcfFile.Text();
  // Without the file, the codec lines, the mark and the status of the last read stay in effect.
  if (!FileExists(path)) return;
  VcfRead = ReadVcfCodecLines(path, VcfLines);
  SetStatus(Text(*VcfRead ? TextId::VcfReadOk : TextId::VcfReadFailed));
  ShowVcfMark();
}

void TFormMain::ShowVcfMark() {
  // Until a first read was tried, the label keeps its "..." from the window's description.
  if (!VcfRead) return;
  lblLoadVcfOK.SetText(*VcfRead ? "√" : "×");
  lblLoadVcfOK.SetColour(*VcfRead ? kBlue : kRed);
}

void TFormMain::cbVcfFileChange() { GetCustCompData(); }

void TFormMain::aLoadVcfCmdExecute() {
  Inform(Text(TextId::AdvancedOnly));
  std::vector<std::string> files =
      ui::CurrentDialogs().OpenFiles({Text(TextId::VcfOpenTitle), std::string(kVcfFilter), false});
  if (files.empty() || !FileExists(files[0])) return;
  const std::string vcfDir = AppDir + "vcf\\";
  CreateFolder(vcfDir);
  auto [folder, name] = SplitPath(files[0]);
  const bool there = folder == vcfDir;
  if (!there && !CopyFileW(ui::Wide(files[0]).c_str(), ui::Wide(vcfDir + name).c_str(), FALSE)) {
    Inform(Text(TextId::VcfImportFailed));
    return;
  }
  if (!there) Inform(Text(TextId::VcfImported));
  // The file was replaced; its name is listed once, and it is the one in use now.
  if (MatchListItem(cbVcfFile.Items(), name, -1) < 0) cbVcfFile.Add(name);
  cbVcfFile.SetIndex(MatchListItem(cbVcfFile.Items(), name, -1));
  GetCustCompData();
}

}  // namespace orvane
