#pragma once
#include "shell/ui/control.h"

namespace orvane::ui {

// A flat picture button: raised while the mouse is over it, never takes the focus.
class ToolButton : public Control {
 public:
  std::function<void()> OnClick;
  // A menu of the button's own, opened at this screen point (below the button) by a click on the
  // arrow drawn at its right edge or by a right-click.
  std::function<void(POINT screen)> OnMenu;
  void Click();
  static LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  friend class Form;
  void Paint(HDC dc);
  int ArrowWidth() const;
  void OpenMenu();
  void LoadPicture();  // at the form's present resolution
  int picture_ = 0;    // icon resource id
  HICON icon_ = nullptr;
  bool hot_ = false, pressed_ = false;
};

}  // namespace orvane::ui
