#pragma once
// A form built from a table of control descriptions, like a form file: name, kind, parent, place,
// text, hint, items. It owns its controls, dispatches their notifications, keeps the hint under the
// mouse and runs the message loop.
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>

#include "shell/ui/control.h"

namespace orvane::ui {

class Action;
class ActionList;
class Label;

enum class Kind { GroupBox, Label, Edit, SpinEdit, ComboBox, CheckBox, Button, Bevel, TimePicker, ListView,
                  StatusBar, ToolBar, ToolButton };

enum Options : unsigned {
  kReadOnly = 1,     // edit
  kSorted = 2,       // combo box
  kEditable = 4,     // combo box with an editable text
  kHidden = 8,       // never shown
  kHandCursor = 16,  // label
  kBigBold = 32,     // label: bold, 16 pixels high
  kMultiSelect = 64, // list view
  kOwnFont = 128,    // label: a copy of the form's first font, kept when the form's font changes
  kGrowsWide = 256,  // takes what the form gains in width (keeps its right margin)
  kGrowsTall = 512,  // takes what the form gains in height (keeps its bottom margin)
};

struct Column {
  const char* Header;
  int Width;
};

struct ControlSpec {
  const char* Name;
  Kind Kind;
  const char* Parent = "";  // a group box or toolbar; places are relative to it
  Place Place;
  const char* Text = "";
  const char* Hint = "";
  bool Tooltip = false;
  std::vector<std::string_view> Items = {};
  std::vector<Column> Columns = {};
  unsigned Options = 0;
  int Min = 0, Max = 0;  // spin edit range
  int MaxLength = 0;     // edit
  int Picture = 0;       // tool button: icon resource id
};

struct FormSpec {
  const char* ClassName;
  const char* Caption;
  int ClientWidth, ClientHeight;
};

class Form : public Control {
 public:
  // Creates the (hidden) window and its controls, in the description's order.
  Form(const FormSpec& spec, std::span<const ControlSpec> controls);
  ~Form() override;

  // Tab order of the focusable controls, first to last.
  void SetTabOrder(std::initializer_list<const char*> names);

  template <class T>
  T& Get(std::string_view name) const {
    auto it = controls_.find(std::string(name));
    T* c = it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    if (!c) throw std::logic_error("no control " + std::string(name));
    return *c;
  }

  int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  HFONT Font() const { return font_; }
  // The window font by face and size in points, for every control but the labels with a font of
  // their own; a face that cannot show Chinese keeps the current face, as the first choice does.
  void SetFont(std::string_view face, int points);
  std::string FontName() const;
  int FontSize() const { return fontPoints_; }
  // A label's width follows its text, as at creation.
  void FitLabel(Label& label);
  void Centre();
  // The form can be made larger than designed, not smaller; kGrowsWide and kGrowsTall controls take
  // the room it gains.
  SIZE ClientSize() const;
  SIZE DesignClientSize() const { return designClient_; }
  void SetClientSize(SIZE size);  // at most the work area
  // The client size the form has when neither maximised nor minimised.
  SIZE NormalClientSize() const;
  // The same in pixels at 96 dots per inch, as last set or made by the user: a size the screen
  // held back (too small for it at a higher resolution) stays what was asked for.
  SIZE WantedClientSize() const;
  bool Maximized() const;  // also when minimised from maximised
  void ShowMaximizedAtFirst() { showMaximized_ = true; }
  int Unscale(int pixels) const { return MulDiv(pixels, 96, dpi_); }
  void Show();
  void Close();  // asks the form to close, as the title-bar button does

  // Commands with keyboard shortcuts reach the form wherever the focus is, and so do Alt and the
  // letters their captions underline.
  void SetActions(ActionList* actions);

  std::function<bool()> OnCloseQuery;  // asked first; false keeps the form open
  std::function<void()> OnClose;  // runs before the window goes; ends the message loop
  std::function<void()> OnEscape;  // the Escape key, wherever the focus is
  std::function<void()> OnTimer;  // a one-second timer, started by StartTimer
  void StartTimer(UINT milliseconds);

  // A message posted to the window with this id and a value, from any thread: OnPosted runs with
  // the value on the window's thread.
  static constexpr UINT kPostedMessage = WM_APP + 1;
  std::function<void(WPARAM value)> OnPosted;

  // The hint under the mouse (or of the highlighted menu entry); OnHint runs when it changes.
  const std::string& CurrentHint() const { return hint_; }
  std::function<void()> OnHint;
  void SetCurrentHint(const std::string& hint);

  // Registers a tooltip for the control's window with its hint.
  void AddTooltip(Control& control);
  // The control's tooltip, if it has one, shows its hint as it is now.
  void UpdateTooltip(Control& control);

  // Message loop until the form is destroyed; ProcessMessages handles what is waiting and returns.
  int Run();
  void ProcessMessages();
  bool Closed() const { return hwnd_ == nullptr; }

 private:
  static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  bool PreTranslate(MSG& msg);
  bool RunAccessKey(wchar_t letter);  // true when a command has that letter
  void TrackHint(const MSG& msg);
  Control* GroupAt(POINT client) const;
  Control& Create(const ControlSpec& spec);
  void Build(std::span<const ControlSpec> controls);
  // Places, fonts and pictures for another screen resolution (a move to a monitor of other DPI).
  void Rescale(int dpi, const RECT& suggested);
  // The growing controls in their places for the client size.
  void Layout();
  SIZE OuterSize(SIZE client) const;

  int dpi_ = 96;
  SIZE designClient_{};
  SIZE wanted_{};  // at 96 dots per inch; none until set or made
  bool showMaximized_ = false;
  struct Growing {
    Control* Target;
    Place Design;  // in the form, at 96 dots per inch
    bool Wide, Tall;
  };
  std::vector<Growing> growing_;
  HWND statusBar_ = nullptr;
  HFONT font_ = nullptr;
  int fontPoints_ = 8;
  HWND tooltip_ = nullptr;
  std::vector<Control*> tooltipped_;
  HACCEL accelerators_ = nullptr;
  ActionList* actions_ = nullptr;
  std::string hint_;
  std::map<std::string, std::unique_ptr<Control>> controls_;
  std::vector<Control*> groups_;
};

// What a font made from `lf` turns out to be.
struct FaceFacts {
  bool Present;       // the face itself, not another put in its place
  bool FixedPitch;
  bool ShowsChinese;  // has glyphs for Chinese text
};
FaceFacts ExamineFace(const LOGFONTW& lf);

// Picks the form's font: "MS Sans Serif" 8 points where it renders Chinese, else a font that does.
HFONT CreateFormFont(int dpi);

}  // namespace orvane::ui
