#pragma once
// The base of every control wrapper and the form that owns them. A wrapper holds its window and
// the few toolkit habits the main window relies on (hints, key filters, focus leaving).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ui/win.h"

namespace orvane::ui {

class Form;

struct Place {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  HWND Handle() const { return hwnd_; }
  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  Form& Owner() const { return *form_; }

  // The control's own hint, else the nearest parent's that has one.
  std::string Hint;
  std::string EffectiveHint() const;

  std::string Text() const;
  void SetText(std::string_view text);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  bool Focused() const;
  void SetFocus();
  // Place in the form's client area, in pixels as shown.
  RECT Bounds() const;

  std::function<void(int x, int y)> OnMouseMove;
  std::function<void()> OnExit;                // the focus moved to another control of the form
  std::function<void(wchar_t& key)> OnKeyPress;  // set the key to 0 to discard it

 protected:
  Control() = default;
  // Messages of the control's own window, before its class sees them; true when handled.
  virtual bool OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  // Notifications the form receives from this control.
  virtual void OnCommand(WORD) {}
  virtual bool OnNotify(NMHDR*, LRESULT&) { return false; }
  // Sends a message to the control's class proc, bypassing OnMessage.
  LRESULT CallOriginal(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // Routes the window's messages (and those of an inner window, such as a combo's edit) through OnMessage.
  void Subclass(HWND hwnd);
  bool WantsReturn = false;  // the Enter key (and only it) reaches OnKeyPress instead of the form

 private:
  friend class Form;
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
  Form* form_ = nullptr;
  Control* parent_ = nullptr;
  std::string name_;
  std::map<HWND, WNDPROC> original_;
  std::wstring tooltipText_;
};

// While it lives, the control's window does not draw itself; at its end the window is drawn whole
// once. Many changes in a row (rows added to a list) then cost one paint instead of one each.
class RedrawHeld {
 public:
  explicit RedrawHeld(const Control& control);
  ~RedrawHeld();
  RedrawHeld(const RedrawHeld&) = delete;
  RedrawHeld& operator=(const RedrawHeld&) = delete;

 private:
  HWND hwnd_;
};

// The control (or its nearest ancestor that is one) owning a window; nullptr when none.
Control* ControlFromWindow(HWND hwnd);
// Marks a window as the control's without routing its messages (windows of our own classes).
void AttachWindow(HWND hwnd, Control* control);

// Runs a handler inside the general error report: an escaping exception shows its text in a
// stop-icon box titled with the application title, and the program goes on.
void Guarded(const std::function<void()>& handler);
void SetApplicationTitle(std::string_view title);

}  // namespace orvane::ui
