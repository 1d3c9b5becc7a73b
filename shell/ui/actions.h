#pragma once
// Named commands with a caption, a hint, an enabled state and an optional shortcut, and the
// popup menu whose entries show them.
#include <functional>
#include <string>
#include <vector>

#include "shell/ui/win.h"

namespace orvane::ui {

class Form;

struct Action {
  int Id = 0;
  std::string Name;
  std::string Caption;
  std::string Hint;
  bool Enabled = true;
  WORD ShortcutKey = 0;       // a virtual key that runs the command wherever the focus is; 0: none
  bool ShortcutCtrl = false;  // the key with Ctrl
  std::string KeyText;        // the key as the menu entries show it, beside the caption
  std::function<void()> OnExecute;
  void Execute();  // inside the general error report
};

class ActionList {
 public:
  Action& Add(Action action);
  Action* Find(int id);
  // The command whose caption underlines this letter ("&A"), whatever the case; nullptr when none.
  Action* FindByAccessKey(wchar_t letter);
  Action& Get(std::string_view name);
  std::vector<Action>& All() { return actions_; }
  // Recomputes the enabled states (the form's update rule).
  std::function<void()> OnUpdate;
  void Update();

 private:
  std::vector<Action> actions_;
};

// Entries bound to actions, or separators; the states are refreshed each time the menu opens.
class PopupMenu {
 public:
  struct Entry {
    std::string Name;
    std::string ActionName;  // empty: a separator
    std::string Caption{};   // empty: the action's caption
  };
  PopupMenu(ActionList& actions, std::vector<Entry> entries);
  ~PopupMenu();
  HMENU Handle() const { return menu_; }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The caption the entry shows: its own, else its action's.
  std::string Caption(const Entry& entry) const;
  void SetCaption(std::string_view name, std::string caption);
  // Brings captions and enabled states up to date from the actions.
  void Refresh();
  // Updates the actions, opens at the screen point and runs the chosen entry's action.
  void Popup(Form& owner, POINT screen);
  // Runs while the menu is open, for tests and screenshots.
  std::function<void()> OnOpened;

 private:
  ActionList& actions_;
  std::vector<Entry> entries_;
  HMENU menu_ = nullptr;
};

}  // namespace orvane::ui
