#pragma once
#include "shell/ui/control.h"

namespace orvane::ui {

// A flat picture button: raised while the mouse is over it, never takes the focus.
class ToolButton : public Control {
 public:
  std::function<void()> OnClick;
  void Click();
  static LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  friend class Form;
  void Paint(HDC dc);
  void LoadPicture();  // at the form's present resolution
  int picture_ = 0;    // icon resource id
  HICON icon_ = nullptr;
  bool hot_ = false, pressed_ = false;
};

}  // namespace orvane::ui
