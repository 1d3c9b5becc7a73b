/*
 * Lists the language files of an application folder and works out the texts and option lists that
 * one of them gives the window. LoadLanguage finds the file, puts its texts in effect and passes
 * it to ApplyLanguageFile, which updates the component texts in their order and then rebuilds the
 * option lists. Two tables steer this: kKindRules says where a kind's caption and hint come from,
 * kListRules which lists are filled and which setting selects in each. The saved configuration is
 * only read, to find the entry to select again.
 */
#include "shell/logic/languages.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <system_error>

#include "engine/config.h"
#include "engine/files.h"
#include "engine/paths.h"
#include "engine/presets.h"
#include "engine/text.h"
#include "engine/texts.h"
#include "platform/file_attributes.h"

namespace orvane::shell {
namespace {

// Which section gives a kind its caption (empty: none) and whether it takes a hint.
struct KindRule {
  TextKind Kind;
  std::string_view CaptionSection;
  bool Hint;
};
constexpr KindRule kKindRules[] = {
    {TextKind::MenuItem, "MenuItem", false}, {TextKind::Command, "Action", true},
    {TextKind::Button, "Button", true},      {TextKind::PictureButton, "", true},
    {TextKind::Label, "Label", true},        {TextKind::GroupBox, "GroupBox", true},
    {TextKind::CheckBox, "CheckBox", true},  {TextKind::Edit, "", true},
    {TextKind::SpinEdit, "", true},          {TextKind::TimePicker, "", true},
    {TextKind::ComboBox, "", true},
};

// The length matters here: it sets how many positions are read from the file, 15 for
// cbAudioQuality and, through first(6), 6 for cbResize.
constexpr std::array<std::string_view, 15> kNoTexts = {};
constexpr std::array<std::string_view, 4> kChannelDefaults = {"立体声", "左声道", "右声道", "混音"};

// The lists a language file fills by position, their defaults, and the setting that selects again.
struct ListRule {
  std::string_view Name;
  std::span<const std::string_view> Defaults;
  SettingList Setting;
};
constexpr ListRule kListRules[] = {
    {"cbPriority", kPriorities, SettingList::Priority},
    {"cbAudioQuality", kNoTexts, SettingList::AudioQuality},
    {"cbResize", std::span(kNoTexts).first(6), SettingList::Resize},
    {"cbChannels", kChannelDefaults, SettingList::Channels},
};

const ConfigSetting& SettingOf(SettingList list) {
  for (const ConfigSetting& c : ConfigSettings())
    if (c.List == list) return c;
  // Reached when kListRules names a list that no entry of ConfigSettings() selects from, so a new
  // list needs its setting too.
  throw std::logic_error("no setting selects from this list");
}

const KindRule* RuleFor(TextKind kind) {
  for (const KindRule& r : kKindRules)
    if (r.Kind == kind) return &r;
  // Kinds without a row, such as ListView and Other, end here; callers must check for null.
  return nullptr;
}

}  // namespace

bool TakesCaption(TextKind kind) {
  const KindRule* rule = RuleFor(kind);
  return rule && !rule->CaptionSection.empty();
}

std::string_view LanguageForInterface(std::uint16_t langId) {
  constexpr std::uint16_t kChinese = 0x04;
  // A LANGID holds the primary language in its low ten bits and the sublanguage above them: 0x0404
  // splits into 0x04 and 0x01, Traditional, and 0x0804 into 0x04 and 0x02, which takes the default
  // branch.
  if ((langId & 0x3FF) != kChinese) return "English";
  switch (langId >> 10) {
    case 0x01:  // Taiwan
    case 0x03:  // Hong Kong
    case 0x05:  // Macau
    case 0x1F:  // zh-Hant
      return "繁體中文";
    default:  // China, Singapore, zh-Hans
      return "简体中文";
  }
}

std::string LanguageFilePath(std::string_view appDir, std::string_view name) {
  return AddPathSeparator(std::string(appDir) + "Languages") + std::string(name);
}

std::vector<std::string> LanguageNames(std::string_view appDir) {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code forms keep a missing or unreadable folder from throwing: the loop ends and the
  // names found so far are returned.
  for (std::filesystem::directory_iterator it(PathFromUtf8(LanguageFilePath(appDir, "")), error), end;
       !error && it != end; it.increment(error)) {
    std::string name = PathToUtf8(it->path().filename());
    if (name.find('.') != std::string::npos || !it->is_regular_file(error) || platform::IsHiddenOrSystem(it->path()))
      continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string la = AsciiLower(a), lb = AsciiLower(b);
    // Names equal but for case are ordered by their bytes, so the result does not depend on the
    // order the folder gives them in.
    return la != lb ? la < lb : a < b;
  });
  return names;
}

AppliedLanguage ApplyLanguageFile(const IniFile& language, WindowTexts current, const IniFile& config) {
  AppliedLanguage result{std::move(current), {}};
  WindowTexts& window = result.Window;

  const IniSection font = language.ReadSection("Font");
  window.FontName = font.ReadString("Name", window.FontName);
  window.FontSize = font.ReadInteger("Size", window.FontSize);

  const IniSection hints = language.ReadSection("Hint");
  const IniSection columns = language.ReadSection("ListView");
  for (ComponentTexts& c : window.Components) {
    if (c.Kind == TextKind::ListView) {
      // Columns are numbered from 0: the third title of lvBAT is read from the key "lvBAT_Col_2".
      for (size_t i = 0; i < c.Columns.size(); ++i)
        c.Columns[i] = columns.ReadString(c.Name + "_Col_" + std::to_string(i), c.Columns[i]);
      continue;
    }
    const KindRule* rule = RuleFor(c.Kind);
    if (!rule) continue;
    if (!rule->CaptionSection.empty()) c.Caption = language.ReadString(rule->CaptionSection, c.Name, c.Caption);
    if (rule->Hint) c.Hint = hints.ReadString(c.Name, c.Hint);
    if (c.Kind != TextKind::Command) continue;
    // Entries bound to the command show its texts, as soon as it has them.
    for (ComponentTexts& entry : window.Components) {
      // An entry placed after its command in Components has its turn later in the outer loop: its
      // own MenuItem key is then read with this caption as the default, and so wins. Its hint
      // stays the command's, as kKindRules gives menu items none.
      if (entry.Kind != TextKind::MenuItem || entry.Command != c.Name) continue;
      entry.Caption = c.Caption;
      entry.Hint = c.Hint;
    }
  }

  const IniSection lists = language.ReadSection("ComboBox");
  for (const ListRule& rule : kListRules) {
    OptionList list{rule.Name, {}, -1};
    for (size_t i = 0; i < rule.Defaults.size(); ++i)
      list.Items.push_back(lists.ReadString(std::string(rule.Name) + "_Items_" + std::to_string(i), rule.Defaults[i]));
    // A text saved with the built-in entries is found again at its position.
    const ConfigSetting& setting = SettingOf(rule.Setting);
    const std::string saved = config.ReadString(setting.Section, setting.Key, "");
    // Three steps, each tried only while the index is negative: the file's entries, the built-in
    // ones, then the setting's Fallback. A saved "左声道" that the file has translated is missed by
    // the first and found by the second at position 1, which selects the translated entry there.
    list.Index = MatchListItem(list.Items, saved, -1);
    if (list.Index < 0 && !saved.empty())
      list.Index = MatchListItem({rule.Defaults.begin(), rule.Defaults.end()}, saved, -1);
    if (list.Index < 0) list.Index = setting.Fallback;
    result.Lists.push_back(std::move(list));
  }
  return result;
}

std::optional<AppliedLanguage> LoadLanguage(std::string_view appDir, std::string_view name, WindowTexts current,
                                            const IniFile& config) {
  std::string path = LanguageFilePath(appDir, name);
  // Checked before UseTexts, so a name without a file leaves the texts in effect as they were.
  if (!FileExists(path)) return std::nullopt;
  const IniFile language(path);
  UseTexts(language);
  return ApplyLanguageFile(language, std::move(current), config);
}

}  // namespace orvane::shell
