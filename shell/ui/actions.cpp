/*
 * Keeps named commands in a list and shows some of them in a popup menu. Each menu item carries
 * its action's Id, so the number the menu returns leads through Find back to the action, whose
 * handler runs under Guarded. Popup runs the list's update rule before Refresh, because Refresh
 * copies the enabled states that rule has just set.
 */
#include "shell/ui/actions.h"

#include <stdexcept>

#include "shell/logic/commands.h"
#include "shell/ui/control.h"
#include "shell/ui/form.h"

namespace orvane::ui {

void Action::Execute() {
  if (OnExecute) Guarded(OnExecute);
}

// The reference holds only until the next Add, which may move the vector's elements.
Action& ActionList::Add(Action action) { return actions_.emplace_back(std::move(action)); }

Action* ActionList::Find(int id) {
  for (Action& a : actions_)
    if (a.Id == id) return &a;
  return nullptr;
}

Action* ActionList::FindByAccessKey(wchar_t letter) {
  for (Action& a : actions_) {
    const char key = shell::AccessKey(a.Caption);
    if (key && static_cast<wchar_t>(key) == static_cast<wchar_t>(towupper(letter))) return &a;
  }
  return nullptr;
}

Action& ActionList::Get(std::string_view name) {
  for (Action& a : actions_)
    if (a.Name == name) return a;
  throw std::logic_error("no action " + std::string(name));
}

void ActionList::Update() {
  if (OnUpdate) Guarded(OnUpdate);
}

PopupMenu::PopupMenu(ActionList& actions, std::vector<Entry> entries)
    : actions_(actions), entries_(std::move(entries)), menu_(CreatePopupMenu()) {
  for (const Entry& e : entries_) {
    if (e.ActionName.empty()) {
      AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
    } else {
      Action& a = actions_.Get(e.ActionName);
      AppendMenuW(menu_, MF_STRING, a.Id, Wide(a.Caption).c_str());
    }
  }
}

PopupMenu::~PopupMenu() { DestroyMenu(menu_); }

std::string PopupMenu::Caption(const Entry& entry) const {
  // An entry's own caption wins; a separator without one reads "-".
  if (!entry.Caption.empty() || entry.ActionName.empty()) return entry.Caption.empty() ? "-" : entry.Caption;
  return actions_.Get(entry.ActionName).Caption;
}

void PopupMenu::SetCaption(std::string_view name, std::string caption) {
  for (Entry& e : entries_)
    if (e.Name == name) e.Caption = std::move(caption);
}

void PopupMenu::Refresh() {
  for (const Entry& e : entries_) {
    if (e.ActionName.empty()) continue;
    Action& a = actions_.Get(e.ActionName);
    // The tab sets the key text in the menu's right-hand column: "&Add" with "Ctrl+A" becomes
    // "&Add\tCtrl+A".
    std::wstring caption = Wide(Caption(e) + (a.KeyText.empty() ? "" : "\t" + a.KeyText));
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_STATE;
    info.dwTypeData = caption.data();
    info.fState = a.Enabled ? MFS_ENABLED : MFS_DISABLED;
    SetMenuItemInfoW(menu_, a.Id, FALSE, &info);
  }
}

namespace {

// The timer callback receives no pointer of ours, so it finds the menu here. Null outside Popup,
// which makes a late tick harmless.
PopupMenu* openMenu = nullptr;

// A timer message reaches us inside the menu's own loop.
void CALLBACK MenuOpened(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  if (openMenu && openMenu->OnOpened) Guarded(openMenu->OnOpened);
}

}  // namespace

void PopupMenu::Popup(Form& owner, POINT screen) {
  actions_.Update();
  Refresh();
  openMenu = this;
  if (OnOpened) SetTimer(owner.Handle(), 0x5EED, 300, MenuOpened);
  // Blocks until the menu closes. Dismissal returns 0, so no action in the list may keep the
  // default Id of 0.
  int id = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner.Handle(), nullptr);
  openMenu = nullptr;
  owner.SetCurrentHint("");
  if (Action* a = actions_.Find(id)) a->Execute();
}

}  // namespace orvane::ui
