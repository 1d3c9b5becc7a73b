#pragma once
// A box for a long text, such as a file's full media information: resizable and fitted to the work
// area, the text read-only in a multi-line edit with scroll bars (in a fixed-pitch font for a text
// in columns, else in the message font), a copy button and OK. Enter and Escape close it.
#include <string>
#include <string_view>

#include "shell/ui/dialogs.h"
#include "shell/ui/win.h"

namespace orvane::ui {

class ReportBox {
 public:
  // Creates the box, shown, above `owner` (may be null), which stays disabled while the box runs.
  ReportBox(std::string_view text, std::string_view caption, const ReportOptions& options, HWND owner);
  ~ReportBox();
  ReportBox(const ReportBox&) = delete;
  ReportBox& operator=(const ReportBox&) = delete;

  HWND Handle() const { return hwnd_; }
  HWND TextBox() const { return edit_; }
  HWND CopyButton() const { return copy_; }
  HWND OkButton() const { return ok_; }
  bool Closed() const { return hwnd_ == nullptr; }

  // Handles messages until the box is closed.
  void Run();

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  void Layout();
  void Close();

  HWND hwnd_ = nullptr, edit_ = nullptr, copy_ = nullptr, ok_ = nullptr, owner_ = nullptr;
  HFONT font_ = nullptr, textFont_ = nullptr;
  int dpi_ = 96;
  std::wstring text_;
};

}  // namespace orvane::ui
