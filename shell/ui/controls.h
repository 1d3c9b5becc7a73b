#pragma once
// The control kinds of the main window, each a thin wrapper over its Win32 control.
#include <array>
#include <span>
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

// A report-style list view: whole rows selected, captions not editable, no sorting. The first
// column shows a row's caption as a path shortened to fit (keeping the file name), after the row's
// picture; the whole caption pops up over the row. It takes the room the other columns leave,
// at least its own width (as set, or as the user dragged it).
class ListView : public Control {
 public:
  ListView() { WantsReturn = true; }  // Enter is a key of the list, not of the form
  ~ListView() override;
  int Count() const;
  int SelectedCount() const;
  int FirstSelected() const;  // -1: none
  std::vector<int> Selected() const;
  void Select(int row, bool selected);
  void SelectAll();
  // Only this row selected, with the focus, scrolled into view.
  void SelectOnly(int row);
  int FocusedRow() const;  // -1: none
  void AddRow(std::string_view caption, std::span<const std::string> columns);
  // Each row added gets an id of its own, never given to another row: it stays with the row
  // whatever rows are added or deleted around it.
  std::uintptr_t RowId(int row) const;
  std::string Cell(int row, int column) const;  // column 0 is the caption
  void SetCell(int row, int column, std::string_view text);
  void Delete(int row);
  void Clear();
  void SetColumnHeader(int column, std::string_view header);
  // Pixels as set: the first column's own width, without the room it takes.
  std::vector<int> ColumnWidths() const;
  void SetColumnWidths(const std::vector<int>& widths);
  std::vector<int> ShownColumnWidths() const;
  // The pictures a row can show before its caption (icon resources), at the form's resolution.
  void SetRowPictures(std::vector<int> icons);
  void LoadRowPictures();
  void SetRowPicture(int row, int picture);  // an index of the pictures; -1: none
  int RowPicture(int row) const;
  // What pops up over the row under the mouse: its whole caption, and the cells cut short.
  std::string RowTip() const;

  std::function<void()> OnDoubleClick;
  std::function<void(WORD key)> OnKeyDown;
  std::function<void(POINT screen)> OnContextMenu;
  // A row was added or deleted. Runs inside the list's own change: let it touch no rows.
  std::function<void()> OnRowsChanged;

 protected:
  bool OnNotify(NMHDR* header, LRESULT& result) override;
  bool OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  friend class Form;
  std::wstring ShownCaption(int row) const;
  std::wstring TipText(int row) const;
  void ShowTipFor(int row);
  void RowsMoved();
  void FillFirstColumn();
  std::vector<std::wstring> captions_;  // the rows' captions, whole
  int firstWidth_ = 0;                  // the first column's own width
  int filledWidth_ = -1;                // the width the first column was last given to fill
  bool filling_ = false;
  std::vector<int> pictureIcons_;
  HIMAGELIST pictures_ = nullptr;
  HWND tip_ = nullptr;
  int tipRow_ = -1;
  std::wstring tipText_;
};

}  // namespace orvane::ui
