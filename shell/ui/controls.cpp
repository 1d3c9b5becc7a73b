#include "shell/ui/controls.h"

#include <algorithm>

#include "shell/logic/path_ellipsis.h"
#include "shell/ui/form.h"
#include "shell/ui/form_detail.h"

namespace orvane::ui {

// Label ------------------------------------------------------------------------------------------

Label::~Label() {
  if (underlined_) DeleteObject(underlined_);
  if (own_) DeleteObject(own_);
}

void Label::UseFont(HFONT font) {
  LOGFONTW lf{};
  GetObjectW(font, sizeof lf, &lf);
  normal_ = font;
  lf.lfUnderline = TRUE;
  if (underlined_) DeleteObject(underlined_);
  underlined_ = CreateFontIndirectW(&lf);
  SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(underline_ ? underlined_ : normal_), TRUE);
}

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
  SendMessageW(updown_, UDM_SETRANGE32, min, max);
  OnExit = [this] { SetValue(Value()); };
}

int SpinEdit::Value() const {
  std::string text = Text();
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
  LRESULT n = LOWORD(SendMessageW(Handle(), SB_GETTEXTLENGTHW, panel, 0));
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendMessageW(Handle(), SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

void StatusBar::Repaint() { RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

void StatusBar::FitFirstPanel(std::string_view widest) {
  widest_ = Wide(widest);
  SetPanels();
}

void StatusBar::SetPanels() {
  int first = Owner().Scale(118);
  if (!widest_.empty()) {
    // The panel's borders and the text's margins besides the text.
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
    first = TextSize(font, widest_).cx + Owner().Scale(14);
  }
  int parts[2] = {first, -1};
  SendMessageW(Handle(), SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

int StatusBar::FirstPanelWidth() const {
  RECT r{};
  SendMessageW(Handle(), SB_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return r.right - r.left;
}

// ToolButton --------------------------------------------------------------------------------------

void ToolButton::Click() {
  if (OnClick) Guarded(OnClick);
}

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
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_LBUTTONUP: {
        bool click = b->pressed_;
        b->pressed_ = false;
        ReleaseCapture();
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        RECT r;
        GetClientRect(hwnd, &r);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (click && PtInRect(&r, pt)) b->Click();
        return 0;
      }
      default:
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
  } catch (...) {
    return 0;
  }
}

void ToolButton::LoadPicture() {
  HICON old = icon_;
  const int size = Owner().Scale(32);
  icon_ = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture_), IMAGE_ICON, size,
                                        size, LR_DEFAULTCOLOR));
  if (old) DestroyIcon(old);
  InvalidateRect(Handle(), nullptr, FALSE);
}

// ListView ----------------------------------------------------------------------------------------

int ListView::Count() const { return static_cast<int>(SendMessageW(Handle(), LVM_GETITEMCOUNT, 0, 0)); }
int ListView::SelectedCount() const { return static_cast<int>(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0)); }

int ListView::FirstSelected() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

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

void ListView::SelectAll() { Select(-1, true); }

void ListView::SelectOnly(int row) {
  Select(-1, false);
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(Handle(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
  SendMessageW(Handle(), LVM_ENSUREVISIBLE, row, FALSE);
}

int ListView::FocusedRow() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

bool ListView::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg == WM_SIZE) {
    result = CallOriginal(hwnd, msg, wp, lp);
    FillFirstColumn();
    return true;
  }
  if (msg == WM_NOTIFY && !filling_) {
    // A column the user made wider or narrower; the first one's own width is what the user gave it.
    const auto* change = reinterpret_cast<const NMHEADERW*>(lp);
    if (change->hdr.code == HDN_ITEMCHANGEDW || change->hdr.code == HDN_ITEMCHANGEDA) {
      result = CallOriginal(hwnd, msg, wp, lp);
      // A width the fill gave it may be told late, once the fill is over: not the user's.
      const int width = static_cast<int>(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, 0, 0));
      if (change->iItem == 0 && width != filledWidth_) {
        firstWidth_ = width;
        InvalidateRect(hwnd, nullptr, FALSE);  // the names are shortened anew
      }
      FillFirstColumn();
      return true;
    }
  }
  if (msg == WM_MOUSEMOVE) {
    LVHITTESTINFO hit{};
    hit.pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    const int row = static_cast<int>(SendMessageW(hwnd, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    ShowTipFor(hit.flags & LVHT_ONITEM ? row : -1);
  }
  if (msg == WM_SETFOCUS) {
    result = CallOriginal(hwnd, msg, wp, lp);
    // The focus shows on a row: the first selected, else the first.
    if (Count() > 0 && FocusedRow() < 0) {
      LVITEMW item{};
      item.stateMask = item.state = LVIS_FOCUSED;
      const int row = FirstSelected();
      SendMessageW(hwnd, LVM_SETITEMSTATE, row >= 0 ? row : 0, reinterpret_cast<LPARAM>(&item));
    }
    return true;
  }
  return Control::OnMessage(hwnd, msg, wp, lp, result);
}

ListView::~ListView() {
  if (pictures_) ImageList_Destroy(pictures_);
}

void ListView::AddRow(std::string_view caption, std::span<const std::string> columns) {
  static std::uintptr_t lastId = 0;
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = Count();
  item.lParam = static_cast<LPARAM>(++lastId);
  item.pszText = LPSTR_TEXTCALLBACKW;  // shortened to the column as it is drawn
  item.iImage = I_IMAGENONE;
  captions_.insert(captions_.begin() + item.iItem, Wide(caption));
  int row = static_cast<int>(SendMessageW(Handle(), LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
  for (size_t i = 0; i < columns.size(); ++i) SetCell(row, static_cast<int>(i) + 1, columns[i]);
  RowsMoved();
}

std::uintptr_t ListView::RowId(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return static_cast<std::uintptr_t>(item.lParam);
}

void ListView::SetCell(int row, int column, std::string_view text) {
  if (column == 0) {
    if (row < 0 || row >= static_cast<int>(captions_.size())) return;
    captions_[row] = Wide(text);
    SendMessageW(Handle(), LVM_REDRAWITEMS, row, row);
    return;
  }
  std::wstring cell = Wide(text);
  LVITEMW sub{};
  sub.iSubItem = column;
  sub.pszText = cell.data();
  SendMessageW(Handle(), LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&sub));
}

std::string ListView::Cell(int row, int column) const {
  if (column == 0) return row >= 0 && row < static_cast<int>(captions_.size()) ? Utf8(captions_[row]) : "";
  std::wstring text(1024, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  LRESULT n = SendMessageW(Handle(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

void ListView::Delete(int row) {
  if (row < 0 || row >= static_cast<int>(captions_.size())) return;
  captions_.erase(captions_.begin() + row);
  SendMessageW(Handle(), LVM_DELETEITEM, row, 0);
  RowsMoved();
}

void ListView::Clear() {
  captions_.clear();
  SendMessageW(Handle(), LVM_DELETEALLITEMS, 0, 0);
  RowsMoved();
}

void ListView::SetColumnHeader(int column, std::string_view header) {
  std::wstring text = Wide(header);
  LVCOLUMNW col{};
  col.mask = LVCF_TEXT;
  col.pszText = text.data();
  SendMessageW(Handle(), LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
}

std::vector<int> ListView::ShownColumnWidths() const {
  HWND header = reinterpret_cast<HWND>(SendMessageW(Handle(), LVM_GETHEADER, 0, 0));
  std::vector<int> widths;
  for (int i = 0, n = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)); i < n; ++i)
    widths.push_back(static_cast<int>(SendMessageW(Handle(), LVM_GETCOLUMNWIDTH, i, 0)));
  return widths;
}

std::vector<int> ListView::ColumnWidths() const {
  std::vector<int> widths = ShownColumnWidths();
  if (!widths.empty()) widths[0] = firstWidth_;
  return widths;
}

void ListView::SetColumnWidths(const std::vector<int>& widths) {
  filling_ = true;
  for (size_t i = 0; i < widths.size(); ++i) SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, i, widths[i]);
  filling_ = false;
  if (!widths.empty()) firstWidth_ = widths[0];
  FillFirstColumn();
}

void ListView::FillFirstColumn() {
  if (filling_ || firstWidth_ <= 0) return;
  const std::vector<int> widths = ShownColumnWidths();
  if (widths.empty()) return;
  RECT client;
  GetClientRect(Handle(), &client);
  // The list shows its vertical scroll bar only once it next draws: leave its room now.
  const bool scrollBarDue = !(GetWindowLongW(Handle(), GWL_STYLE) & WS_VSCROLL) &&
                            Count() > SendMessageW(Handle(), LVM_GETCOUNTPERPAGE, 0, 0);
  const int room = static_cast<int>(client.right) - (scrollBarDue ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  int others = 0;
  for (size_t i = 1; i < widths.size(); ++i) others += widths[i];
  const int wanted = std::max(firstWidth_, room - others);
  if (wanted == widths[0]) return;
  // The new width may add or remove a scroll bar, and so come back here.
  filling_ = true;
  filledWidth_ = wanted;
  SendMessageW(Handle(), LVM_SETCOLUMNWIDTH, 0, wanted);
  filling_ = false;
  InvalidateRect(Handle(), nullptr, FALSE);  // the names are shortened anew
}

void ListView::SetRowPictures(std::vector<int> icons) {
  pictureIcons_ = std::move(icons);
  LoadRowPictures();
}

void ListView::LoadRowPictures() {
  if (pictureIcons_.empty()) return;
  const int size = Owner().Scale(16);
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, static_cast<int>(pictureIcons_.size()), 0);
  for (int id : pictureIcons_) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ImageList_AddIcon(list, icon);
    DestroyIcon(icon);
  }
  SendMessageW(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(list));
  if (pictures_) ImageList_Destroy(pictures_);
  pictures_ = list;
}

void ListView::SetRowPicture(int row, int picture) {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  item.iImage = picture < 0 ? I_IMAGENONE : picture;
  SendMessageW(Handle(), LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

int ListView::RowPicture(int row) const {
  LVITEMW item{};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  SendMessageW(Handle(), LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.iImage < 0 ? -1 : item.iImage;
}

std::string ListView::RowTip() const { return Utf8(tipText_); }

std::wstring ListView::ShownCaption(int row) const {
  RECT label{};
  label.left = LVIR_LABEL;
  SendMessageW(Handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
  // The list leaves a margin on either side of the text.
  const int width = label.right - label.left - Owner().Scale(12);
  HDC dc = GetDC(Handle());
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
  const std::string shown = shell::CompactPath(Utf8(captions_[row]), width, [dc](std::string_view text) {
    const std::wstring wide = Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  });
  SelectObject(dc, old);
  ReleaseDC(Handle(), dc);
  return Wide(shown);
}

// The whole caption, and on lines of their own the cells their columns cut short.
std::wstring ListView::TipText(int row) const {
  if (row < 0 || row >= static_cast<int>(captions_.size())) return L"";
  std::wstring text = captions_[row];
  const std::vector<int> widths = ShownColumnWidths();
  for (size_t column = 1; column < widths.size(); ++column) {
    const std::wstring cell = Wide(Cell(row, static_cast<int>(column)));
    const int needed = static_cast<int>(SendMessageW(Handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(cell.c_str())));
    // The list leaves a margin on either side of the text.
    if (!cell.empty() && needed + Owner().Scale(12) > widths[column]) text += L"\r\n" + cell;
  }
  return text;
}

void ListView::ShowTipFor(int row) {
  if (row == tipRow_) return;
  tipRow_ = row;
  if (!tip_) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Owner().Handle(), nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, Owner().Scale(600));  // lines of their own
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = Owner().Handle();
    info.uId = reinterpret_cast<UINT_PTR>(Handle());
    info.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
  // An empty text shows nothing: only a row has a tip.
  tipText_ = TipText(row);
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = Owner().Handle();
  info.uId = reinterpret_cast<UINT_PTR>(Handle());
  info.lpszText = tipText_.data();
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  if (tipText_.empty()) SendMessageW(tip_, TTM_POP, 0, 0);
}

// Rows came or went: the tip shown goes until the mouse moves again, and a scroll bar that came
// or went changed the room the first column fills (Windows sends no WM_SIZE for it).
void ListView::RowsMoved() {
  if (tip_) ShowTipFor(-1);
  tipRow_ = -2;  // none known, not even "no row"
  FillFirstColumn();
}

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
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
      if (item.iSubItem == 0 && (item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0 && item.iItem >= 0 &&
          item.iItem < static_cast<int>(captions_.size())) {
        const std::wstring shown = ShownCaption(item.iItem);
        lstrcpynW(item.pszText, shown.c_str(), item.cchTextMax);
      }
      return true;
    }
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
