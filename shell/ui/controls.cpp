/*
 * Wraps the standard Windows controls: the state mostly lives in the window itself and is read and
 * written by messages, with text converted between UTF-8 and UTF-16 on the way. User actions
 * arrive as notification codes in OnCommand and run the handlers through Guarded. Setters called
 * from code differ in whether they run a handler: a check box does so on a real change, while a
 * combo box does not.
 */
#include "shell/ui/controls.h"

#include <algorithm>

#include "shell/ui/form.h"
#include "shell/ui/form_detail.h"

namespace orvane::ui {

// Label ------------------------------------------------------------------------------------------

Label::~Label() {
  if (underlined_) DeleteObject(underlined_);
  if (own_) DeleteObject(own_);
}

// Derives an underlined twin of the font, so that SetUnderline only has to switch between two
// ready fonts. The given font is borrowed and must outlive its use here; the twin belongs to the
// label and is replaced on each call.
void Label::UseFont(HFONT font) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  normal_ = font;
  lf.lfUnderline = TRUE;
  if (underlined_) DeleteObject(underlined_);
  underlined_ = CreateFontIndirectW(&lf);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underline_ ? underlined_ : normal_), TRUE);
}

// Takes ownership of the font. The old one is deleted only after UseFont has given the window its
// new font, since a window must not be left drawing with a deleted one.
void Label::UseOwnFont(HFONT font) {
  HFONT old = own_;
  own_ = font;
  UseFont(font);
  if (old) DeleteObject(old);
}

void Label::SetColour(COLORREF colour) {
  if (colour == colour_) return;
  colour_ = colour;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void Label::SetUnderline(bool underline) {
  if (underline == underline_) return;
  underline_ = underline;
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underline ? underlined_ : normal_), TRUE);
}

// The brush returned for the background is a system one, which nobody has to delete; the same goes
// for EditColours.
HBRUSH Label::Paint(HDC dc) const {
  SetTextColor(dc, colour_);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void Label::OnCommand(WORD code) {
  if (code == STN_CLICKED && OnClick) Guarded(OnClick);
}

HBRUSH EditColours(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_WINDOW);
}

// Button, CheckBox --------------------------------------------------------------------------------

void Button::OnCommand(WORD code) {
  if (code == BN_CLICKED && OnClick) Guarded(OnClick);
}

bool CheckBox::Checked() const { return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CheckBox::SetChecked(bool checked) {
  // BM_SETCHECK sends no click notification, so the handler is called by hand below, and only on a
  // change: setting the same state again runs nothing.
  if (checked == Checked()) return;
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick();  // inside the caller's guard: an error ends the caller's command too
}

void CheckBox::OnCommand(WORD code) {
  if (code == BN_CLICKED && OnClick) Guarded(OnClick);
}

// ComboBox ----------------------------------------------------------------------------------------

void ComboBox::Clear() { SendMessageW(Handle(), CB_RESETCONTENT, 0, 0); }

int ComboBox::Add(std::string_view item) {
  return static_cast<int>(SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str())));
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::string ComboBox::Item(int index) const {
  LRESULT n = SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
  // An index outside the list gives CB_ERR (-1), which must be caught before it is used as a
  // length. The length leaves out the terminating null, hence the extra character in the buffer.
  if (n == CB_ERR) return {};
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

std::vector<std::string> ComboBox::Items() const {
  std::vector<std::string> items;
  for (int i = 0, n = Count(); i < n; ++i) items.push_back(Item(i));
  return items;
}

// Gives -1 when nothing is selected; passing -1 to SetIndex clears the selection.
int ComboBox::Index() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }
void ComboBox::SetIndex(int index) { SendMessageW(Handle(), CB_SETCURSEL, index, 0); }

void ComboBox::OnCommand(WORD code) {
  // Only the user's pick sends this notification; CB_SETCURSEL from code does not.
  if (code == CBN_SELCHANGE && OnChange) Guarded(OnChange);
}

// SpinEdit ----------------------------------------------------------------------------------------

void SpinEdit::Init(HWND updown, int min, int max) {
  updown_ = updown;
  min_ = min;
  max_ = max;
  // The range binds the arrows only; typed text can still be anything. So leaving the box reads
  // the text and writes it back as a proper number. This occupies OnExit, and assigning another
  // handler later would drop that step.
  SendMessageW(updown_, UDM_SETRANGE32, min, max);
  OnExit = [this] { SetValue(Value()); };
}

int SpinEdit::Value() const {
  std::string text = Text();
  // At most nine characters are read, so the largest value, 999999999, fits an int and the sum
  // below cannot overflow. Empty or longer text counts as the minimum.
  if (text.empty() || text.size() > 9) return min_;
  int value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    // A minus is accepted only in front and with something after it: "-12" gives -12, while "-"
    // and "1-2" give the minimum. The result is not limited to the range here; SetValue passes it
    // through Clamp.
    if (ch == '-' && i == 0 && text.size() > 1) continue;
    if (ch < '0' || ch > '9') return min_;
    value = value * 10 + (ch - '0');
  }
  return text[0] == '-' ? -value : value;
}

void SpinEdit::SetValue(int value) {
  std::string text = std::to_string(Clamp(value));
  // Compares text, not numbers, so "007" is rewritten as "7", while text already in its proper
  // form is left alone and causes no change notification.
  if (text != Text()) SetText(text);
}

// TimePicker --------------------------------------------------------------------------------------

TimePicker::Time TimePicker::Value() const {
  SYSTEMTIME st{};
  SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  return {st.wHour, st.wMinute, st.wSecond};
}

void TimePicker::SetValue(Time time) {
  SYSTEMTIME st{};
  // The picker needs a valid date along with the time, and a zeroed SYSTEMTIME has none, so
  // today's date fills those fields.
  GetLocalTime(&st);
  st.wHour = static_cast<WORD>(time.Hours);
  st.wMinute = static_cast<WORD>(time.Minutes);
  st.wSecond = static_cast<WORD>(time.Seconds);
  st.wMilliseconds = 0;
  SendMessageW(Handle(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// StatusBar ---------------------------------------------------------------------------------------

void StatusBar::SetPanelText(int panel, std::string_view text) {
  SendMessageW(Handle(), SB_SETTEXTW, panel, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

std::string StatusBar::PanelText(int panel) const {
  // The low word is the length; the high word holds the panel's drawing style and must be cut off.
  LRESULT n = LOWORD(SendMessageW(Handle(), SB_GETTEXTLENGTHW, panel, 0));
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(Handle(), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

// RDW_UPDATENOW paints before the call returns, so a new text shows even while the caller is busy
// and handles no messages.
void StatusBar::Repaint() { RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void StatusBar::FitFirstPanel(std::string_view widest) {
  widest_ = Wide(widest);
  SetPanels();
}

void StatusBar::SetPanels() {
  // The default width, used until FitFirstPanel has been given a text; like the margin below, it
  // is scaled by the form.
  int first = Owner().Scale(118);
  if (!widest_.empty()) {
    // The panel's borders and the text's margins besides the text.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    first = TextSize(font, widest_).cx + Owner().Scale(14);
  }
  // The values are right edges, not widths; -1 stretches the second panel to the end of the bar.
  int parts[2] = {first, -1};
  SendMessageW(Handle(), SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

int StatusBar::FirstPanelWidth() const {
  RECT r{};
  SendMessageW(Handle(), SB_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.right - r.left;
}

}  // namespace orvane::ui
