#include "shell/ui/form.h"

#include <algorithm>

#include "shell/ui/actions.h"
#include "shell/ui/controls.h"

namespace orvane::ui {

namespace {

constexpr UINT_PTR kTimerId = 1;
constexpr wchar_t kToolBarClass[] = L"OrvaneToolBar";
constexpr wchar_t kToolButtonClass[] = L"OrvaneToolButton";

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

LRESULT CALLBACK ToolBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT || msg == WM_PRINTCLIENT) {
    PAINTSTRUCT ps{};
    HDC dc = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wp);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP | BF_BOTTOM);
    if (msg == WM_PAINT) EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterOnce(const wchar_t* name, WNDPROC proc, HICON icon, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExW(Instance(), name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = Instance();
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hIcon = icon;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

void RegisterClasses(const wchar_t* formClass, WNDPROC formProc) {
  RegisterOnce(formClass, formProc, LoadIconW(Instance(), MAKEINTRESOURCEW(1)),
               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  RegisterOnce(kToolBarClass, ToolBarProc, nullptr, nullptr);
  RegisterOnce(kToolButtonClass, &ToolButton::ButtonProc, nullptr, nullptr);
}

// True when the face is really there (not replaced by another) and has glyphs for Chinese text.
bool RendersChinese(const LOGFONTW& lf) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = L"";
  GetTextFaceW(dc, LF_FACESIZE, face);
  WORD glyph = 0xFFFF;
  GetGlyphIndicesW(dc, L"\u8BBE", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return _wcsicmp(face, lf.lfFaceName) == 0 && glyph != 0xFFFF;
}

SIZE TextSize(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return {r.right, r.bottom};
}

int ScreenDpi() {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi > 0 ? dpi : 96;
}

// Labels that take the mouse show a hand over them.
class HandLabel : public Label {
 protected:
  bool OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override {
    if (msg == WM_SETCURSOR) {
      SetCursor(LoadCursorW(nullptr, IDC_HAND));
      result = TRUE;
      return true;
    }
    return Label::OnMessage(hwnd, msg, wp, lp, result);
  }
};

// Edits whose key filter sees Enter.
class KeyEdit : public Edit {
 public:
  KeyEdit() { WantsReturn = true; }
};

}  // namespace

HFONT CreateFormFont(int dpi) {
  // The texts are Chinese: keep the designed face only where it can show them.
  for (const wchar_t* face : {L"MS Sans Serif", L"SimSun", L"Microsoft YaHei"}) {
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(8, dpi, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy(lf.lfFaceName, face);
    if (RendersChinese(lf)) return CreateFontIndirectW(&lf);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW lf = metrics.lfMessageFont;
  lf.lfHeight = -MulDiv(8, dpi, 72);
  return CreateFontIndirectW(&lf);
}

Form::Form(const FormSpec& spec, std::span<const ControlSpec> controls) {
  std::wstring className = Wide(spec.ClassName);
  RegisterClasses(className.c_str(), &Form::FormProc);
  dpi_ = ScreenDpi();
  font_ = CreateFormFont(dpi_);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  RECT r{0, 0, Scale(spec.ClientWidth), Scale(spec.ClientHeight)};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  CreateWindowExW(exStyle, className.c_str(), Wide(spec.Caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, Instance(), this);
  if (!hwnd_) throw std::runtime_error("Cannot create the main window");
  Build(controls);
}

void Form::SetFont(std::string_view face, int points, std::initializer_list<std::string_view> ownFont) {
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
    if (std::find(ownFont.begin(), ownFont.end(), name) != ownFont.end()) continue;
    if (auto* label = dynamic_cast<Label*>(control.get())) {
      label->UseFont(font_);
      FitLabel(*label);
    } else {
      SendMessageW(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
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

void Form::FitLabel(Control& label) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(label.Handle(), WM_GETFONT, 0, 0));
  SIZE s = TextSize(font ? font : font_, Wide(label.Text()));
  RECT r = label.Bounds();
  SetWindowPos(label.Handle(), nullptr, 0, 0, std::max<int>(s.cx, r.right - r.left), std::max<int>(s.cy, r.bottom - r.top),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Form::~Form() {
  if (hwnd_) DestroyWindow(hwnd_);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  if (font_) DeleteObject(font_);
}

void Form::Build(std::span<const ControlSpec> specs) {
  for (const ControlSpec& spec : specs) Create(spec);
}

Control& Form::Create(const ControlSpec& spec) {
  Control* parent = this;
  HWND parentWindow = hwnd_;
  int left = spec.Place.Left, top = spec.Place.Top;
  if (*spec.Parent) {
    parent = &Get<Control>(spec.Parent);
    if (spec.Kind == Kind::ToolButton) {
      parentWindow = parent->Handle();
    } else {
      // Controls in a group box are the form's windows, placed relative to the group.
      RECT g = parent->Bounds();
      left = MulDiv(g.left, 96, dpi_) + spec.Place.Left;
      top = MulDiv(g.top, 96, dpi_) + spec.Place.Top;
    }
  }
  const int x = Scale(left), y = Scale(top), w = Scale(spec.Place.Width), h = Scale(spec.Place.Height);
  const DWORD visible = spec.Options & kHidden ? 0 : WS_VISIBLE;
  std::wstring text = Wide(spec.Text);
  std::unique_ptr<Control> control;
  const wchar_t* cls = L"STATIC";
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | visible, exStyle = 0;
  int createHeight = h;

  switch (spec.Kind) {
    case Kind::GroupBox:
      control = std::make_unique<GroupBox>();
      cls = L"BUTTON";
      style |= BS_GROUPBOX;
      break;
    case Kind::Label:
      control = spec.Options & kHandCursor ? std::make_unique<HandLabel>() : std::make_unique<Label>();
      style |= SS_LEFT | SS_NOPREFIX | (spec.Options & kHandCursor ? SS_NOTIFY : 0);
      break;
    case Kind::Edit:
      control = spec.MaxLength ? std::make_unique<KeyEdit>() : std::make_unique<Edit>();
      cls = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL | (spec.Options & kReadOnly ? ES_READONLY : 0);
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case Kind::SpinEdit:
      control = std::make_unique<SpinEdit>();
      cls = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case Kind::ComboBox:
      control = std::make_unique<ComboBox>();
      cls = L"COMBOBOX";
      style |= WS_TABSTOP | WS_VSCROLL | (spec.Options & kEditable ? CBS_DROPDOWN | CBS_AUTOHSCROLL : CBS_DROPDOWNLIST) |
               (spec.Options & kSorted ? CBS_SORT : 0);
      createHeight = h + Scale(200);  // room for the dropped-down list
      break;
    case Kind::CheckBox:
      control = std::make_unique<CheckBox>();
      cls = L"BUTTON";
      style |= WS_TABSTOP | BS_AUTOCHECKBOX;
      break;
    case Kind::Button:
      control = std::make_unique<Button>();
      cls = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case Kind::Bevel:
      control = std::make_unique<Bevel>();
      style |= SS_ETCHEDHORZ;
      break;
    case Kind::TimePicker:
      control = std::make_unique<TimePicker>();
      cls = DATETIMEPICK_CLASSW;
      style |= WS_TABSTOP | DTS_TIMEFORMAT;
      break;
    case Kind::ListView:
      control = std::make_unique<ListView>();
      cls = WC_LISTVIEWW;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | (spec.Options & kMultiSelect ? 0 : LVS_SINGLESEL);
      exStyle = WS_EX_CLIENTEDGE;
      break;
    case Kind::StatusBar:
      control = std::make_unique<StatusBar>();
      cls = STATUSCLASSNAMEW;
      break;
    case Kind::ToolBar:
      control = std::make_unique<ToolBar>();
      cls = kToolBarClass;
      break;
    case Kind::ToolButton:
      control = std::make_unique<ToolButton>();
      cls = kToolButtonClass;
      break;
  }

  HWND hwnd = CreateWindowExW(exStyle, cls, text.c_str(), style, x, y, w, createHeight, parentWindow,
                              nullptr, Instance(), nullptr);
  if (!hwnd) throw std::runtime_error("Cannot create control " + std::string(spec.Name));
  Control& c = *control;
  c.hwnd_ = hwnd;
  c.form_ = this;
  c.parent_ = parent;
  c.name_ = spec.Name;
  c.Hint = spec.Hint;
  SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  if (spec.Kind == Kind::ToolButton || spec.Kind == Kind::ToolBar)
    AttachWindow(hwnd, &c);
  else
    c.Subclass(hwnd);

  switch (spec.Kind) {
    case Kind::GroupBox:
      groups_.push_back(&c);
      break;
    case Kind::Label: {
      auto& label = static_cast<Label&>(c);
      HFONT font = font_;
      if (spec.Options & kBigBold) {
        LOGFONTW lf{};
        GetObjectW(font_, sizeof lf, &lf);
        lf.lfHeight = -Scale(16);
        lf.lfWeight = FW_BOLD;
        font = CreateFontIndirectW(&lf);
      }
      label.UseFont(font);
      // Labels size themselves to their text.
      SIZE s = TextSize(font, text);
      SetWindowPos(hwnd, nullptr, 0, 0, std::max<int>(s.cx, spec.Place.Width ? w : 0), std::max<int>(s.cy, h),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    case Kind::Edit:
      if (spec.MaxLength) SendMessageW(hwnd, EM_LIMITTEXT, spec.MaxLength, 0);
      break;
    case Kind::SpinEdit: {
      HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                                    WS_CHILD | visible | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_SETBUDDYINT,
                                    0, 0, 0, 0, hwnd_, nullptr, Instance(), nullptr);
      SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hwnd), 0);
      AttachWindow(updown, &c);
      static_cast<SpinEdit&>(c).Init(updown, spec.Min, spec.Max);
      SetWindowTextW(hwnd, text.c_str());
      break;
    }
    case Kind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(c);
      for (std::string_view item : spec.Items) combo.Add(item);
      SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), h - 6);
      if (spec.Options & kEditable) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        if (GetComboBoxInfo(hwnd, &info) && info.hwndItem) c.Subclass(info.hwndItem);
        SetWindowTextW(hwnd, text.c_str());
      }
      break;
    }
    case Kind::TimePicker:
      SendMessageW(hwnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm:ss"));
      static_cast<TimePicker&>(c).SetValue({});
      break;
    case Kind::ListView: {
      SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
      for (size_t i = 0; i < spec.Columns.size(); ++i) {
        std::wstring header = Wide(spec.Columns[i].Header);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = Scale(spec.Columns[i].Width);
        col.pszText = header.data();
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
      }
      break;
    }
    case Kind::StatusBar: {
      int parts[2] = {Scale(118), -1};
      SendMessageW(hwnd, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
      break;
    }
    case Kind::ToolButton: {
      auto& button = static_cast<ToolButton&>(c);
      button.icon_ = static_cast<HICON>(
          LoadImageW(Instance(), MAKEINTRESOURCEW(spec.Picture), IMAGE_ICON, Scale(32), Scale(32), LR_DEFAULTCOLOR));
      break;
    }
    default:
      break;
  }
  if (spec.Tooltip) AddTooltip(c);
  auto [it, added] = controls_.emplace(spec.Name, std::move(control));
  if (!added) throw std::logic_error("two controls named " + std::string(spec.Name));
  return *it->second;
}

void Form::AddTooltip(Control& control) {
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, Instance(),
                               nullptr);
    SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scale(400));
  }
  control.tooltipText_ = Wide(control.Hint);
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = hwnd_;
  info.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  info.lpszText = control.tooltipText_.data();
  if (!SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info))) {
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  }
}

void Form::SetTabOrder(std::initializer_list<const char*> names) {
  HWND previous = HWND_TOP;
  for (const char* name : names) {
    Control& c = Get<Control>(name);
    SetWindowPos(c.Handle(), previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = c.Handle();
    if (auto* spin = dynamic_cast<SpinEdit*>(&c)) {
      SetWindowPos(spin->updown_, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      previous = spin->updown_;
    }
  }
  // Under the focusable controls lie the labels (one is covered by a spin edit), under them the
  // lines they interrupt, and under everything the group boxes.
  auto toBottom = [](Control& c) {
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

void Form::Show() {
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
}

void Form::Close() { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Form::SetActions(ActionList* actions) {
  actions_ = actions;
  std::vector<ACCEL> table;
  for (const Action& a : actions->All())
    if (a.ShortcutKey) table.push_back({FCONTROL | FVIRTKEY, a.ShortcutKey, static_cast<WORD>(a.Id)});
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  accelerators_ = table.empty() ? nullptr : CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

void Form::StartTimer(UINT milliseconds) { SetTimer(hwnd_, kTimerId, milliseconds, nullptr); }

void Form::SetCurrentHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) Guarded(OnHint);
}

Control* Form::GroupAt(POINT client) const {
  for (Control* g : groups_) {
    RECT r = g->Bounds();
    if (PtInRect(&r, client)) return g;
  }
  return nullptr;
}

void Form::TrackHint(const MSG& msg) {
  if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) return;
  Control* c = ControlFromWindow(msg.hwnd);
  if (!c || &c->Owner() != this) return;
  if (c == this) {
    POINT pt;
    GetCursorPos(&pt);
    ScreenToClient(hwnd_, &pt);
    c = msg.message == WM_MOUSEMOVE ? GroupAt(pt) : nullptr;
  }
  SetCurrentHint(c ? c->EffectiveHint() : std::string());
}

bool Form::PreTranslate(MSG& msg) {
  TrackHint(msg);
  if (accelerators_ && TranslateAcceleratorW(hwnd_, accelerators_, &msg)) return true;
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

int Form::Run() {
  MSG msg;
  while (hwnd_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (!PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  return 0;
}

void Form::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    if (!hwnd_ || !PreTranslate(msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

LRESULT CALLBACK Form::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    form->hwnd_ = hwnd;
    form->form_ = form;
    form->name_ = "FormMain";
    AttachWindow(hwnd, form);
  }
  auto* form = dynamic_cast<Form*>(ControlFromWindow(hwnd));
  if (!form || form->Handle() != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  try {
    return form->Dispatch(msg, wp, lp);
  } catch (...) {
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT Form::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (lp) {
        if (Control* c = ControlFromWindow(reinterpret_cast<HWND>(lp)); c && c != this) c->OnCommand(HIWORD(wp));
      } else if (actions_) {
        if (Action* a = actions_->Find(LOWORD(wp))) a->Execute();
      }
      return 0;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lp);
      LRESULT result = 0;
      if (Control* c = ControlFromWindow(header->hwndFrom); c && c != this && c->OnNotify(header, result))
        return result;
      break;
    }
    case WM_CTLCOLORSTATIC:
      if (auto* label = dynamic_cast<Label*>(ControlFromWindow(reinterpret_cast<HWND>(lp))))
        return reinterpret_cast<LRESULT>(label->Paint(reinterpret_cast<HDC>(wp)));
      break;
    case WM_MOUSEMOVE: {
      POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      if (Control* g = GroupAt(pt); g && g->OnMouseMove) {
        RECT r = g->Bounds();
        Guarded([&] { g->OnMouseMove(pt.x - r.left, pt.y - r.top); });
      }
      return 0;
    }
    case WM_CONTEXTMENU: {
      auto* list = dynamic_cast<ListView*>(ControlFromWindow(reinterpret_cast<HWND>(wp)));
      if (list && list->OnContextMenu) {
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        if (pt.x == -1 && pt.y == -1) {
          RECT r;
          GetWindowRect(list->Handle(), &r);
          pt = {r.left + 8, r.top + 8};
        }
        Guarded([&] { list->OnContextMenu(pt); });
        return 0;
      }
      break;
    }
    case WM_MENUSELECT:
      if (HIWORD(wp) == 0xFFFF && !lp) {
        SetCurrentHint("");
      } else if (actions_) {
        Action* a = actions_->Find(LOWORD(wp));
        SetCurrentHint(a && !(HIWORD(wp) & MF_SEPARATOR) ? a->Hint : std::string());
      }
      return 0;
    case WM_TIMER:
      if (wp == kTimerId && OnTimer) Guarded(OnTimer);
      return 0;
    case WM_CLOSE:
      if (OnClose) Guarded(OnClose);
      DestroyWindow(hwnd_);
      return 0;
    case WM_NCDESTROY: {
      HWND hwnd = hwnd_;
      KillTimer(hwnd, kTimerId);
      tooltip_ = nullptr;  // owned by the form, gone with it
      hwnd_ = nullptr;
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace orvane::ui
