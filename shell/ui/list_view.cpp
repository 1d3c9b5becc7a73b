#include "shell/ui/list_view.h"

#include <algorithm>

#include "shell/logic/path_ellipsis.h"
#include "shell/ui/form.h"

namespace orvane::ui {

ListView::~ListView() {
  if (pictures_) ImageList_Destroy(pictures_);
  if (measure_) DeleteDC(measure_);
}

int ListView::SelectedCount() const { return static_cast<int>(SendMessageW(Handle(), LVM_GETSELECTEDCOUNT, 0, 0)); }

int ListView::FirstSelected() const {
  return static_cast<int>(SendMessageW(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

std::vector<int> ListView::Selected() const {
  std::vector<int> rows;
  if (Count() > 0 && SelectedCount() == Count()) {  // asking the control row by row costs more than the rows
    for (int i = 0; i < Count(); ++i) rows.push_back(i);
    return rows;
  }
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

void ListView::SelectAll() {
  // The control redraws each row it selects unless held.
  RedrawHeld held(*this);
  Select(-1, true);
}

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
  if (msg == WM_SETFONT) {
    for (Row& row : rows_) row.ShownWidth = -1;  // measured anew in the new font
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

void ListView::ShowCount() {
  // Only rows in sight are drawn anew, and the list stays where it was scrolled to.
  SendMessageW(Handle(), LVM_SETITEMCOUNT, rows_.size(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  // The row under the mouse may be another or none: the tip shown goes until the mouse moves.
  if (tip_) ShowTipFor(-1);
  tipRow_ = -2;  // none known, not even "no row"
  // A scroll bar that came or went changed the room the first column fills (no WM_SIZE tells it).
  FillFirstColumn();
}

void ListView::ClearSelectionAndShowCount() {
  // The control keeps selection by place: left, it would fall on the rows that moved up. No rows
  // drop it at once, where unselecting them would take the control a while for each.
  SendMessageW(Handle(), LVM_SETITEMCOUNT, 0, 0);
  ShowCount();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void ListView::AddRows(std::vector<std::vector<std::string>> rows) {
  if (rows.empty()) return;
  static std::uintptr_t lastId = 0;
  rows_.reserve(rows_.size() + rows.size());
  for (std::vector<std::string>& texts : rows) {
    Row row;
    row.Id = ++lastId;
    for (const std::string& text : texts) row.Cells.push_back(Wide(text));
    rows_.push_back(std::move(row));
  }
  ShowCount();
}

std::uintptr_t ListView::RowId(int row) const { return ValidRow(row) ? rows_[row].Id : 0; }

void ListView::SetCell(int row, int column, std::string_view text) {
  if (!ValidRow(row) || column < 0) return;
  std::vector<std::wstring>& cells = rows_[row].Cells;
  if (static_cast<size_t>(column) >= cells.size()) cells.resize(column + 1);
  cells[column] = Wide(text);
  if (column == 0) rows_[row].ShownWidth = -1;
  SendMessageW(Handle(), LVM_REDRAWITEMS, row, row);
}

std::string ListView::Cell(int row, int column) const {
  if (!ValidRow(row) || column < 0 || static_cast<size_t>(column) >= rows_[row].Cells.size()) return "";
  return Utf8(rows_[row].Cells[column]);
}

void ListView::Delete(const std::vector<int>& rows) {
  if (rows.empty()) return;
  // Kept in one pass: deleting one row after another would move the rest each time.
  size_t kept = 0;
  auto next = rows.begin();
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (next != rows.end() && *next == static_cast<int>(i)) {
      ++next;
      continue;
    }
    if (kept != i) rows_[kept] = std::move(rows_[i]);
    ++kept;
  }
  rows_.resize(kept);
  ClearSelectionAndShowCount();
  if (OnRowsRemoved) Guarded(OnRowsRemoved);
}

void ListView::Clear() {
  if (rows_.empty()) return;
  rows_.clear();
  ClearSelectionAndShowCount();
  if (OnRowsRemoved) Guarded(OnRowsRemoved);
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
  if (!ValidRow(row)) return;
  rows_[row].Picture = picture;
  SendMessageW(Handle(), LVM_REDRAWITEMS, row, row);
}

int ListView::RowPicture(int row) const { return ValidRow(row) ? rows_[row].Picture : -1; }

std::string ListView::RowTip() const { return Utf8(tipText_); }

const std::wstring& ListView::ShownCaption(int row) {
  RECT label{};
  label.left = LVIR_LABEL;
  SendMessageW(Handle(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&label));
  // The list leaves a margin on either side of the text.
  const int width = label.right - label.left - Owner().Scale(12);
  Row& r = rows_[row];
  if (r.ShownWidth == width) return r.Shown;
  // A device context of the window's own would cost more than the measuring.
  if (!measure_) measure_ = CreateCompatibleDC(nullptr);
  SelectObject(measure_, reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)));
  const std::string shown = shell::CompactPath(Utf8(r.Cells[0]), width, [this](std::string_view text) {
    const std::wstring wide = Wide(text);
    SIZE size{};
    GetTextExtentPoint32W(measure_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  });
  r.Shown = Wide(shown);
  r.ShownWidth = width;
  return r.Shown;
}

void ListView::GiveDisplay(LVITEMW& item) {
  if (!ValidRow(item.iItem)) return;
  const Row& row = rows_[item.iItem];
  if (item.mask & LVIF_IMAGE) item.iImage = item.iSubItem == 0 && row.Picture >= 0 ? row.Picture : I_IMAGENONE;
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  const size_t column = static_cast<size_t>(item.iSubItem);
  const std::wstring& text = column == 0 ? ShownCaption(item.iItem) : column < row.Cells.size() ? row.Cells[column] : L"";
  lstrcpynW(item.pszText, text.c_str(), item.cchTextMax);
}

// Typing a caption's start in the list goes to the next row whose caption begins so.
int ListView::FindRow(const NMLVFINDITEMW& find) const {
  if (!(find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find.lvfi.psz || rows_.empty()) return -1;
  const std::wstring_view typed = find.lvfi.psz;
  const int n = Count();
  const int start = find.iStart >= 0 && find.iStart < n ? find.iStart : 0;
  for (int k = 0; k < n; ++k) {
    const int row = (start + k) % n;
    const std::wstring& caption = rows_[row].Cells[0];
    if (caption.size() >= typed.size() &&
        CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, caption.c_str(), static_cast<int>(typed.size()),
                       typed.data(), static_cast<int>(typed.size())) == CSTR_EQUAL)
      return row;
  }
  return -1;
}

// The whole caption, and on lines of their own the cells their columns cut short.
std::wstring ListView::TipText(int row) const {
  if (!ValidRow(row)) return L"";
  const std::vector<std::wstring>& cells = rows_[row].Cells;
  std::wstring text = cells[0];
  const std::vector<int> widths = ShownColumnWidths();
  for (size_t column = 1; column < widths.size() && column < cells.size(); ++column) {
    const std::wstring& cell = cells[column];
    const int needed =
        static_cast<int>(SendMessageW(Handle(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(cell.c_str())));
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
    case LVN_GETDISPINFOW:
      GiveDisplay(reinterpret_cast<NMLVDISPINFOW*>(header)->item);
      return true;
    case LVN_ODFINDITEMW:
      result = FindRow(*reinterpret_cast<NMLVFINDITEMW*>(header));
      return true;
    default:
      return false;
  }
}

}  // namespace orvane::ui
