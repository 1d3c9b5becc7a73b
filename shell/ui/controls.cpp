/*
 * Turns method calls into Win32 messages and brings the controls' notifications back as handler
 * calls. Item text, check marks and rows live in the Win32 control and are asked for each time,
 * while fonts, colours, number ranges and hover flags are kept in the objects. Notifications come
 * in through OnCommand or OnNotify, or for picture buttons through their own window procedure, and
 * run the handler inside Guarded. Wide and Utf8 convert texts on their way into and out of the
 * messages.
 */
#include "shell/ui/controls.h"

#include "shell/ui/form.h"

namespace orvane::ui {

// Label ------------------------------------------------------------------------------------------

Label::~Label() {
  // normal_ is not deleted here: it is either the form's font or the same handle as own_, which
  // the next line frees.
  if (underlined_) DeleteObject(underlined_);
  if (own_) DeleteObject(own_);
}

// Keeps the given font without owning it and derives an underlined twin that the label does own.
// SetUnderline can then switch between the two without creating a font.
void Label::UseFont(HFONT font) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  normal_ = font;
  lf.lfUnderline = TRUE;
  if (underlined_) DeleteObject(underlined_);
  underlined_ = CreateFontIndirectW(&lf);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underline_ ? underlined_ : normal_), TRUE);
}

// Takes ownership of the font. UseFont makes it normal_ as well, so the previous own font must
// live until the control has been switched over; only then is it deleted.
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

// UseFont must have run first: until then both handles are null, and WM_SETFONT with null selects
// the system font. A later UseFont respects the flag set here.
void Label::SetUnderline(bool underline) {
  if (underline == underline_) return;
  underline_ = underline;
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underline ? underlined_ : normal_), TRUE);
}

// The brush belongs to the system, so the caller must not delete it. The text background gets the
// same colour as the brush, or the letters would stand in boxes of another shade.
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

// BM_SETCHECK sends no BN_CLICKED, so the handler is called here by hand. Setting the state it
// already has returns early and runs nothing.
void CheckBox::SetChecked(bool checked) {
  if (checked == Checked()) return;
  SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  if (OnClick) OnClick();  // inside the caller's guard: an error ends the caller's command too
}

void CheckBox::OnCommand(WORD code) {
  if (code == BN_CLICKED && OnClick) Guarded(OnClick);
}

// ComboBox ----------------------------------------------------------------------------------------

void ComboBox::Clear() { SendMessageW(Handle(), CB_RESETCONTENT, 0, 0); }

// Returns the item's index, or a negative value when the control refuses it. The converted
// temporary lives until the end of the full expression, thus until SendMessageW has returned.
int ComboBox::Add(std::string_view item) {
  return static_cast<int>(SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str())));
}

int ComboBox::Count() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCOUNT, 0, 0)); }

std::string ComboBox::Item(int index) const {
  LRESULT n = SendMessageW(Handle(), CB_GETLBTEXTLEN, index, 0);
  if (n == CB_ERR) return {};
  // The length leaves out the terminating NUL, but the control writes one: a text of 5 characters
  // needs a buffer of 6, which is cut back to 5 afterwards.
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

int ComboBox::Index() const { return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)); }
// An index of -1 clears the selection.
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
  SendMessageW(updown_, UDM_SETRANGE32, min, max);
  // Leaving the field rewrites its text from the value read. With a range of 1 to 10, "25" becomes
  // "10", and "abc" reads as the minimum and becomes "1".
  OnExit = [this] { SetValue(Value()); };
}

// Reads the text as it stands, without clamping: "25" gives 25 even when the maximum is 10, until
// the user leaves the field. Empty text, a lone minus sign or any other character gives the
// minimum.
int SpinEdit::Value() const {
  std::string text = Text();
  // Nine characters at most keep the sum within an int: 999999999 is the largest value that can
  // arise.
  if (text.empty() || text.size() > 9) return min_;
  int value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '-' && i == 0 && text.size() > 1) continue;
    if (ch < '0' || ch > '9') return min_;
    value = value * 10 + (ch - '0');
  }
  return text[0] == '-' ? -value : value;
}

void SpinEdit::SetValue(int value) {
  std::string text = std::to_string(Clamp(value));
  // Compares texts, not numbers, so "007" is still rewritten as "7", while a text already in its
  // final form is left untouched.
  if (text != Text()) SetText(text);
}

// TimePicker --------------------------------------------------------------------------------------

TimePicker::Time TimePicker::Value() const {
  // Zeroed first, so the answer is 0:00:00 if the control fills nothing in.
  SYSTEMTIME st{};
  SendMessageW(Handle(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
  return {st.wHour, st.wMinute, st.wSecond};
}

void TimePicker::SetValue(Time time) {
  SYSTEMTIME st{};
  // The control takes a full date and time and refuses a zero month or day. Today's date fills
  // those fields; Value never reads them.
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
  // The low word holds the length and the high word the drawing style, which must not be counted
  // as characters.
  LRESULT n = LOWORD(SendMessageW(Handle(), SB_GETTEXTLENGTHW, panel, 0));
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(Handle(), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

void StatusBar::Repaint() { RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// ToolButton --------------------------------------------------------------------------------------

void ToolButton::Click() {
  if (OnClick) Guarded(OnClick);
}

// The edge is sunken only while the button is held with hot_ set, raised when merely hot, and
// absent otherwise. The icon is centred and moves one pixel right and down when sunken: a 32-pixel
// icon in a 40-pixel button starts at 4, or at 5 when pressed.
void ToolButton::Paint(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (pressed_ && hot_)
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  else if (hot_)
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  int size = Owner().Scale(32);
  int x = (r.right - size) / 2 + (pressed_ && hot_ ? 1 : 0);
  int y = (r.bottom - size) / 2 + (pressed_ && hot_ ? 1 : 0);
  if (icon_) DrawIconEx(dc, x, y, icon_, size, size, 0, nullptr, DI_NORMAL);
}

LRESULT CALLBACK ToolButton::ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* b = dynamic_cast<ToolButton*>(ControlFromWindow(hwnd));
  // Messages can arrive while no ToolButton is tied to this window, for instance during creation;
  // they get the default handling.
  if (!b || b->Handle() != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  try {
    switch (msg) {
      case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        b->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
      }
      case WM_PRINTCLIENT:
        b->Paint(reinterpret_cast<HDC>(wp));
        return 0;
      case WM_MOUSEMOVE:
        // A request for WM_MOUSELEAVE serves only once, so it is made anew each time the mouse
        // enters. hot_ keeps it from being repeated on every move.
        if (!b->hot_) {
          b->hot_ = true;
          TRACKMOUSEEVENT track{};
          track.cbSize = sizeof track;
          track.dwFlags = TME_LEAVE;
          track.hwndTrack = hwnd;
          TrackMouseEvent(&track);
          InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
      case WM_MOUSELEAVE:
        b->hot_ = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_LBUTTONDOWN:
        b->pressed_ = true;
        // With the capture, the release reaches this window even when the mouse has left it;
        // otherwise pressed_ would stay set.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_LBUTTONUP: {
        bool click = b->pressed_;
        b->pressed_ = false;
        ReleaseCapture();
        // Under capture the coordinates can be negative. The cast to short keeps the sign: -5
        // arrives as 65531 in an unsigned word.
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        RECT r;
        GetClientRect(hwnd, &r);
        InvalidateRect(hwnd, nullptr, FALSE);
        // A release outside the button cancels the click. The handler runs last, when the pressed
        // state and the capture are already cleared.
        if (click && PtInRect(&r, pt)) b->Click();
        return 0;
      }
      default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
  } catch (...) {
    // An exception must not travel through the system's message dispatch, so it ends here.
    return 0;
  }
}

void ToolButton::LoadPicture() {
  HICON old = icon_;
  const int size = Owner().Scale(32);
  icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture_), IMAGE_ICON, size,
                                        size, LR_DEFAULTCOLOR));
  // The new icon is in place before the old one goes, so Paint never holds a destroyed handle.
  if (old) DestroyIcon(old);
  InvalidateRect(Handle(), nullptr, FALSE);
}

// ListView ----------------------------------------------------------------------------------------

int ListView::Count() const { return static_cast<int>(SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0)); }
int ListView::SelectedCount() const { return static_cast<int>(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0)); }

// The search begins after the given row, so -1 makes it include row 0.
int ListView::FirstSelected() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The rows come in ascending order, as a snapshot. A caller deleting them should go from the last
// to the first, because each deletion moves the later rows up.
std::vector<int> ListView::Selected() const {
  std::vector<int> rows;
  for (int i = FirstSelected(); i >= 0;
       i = static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, i, LVNI_SELECTED)))
    rows.push_back(i);
  return rows;
}

void ListView::Select(int row, bool selected) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageW(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// Appends at the end. Ids are counted across all lists and start at 1, which leaves 0 free for
// RowId to report a row that cannot be read.
void ListView::AddRow(std::string_view caption, std::span<const std::string> columns) {
  static std::uintptr_t lastId = 0;
  std::wstring text = Wide(caption);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = Count();
  item.pszText = text.data();
  item.lParam = static_cast<LPARAM>(++lastId);
  // LVN_INSERTITEM is sent during this call, so OnRowsChanged runs before the cells below are
  // filled. Column 0 is the caption; columns[0] goes to column 1.
  int row = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  for (size_t i = 0; i < columns.size(); ++i) SetCell(row, static_cast<int>(i) + 1, columns[i]);
}

std::uintptr_t ListView::RowId(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<std::uintptr_t>(item.lParam);
}

void ListView::SetCell(int row, int column, std::string_view text) {
  std::wstring cell = Wide(text);
  LVITEMW sub{};
  sub.iSubItem = column;
  sub.pszText = cell.data();
  SendMessageW(Handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
}

std::string ListView::Cell(int row, int column) const {
  // A cell longer than 1023 characters is read cut off, since the last place is needed for the
  // NUL.
  std::wstring text(1024, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  LRESULT n = SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

void ListView::Delete(int row) { SendMessageW(Handle(), LVM_DELETEITEM, row, 0); }
void ListView::Clear() { SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0); }

void ListView::SetColumnHeader(int column, std::string_view header) {
  std::wstring text = Wide(header);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT;
  col.pszText = text.data();
  SendMessageW(Handle(), LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
}

// Returns true for the notifications it handles, with or without a handler set; result then
// carries the answer for the control.
bool ListView::OnNotify(NMHDR* header, LRESULT& result) {
  switch (header->code) {
    case NM_DBLCLK:
      if (OnDoubleClick) Guarded(OnDoubleClick);
      return true;
    case LVN_KEYDOWN:
      if (OnKeyDown) {
        WORD key = reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey;
        Guarded([&] { OnKeyDown(key); });
      }
      result = 0;
      return true;
    case LVN_INSERTITEM:
    case LVN_DELETEITEM:
    case LVN_DELETEALLITEMS:  // answered 0: a LVN_DELETEITEM follows for each row
      if (OnRowsChanged) Guarded(OnRowsChanged);
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace orvane::ui
