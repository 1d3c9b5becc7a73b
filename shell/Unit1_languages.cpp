// The main window: the list of interface languages and applying one.
#include "shell/Unit1.h"

#include "shell/logic/languages.h"

namespace orvane {

namespace {

// Translates the window's control kinds into those of the language code, which decide below how a
// text is put back.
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
    // Named rather than left to a default, so that a compiler can warn when a new kind is missing
    // here.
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

// Collects the texts now shown, lets LoadLanguage turn them into the new ones, and writes those
// back by kind and name. The window is not touched until a result is there.
void TFormMain::cbLanguageChange() {
  shell::WindowTexts now;
  now.FontName = Form.FontName();
  now.FontSize = Form.FontSize();
  for (const ui::ControlSpec& spec : FormMainControls()) {
    const ui::Control& c = Form.Get<ui::Control>(spec.Name);
    shell::ComponentTexts texts{TextKindOf(spec.Kind), spec.Name, c.Text(), c.Hint};
    // Headers are read from lvBATColumns, which must therefore be updated whenever they are set.
    if (spec.Kind == ui::Kind::ListView) texts.Columns = lvBATColumns;
    now.Components.push_back(std::move(texts));
  }
  for (const ui::Action& a : ActionList1.All())
    now.Components.push_back({shell::TextKind::Command, a.Name, a.Caption, a.Hint});
  for (const ui::PopupMenu::Entry& e : pmList->Entries())
    now.Components.push_back({shell::TextKind::MenuItem, e.Name, pmList->Caption(e), "", {}, e.ActionName});

  std::optional<shell::AppliedLanguage> applied =
      shell::LoadLanguage(AppDir, cbLanguage.Selected(), std::move(now), *ConfigIni);
  // With no result, font, texts and lists all stay as they were.
  if (!applied) return;

  // Comes before the texts, so FitLabel runs with the new font in place.
  Form.SetFont(applied->Window.FontName, applied->Window.FontSize);
  for (const shell::ComponentTexts& t : applied->Window.Components) {
    switch (t.Kind) {
      case shell::TextKind::Command: {
        ui::Action& a = ActionList1.Get(t.Name);
        a.Caption = t.Caption;
        a.Hint = t.Hint;
        break;
      }
      case shell::TextKind::MenuItem:
        // An entry that carries no action name keeps its caption.
        if (!t.Command.empty()) pmList->SetCaption(t.Name, t.Caption);
        break;
      case shell::TextKind::ListView:
        lvBATColumns = t.Columns;
        for (size_t i = 0; i < t.Columns.size(); ++i) lvBAT.SetColumnHeader(static_cast<int>(i), t.Columns[i]);
        lvBAT.Hint = t.Hint;
        break;
      default: {
        // Kinds that take no caption, Other included, still get their hint and tooltip here.
        ui::Control& c = Form.Get<ui::Control>(t.Name);
        // A list's text is its entry: setting it would select another one.
        if (shell::TakesCaption(t.Kind) && c.Text() != t.Caption) {
          c.SetText(t.Caption);
          if (auto* label = dynamic_cast<ui::Label*>(&c)) Form.FitLabel(*label);
        }
        c.Hint = t.Hint;
        Form.UpdateTooltip(c);
      }
    }
  }
  // The lists are filled from code: no change rule runs.
  for (const shell::OptionList& list : applied->Lists) {
    ui::ComboBox& combo = Form.Get<ui::ComboBox>(list.Name);
    combo.Clear();
    for (const std::string& item : list.Items) combo.Add(item);
    // Clearing the box dropped its selection, so the index that came with the new items is set
    // last.
    combo.SetIndex(list.Index);
  }
  // The entry shown is the priority in effect: a saved text found only now is given to VirtualDub.
  if (cbPriority.Index() != PriorityWritten) cbPriorityChange();
  // The codec mark is a result, not a caption.
  ShowVcfMark();
  // Follows the loop, once the actions and menu entries have their new captions.
  pmList->Refresh();
  // Erases as well as repaints, children included, so that nothing of a longer old caption stays
  // visible beside a shorter one.
  RedrawWindow(Form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace orvane
