#pragma once
// The control kinds of the main window, each a thin wrapper over its Win32 control.
#include <vector>

#include "shell/ui/control.h"

namespace orvane::ui {

struct ControlSpec;

class GroupBox : public Control {};
class Bevel : public Control {};

class Label : public Control {
 public:
  ~Label() override;
  void SetColour(COLORREF colour);
  COLORREF Colour() const { return colour_; }
  void SetUnderline(bool underline);
  bool Underlined() const { return underline_; }
  // The form asks for the colours of the label's text.
  HBRUSH Paint(HDC dc) const;
  // Shows the text in this font (the form's, which the form keeps and deletes).
  void UseFont(HFONT font);
  // Shows the text in a font of its own, which the label deletes; the form's font changes pass it by.
  void UseOwnFont(HFONT font);
  bool HasOwnFont() const { return own_ != nullptr; }
  std::function<void()> OnClick;

 protected:
  void OnCommand(WORD code) override;

 private:
  friend class Form;
  COLORREF colour_ = GetSysColor(COLOR_WINDOWTEXT);
  bool underline_ = false;
  HFONT normal_ = nullptr, underlined_ = nullptr, own_ = nullptr;
  int minWidth_ = 0;  // the width the description gives; 0: as wide as the text
};

// For WM_CTLCOLORSTATIC: read-only text drawn like an edit's, black on the window colour (white).
HBRUSH EditColours(HDC dc);

class Edit : public Control {
 public:
  bool ReadOnly() const { return (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0; }
};

class Button : public Control {
 public:
  std::function<void()> OnClick;

 protected:
  void OnCommand(WORD code) override;
};

// Setting the state from code runs OnClick when, and only when, the state changes.
class CheckBox : public Control {
 public:
  bool Checked() const;
  void SetChecked(bool checked);
  std::function<void()> OnClick;

 protected:
  void OnCommand(WORD code) override;
};

// Selecting an item from code runs no change handler; the user's pick does.
class ComboBox : public Control {
 public:
  void Clear();
  int Add(std::string_view item);  // at the sorted place for a sorted list
  int Count() const;
  std::string Item(int index) const;
  std::vector<std::string> Items() const;
  int Index() const;  // -1: none
  void SetIndex(int index);
  // The selected entry's text, "" for none. Unlike Text(), right while the pick is told: Windows
  // may then still hold the entry before it as the window's text.
  std::string Selected() const { return Item(Index()); }
  std::function<void()> OnChange;

 protected:
  void OnCommand(WORD code) override;
};

// An edit with up and down arrows and a range. A text that is no number reads as the minimum;
// values set by the program and texts left by the user are brought into the range.
class SpinEdit : public Control {
 public:
  int Value() const;
  void SetValue(int value);
  int Min() const { return min_; }
  int Max() const { return max_; }

 private:
  friend class Form;
  void Init(HWND updown, int min, int max);
  int Clamp(int value) const { return value < min_ ? min_ : value > max_ ? max_ : value; }
  HWND updown_ = nullptr;
  int min_ = 0, max_ = 0;
};

class TimePicker : public Control {
 public:
  struct Time {
    int Hours = 0, Minutes = 0, Seconds = 0;
  };
  Time Value() const;
  void SetValue(Time time);
};

// Two panels: the first as wide as the text it is fitted to, the second takes the rest.
class StatusBar : public Control {
 public:
  void SetPanelText(int panel, std::string_view text);
  std::string PanelText(int panel) const;
  void Repaint();  // at once, while a long loop blocks the window
  // The widest text the first panel shows; kept at every resolution and font.
  void FitFirstPanel(std::string_view widest);
  int FirstPanelWidth() const;

 private:
  friend class Form;
  void SetPanels();
  std::wstring widest_;
};

class ToolBar : public Control {};

}  // namespace orvane::ui

#include "shell/ui/list_view.h"
#include "shell/ui/tool_button.h"
