#pragma once
// Interface languages: the language files in AppDir "Languages", and what applying one does to
// the window's texts and to its four translated option lists. Pure text work; the window copies
// the result into its controls.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ini_file.h"

namespace orvane::shell {

// AppDir + "Languages" + separator + name.
std::string LanguageFilePath(std::string_view appDir, std::string_view name);

// The language names: plain files of the Languages folder whose names hold no dot (files without
// an extension), hidden and system files left out, sorted without regard to case. Empty when the
// folder is missing.
std::vector<std::string> LanguageNames(std::string_view appDir);

// The shipped language for a Windows interface language (a LANGID): Simplified Chinese (China,
// Singapore, zh-Hans) "简体中文", Traditional (Taiwan, Hong Kong, Macau, zh-Hant) "繁體中文", any
// other "English".
std::string_view LanguageForInterface(std::uint16_t langId);

// What a language file can set on a component; kinds the file does not reach are Other.
enum class TextKind {
  MenuItem, Command, Button, PictureButton, Label, GroupBox, CheckBox, Edit, SpinEdit, TimePicker, ListView,
  ComboBox, Other
};

// Whether a language file gives this kind its caption.
bool TakesCaption(TextKind kind);

struct ComponentTexts {
  TextKind Kind = TextKind::Other;
  std::string Name;
  std::string Caption;
  std::string Hint;
  std::vector<std::string> Columns{};  // list view: the column titles
  std::string Command{};               // menu entry: the command it is bound to; empty for none
  bool operator==(const ComponentTexts&) const = default;
};

struct WindowTexts {
  std::string FontName;
  std::int32_t FontSize = 0;
  std::vector<ComponentTexts> Components;  // in the window's order
};

// A rebuilt option list and the entry to select in it (from code: no change rule runs).
struct OptionList {
  std::string_view Name;  // cbPriority, cbAudioQuality, cbResize, cbChannels
  std::vector<std::string> Items;
  int Index = -1;
};

struct AppliedLanguage {
  WindowTexts Window;
  std::vector<OptionList> Lists;  // cbPriority, cbAudioQuality, cbResize, cbChannels
};

// The window's texts after the language file: a key the file lacks keeps the current text. A
// command's new caption and hint reach the menu entries bound to it, whose own keys then win.
// The four lists take the file's entries or the built-in defaults, and select again the entries
// last saved in `config`; a saved text that is none of the file's entries but a built-in one
// selects the entry at that position.
AppliedLanguage ApplyLanguageFile(const IniFile& language, WindowTexts current, const IniFile& config);

// The same for the named language, whose [Texts] then are the texts in effect (engine/texts.h);
// nothing when it has no file (also for an empty name).
std::optional<AppliedLanguage> LoadLanguage(std::string_view appDir, std::string_view name, WindowTexts current,
                                            const IniFile& config);

}  // namespace orvane::shell
