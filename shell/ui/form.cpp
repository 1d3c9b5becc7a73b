// The form: its font, tooltips, tab order, placement and keyboard shortcuts.
#include "shell/ui/form.h"

#include <algorithm>

#include "shell/ui/actions.h"
#include "shell/ui/controls.h"
#include "shell/ui/form_detail.h"

namespace orvane::ui {

FaceFacts ExamineFace(const LOGFONTW& lf) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = L"";
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // A character and the punctuation of Chinese text: ：，。（）
  constexpr wchar_t kChinese[] = L"\u8BBE\uFF1A\uFF0C\u3002\uFF08\uFF09";
  WORD glyphs[std::size(kChinese) - 1] = {};
  GetGlyphIndicesW(dc, kChinese, static_cast<int>(std::size(glyphs)), glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  // A set TMPF_FIXED_PITCH bit means a variable pitch.
  const bool chinese = std::none_of(std::begin(glyphs), std::end(glyphs), [](WORD g) { return g == 0xFFFF; });
  return {_wcsicmp(face, lf.lfFaceName) == 0, !(tm.tmPitchAndFamily & TMPF_FIXED_PITCH), chinese};
}

namespace {

bool RendersChinese(const LOGFONTW& lf) {
  const FaceFacts f = ExamineFace(lf);
  return f.Present && f.ShowsChinese;
}

}  // namespace

// An empty text is measured as one space, so it still has the height of a line. DT_NOPREFIX makes
// an ampersand count as an ordinary character.
SIZE TextSize(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.right, r.bottom};
}

HFONT CreateFormFont(int dpi) {
  // The texts are Chinese: keep the designed face only where it can show them.
  for (const wchar_t* face : {L"MS Sans Serif", L"SimSun", L"Microsoft YaHei"}) {
    LOGFONTW lf{};
    // A negative height asks for the character height without the internal leading. 8 points at 96
    // dpi give 8 * 96 / 72, rounded to 11, hence -11; at 144 dpi it is -16. The caller owns the
    // font returned.
    lf.lfHeight = -MulDiv(8, dpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, face);
    if (RendersChinese(lf)) return CreateFontIndirectW(&lf);
  }
  // None of the faces is usable: the system's message font is taken at the same size, without a
  // further check.
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW lf = metrics.lfMessageFont;
  lf.lfHeight = -MulDiv(8, dpi, 72);
  return CreateFontIndirectW(&lf);
}

void Form::SetFont(std::string_view face, int points) {
  LOGFONTW lf{};
  GetObjectW(font_, sizeof lf, &lf);
  lf.lfHeight = -MulDiv(points, dpi_, 72);
  LOGFONTW wanted = lf;
  std::wstring wide = Wide(face);
  if (!wide.empty() && wide.size() < LF_FACESIZE) {
    wcscpy(wanted.lfFaceName, wide.c_str());
    if (RendersChinese(wanted)) lf = wanted;
  }
  HFONT old = font_;
  font_ = CreateFontIndirectW(&lf);
  fontPoints_ = points;
  for (auto& [name, control] : controls_) {
    if (auto* label = dynamic_cast<Label*>(control.get())) {
      if (label->HasOwnFont()) continue;
      label->UseFont(font_);
      FitLabel(*label);
    } else {
      SendMessageW(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
      if (auto* bar = dynamic_cast<StatusBar*>(control.get())) bar->SetPanels();  // fitted in this font
    }
  }
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  InvalidateRect(hwnd_, nullptr, TRUE);
  DeleteObject(old);
}

std::string Form::FontName() const {
  LOGFONTW lf{};
  GetObjectW(font_, sizeof lf, &lf);
  return Utf8(lf.lfFaceName);
}

// The width follows the text in both directions but stops at minWidth_, while the height can only
// grow. With minWidth_ 80, a text of 50 gives 80 and one of 120 gives 120.
void Form::FitLabel(Label& label) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(label.Handle(), WM_GETFONT, 0, 0));
  SIZE s = TextSize(font ? font : font_, Wide(label.Text()));
  RECT r = label.Bounds();
  SetWindowPos(label.Handle(), nullptr, 0, 0, std::max<int>(s.cx, label.minWidth_), std::max<int>(s.cy, r.bottom - r.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Form::~Form() {
  // The window goes first, and its child windows with it, because they still use the font deleted
  // below.
  if (hwnd_) DestroyWindow(hwnd_);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  if (font_) DeleteObject(font_);
}

// Creates the shared tooltip window on first use. TTF_IDISHWND makes the control's window handle
// the key by which UpdateTooltip finds the entry again, and TTF_SUBCLASS lets the tooltip watch
// the mouse itself.
void Form::AddTooltip(Control& control) {
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, Instance(),
                               nullptr);
    // Setting a maximum width also lets a tip run over several lines.
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
  }
  tooltipped_.push_back(&control);
  control.tooltipText_ = Wide(control.Hint);
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = hwnd_;
  info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  info.lpszText = control.tooltipText_.data();
  // Older common controls refuse the full structure size, so the call is repeated with the shorter
  // one.
  if (!SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

void Form::UpdateTooltip(Control& control) {
  // A control never given to AddTooltip has no entry to update, and tooltip_ may not even exist
  // yet.
  if (std::find(tooltipped_.begin(), tooltipped_.end(), &control) == tooltipped_.end()) return;
  control.tooltipText_ = Wide(control.Hint);
  TTTOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.hwnd = hwnd_;
  info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  info.lpszText = control.tooltipText_.data();
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

// The Tab key follows the stacking order of the child windows. Each named control is put directly
// beneath the one before it, so the first name ends on top and gets the focus first.
void Form::SetTabOrder(std::initializer_list<const char*> names) {
  HWND previous = HWND_TOP;
  for (const char* name : names) {
    Control& c = Get<Control>(name);
    SetWindowPos(c.Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = c.Handle();
    if (auto* spin = dynamic_cast<SpinEdit*>(&c)) {
      // The arrows are a window of their own; placed right after their edit, they stay above the
      // labels.
      SetWindowPos(spin->updown_, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      previous = spin->updown_;
    }
  }
  // Under the focusable controls lie the labels (one is covered by a spin edit), under them the
  // lines they interrupt, and under everything the group boxes.
  auto toBottom = [](Control& c) {
    // Each call goes beneath all earlier ones, so the three loops below must keep their order:
    // whatever is moved last lies lowest.
    SetWindowPos(c.Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  };
  for (auto& [name, c] : controls_)
    if (dynamic_cast<Label*>(c.get())) toBottom(*c);
  for (auto& [name, c] : controls_)
    if (dynamic_cast<Bevel*>(c.get())) toBottom(*c);
  for (Control* g : groups_) toBottom(*g);
}

void Form::Centre() {
  RECT r;
  GetWindowRect(hwnd_, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Form::OuterSize(SIZE client) const {
  RECT r{0, 0, client.cx, client.cy};
  // The maximized style is masked out, so the frame is worked out for the window in its normal
  // state. FALSE stands for no menu bar.
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)) & ~WS_MAXIMIZE, FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
  return {r.right - r.left, r.bottom - r.top};
}

SIZE Form::ClientSize() const {
  RECT r;
  GetClientRect(hwnd_, &r);
  return {r.right, r.bottom};
}

void Form::SetClientSize(SIZE size) {
  wanted_ = {Unscale(size.cx), Unscale(size.cy)};
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const SIZE outer = OuterSize(size);
  SetWindowPos(hwnd_, nullptr, 0, 0, std::min<LONG>(outer.cx, work.right - work.left),
               std::min<LONG>(outer.cy, work.bottom - work.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE Form::WantedClientSize() const {
  if (wanted_.cx > 0) return wanted_;
  const SIZE normal = NormalClientSize();
  return {Unscale(normal.cx), Unscale(normal.cy)};
}

// Gives the size the window returns to, even while it is maximized or minimized. The outer size of
// an empty client area is just the frame: a normal width of 816 with a frame of 16 gives 800.
SIZE Form::NormalClientSize() const {
  WINDOWPLACEMENT place{};
  place.length = sizeof place;
  GetWindowPlacement(hwnd_, &place);
  const SIZE frame = OuterSize({0, 0});
  const RECT& r = place.rcNormalPosition;
  return {r.right - r.left - frame.cx, r.bottom - r.top - frame.cy};
}

bool Form::Maximized() const {
  WINDOWPLACEMENT place{};
  place.length = sizeof place;
  GetWindowPlacement(hwnd_, &place);
  // A minimized window counts as maximized if restoring it would maximize it.
  return IsZoomed(hwnd_) || (IsIconic(hwnd_) && (place.flags & WPF_RESTORETOMAXIMIZED));
}

// Places each growing control from its design values and not from its present place, so rounding
// errors do not add up over many resizes. If the client area is 100 pixels wider than the scaled
// design, a Wide control gets those 100 pixels; a smaller window shrinks it, down to 0.
void Form::Layout() {
  const SIZE client = ClientSize();
  const int wider = client.cx - Scale(designClient_.cx), taller = client.cy - Scale(designClient_.cy);
  for (const Growing& g : growing_)
    SetWindowPos(g.Target->Handle(), nullptr, Scale(g.Design.Left), Scale(g.Design.Top),
                 std::max(0, Scale(g.Design.Width) + (g.Wide ? wider : 0)),
                 std::max(0, Scale(g.Design.Height) + (g.Tall ? taller : 0)), SWP_NOZORDER | SWP_NOACTIVATE);
  // A status bar takes its place at the bottom when told of its parent's new size.
  if (statusBar_) SendMessageW(statusBar_, WM_SIZE, 0, 0);
}

void Form::Show() {
  // Focus rectangles and access letters show from the start, not only after a first key.
  SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  ShowWindow(hwnd_, showMaximized_ ? SW_SHOWMAXIMIZED : SW_SHOW);
  UpdateWindow(hwnd_);
}

void Form::Close() { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }

// Builds the shortcut table from the actions that have a key, each entry carrying the action's id.
// The list is read once, so a shortcut changed later takes effect only after another call. actions
// must not be null.
void Form::SetActions(ActionList* actions) {
  actions_ = actions;
  std::vector<ACCEL> table;
  for (const Action& a : actions->All())
    if (a.ShortcutKey)
      table.push_back({static_cast<BYTE>(FVIRTKEY | (a.ShortcutCtrl ? FCONTROL : 0)), a.ShortcutKey,
                       static_cast<WORD>(a.Id)});
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  accelerators_ = table.empty() ? nullptr : CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

namespace {

// A window's place within its parent, scaled from one resolution to another.
RECT ScaledPlace(HWND hwnd, RECT r, int from, int to) {
  // Treats the rectangle as two points, turning screen coordinates into the parent's client
  // coordinates. The edges are scaled rather than the width, so neighbours that share an edge
  // still do: 61 at 96 dpi becomes 76 at 120 for both.
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {MulDiv(r.left, to, from), MulDiv(r.top, to, from), MulDiv(r.right, to, from), MulDiv(r.bottom, to, from)};
}

void MoveTo(HWND hwnd, const RECT& r) {
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void Form::Rescale(int dpi, const RECT& suggested) {
  const int from = dpi_;
  if (dpi <= 0 || dpi == from) return;
  const SIZE client = ClientSize();
  dpi_ = dpi;
  for (auto& [name, control] : controls_) {
    HWND hwnd = control->Handle();
    RECT r;
    GetWindowRect(hwnd, &r);
    auto* list = dynamic_cast<ListView*>(control.get());
    const std::vector<int> widths = list ? list->ColumnWidths() : std::vector<int>();
    if (auto* spin = dynamic_cast<SpinEdit*>(control.get())) {
      // The arrows took their width from the edit: scale both together and let them take it again.
      RECT arrows;
      GetWindowRect(spin->updown_, &arrows);
      UnionRect(&r, &r, &arrows);
      MoveTo(hwnd, ScaledPlace(hwnd, r, from, dpi));
      SendMessageW(spin->updown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
      continue;
    }
    if (dynamic_cast<ComboBox*>(control.get())) {
      // A combo box's height includes its dropped-down list.
      RECT list;
      SendMessageW(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
      r.bottom = std::max(r.bottom, list.bottom);
      const LRESULT item = SendMessageW(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
      SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), MulDiv(static_cast<int>(item) + 6, dpi, from) - 6);
    }
    MoveTo(hwnd, ScaledPlace(hwnd, r, from, dpi));
    if (auto* label = dynamic_cast<Label*>(control.get())) {
      label->minWidth_ = MulDiv(label->minWidth_, dpi, from);
      if (label->HasOwnFont()) {
        LOGFONTW lf{};
        GetObjectW(label->own_, sizeof lf, &lf);
        lf.lfHeight = MulDiv(lf.lfHeight, dpi, from);
        label->UseOwnFont(CreateFontIndirectW(&lf));
        FitLabel(*label);
      }
    } else if (auto* button = dynamic_cast<ToolButton*>(control.get())) {
      button->LoadPicture();
    } else if (list) {
      std::vector<int> scaled;
      for (int width : widths) scaled.push_back(MulDiv(width, dpi, from));
      list->SetColumnWidths(scaled);
      list->LoadRowPictures();
    }
  }
  SetFont(FontName(), fontPoints_);  // the form's font at the new resolution, for all that use it
  if (tooltip_) SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
  // The window keeps its size as shown, at least the designed one.
  if (!IsZoomed(hwnd_)) {
    // Within the work area; the size asked for is kept (WantedClientSize).
    const SIZE outer = OuterSize({std::max(MulDiv(client.cx, dpi, from), Scale(designClient_.cx)),
                                  std::max(MulDiv(client.cy, dpi, from), Scale(designClient_.cy))});
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, std::min<LONG>(outer.cx, work.right - work.left),
                 std::min<LONG>(outer.cy, work.bottom - work.top), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Layout();
}

}  // namespace orvane::ui
