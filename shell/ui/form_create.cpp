// The form and its controls created from the description table.
#include "shell/ui/form.h"

#include "shell/ui/controls.h"
#include "shell/ui/form_detail.h"

namespace orvane::ui {

namespace {

// Turns a form description into live windows: it registers the window classes, reads the screen
// resolution, makes the font, creates the hidden main window and then one window per description.
// Each description passes through two switches in Create, the first choosing the control object,
// class and styles, the second doing the set-up that needs an existing window. Positions are
// described at 96 dots per inch and scaled when the window is made. The font, resolution and main
// window must exist before the first control, and a parent must be described before its children.
constexpr wchar_t kToolBarClass[] = L"OrvaneToolBar";
constexpr wchar_t kToolButtonClass[] = L"OrvaneToolButton";

LRESULT CALLBACK ToolBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_PRINTCLIENT brings its own device context in wParam, so only WM_PAINT goes through the
  // BeginPaint and EndPaint pair. The class has no background brush, so the fill here covers the
  // whole client area.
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

// A class can be registered only once per module, so a name that is already known is left as it
// is; this lets a second form be built in the same process.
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
  // A system colour used as a class brush is passed as its index plus one, so that index zero is
  // not taken for "no brush".
  RegisterOnce(formClass, formProc, LoadIconW(Instance(), MAKEINTRESOURCEW(1)),
               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  RegisterOnce(kToolBarClass, ToolBarProc, nullptr, nullptr);
  RegisterOnce(kToolButtonClass, &ToolButton::ButtonProc, nullptr, nullptr);
}

// Reads the resolution from the device context of the whole screen, since no window exists yet; a
// failed reading counts as 96, which makes Scale leave sizes unchanged.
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
      // Reporting the message as handled with TRUE keeps default processing from putting the class
      // cursor back.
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

Form::Form(const FormSpec& spec, std::span<const ControlSpec> controls) {
  std::wstring className = Wide(spec.ClassName);
  RegisterClasses(className.c_str(), &Form::FormProc);
  dpi_ = ScreenDpi();
  font_ = CreateFormFont(dpi_);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
  const DWORD exStyle = WS_EX_CONTROLPARENT;
  designClient_ = {spec.ClientWidth, spec.ClientHeight};
  RECT r{0, 0, Scale(spec.ClientWidth), Scale(spec.ClientHeight)};
  // The description gives the client area, so the rectangle is widened by the caption and borders.
  // Its left and top become negative, which is why the size is taken as differences below.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  // Passing this as the creation parameter lets FormProc tie the window to the object at
  // WM_NCCREATE, before this call returns.
  CreateWindowExW(exStyle, className.c_str(), Wide(spec.Caption).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, Instance(), this);
  // FormProc has set hwnd_ by now, so the member is tested instead of the return value; Build
  // needs it as the parent window.
  if (!hwnd_) throw std::runtime_error("Cannot create the main window");
  Build(controls);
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
      // A virtual list: the rows are the control layer's, the control asks for those it draws.
      style |= WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS |
               (spec.Options & kMultiSelect ? 0 : LVS_SINGLESEL);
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
      if (spec.Options & (kBigBold | kOwnFont)) {
        LOGFONTW lf{};
        GetObjectW(font_, sizeof lf, &lf);
        if (spec.Options & kBigBold) {
          lf.lfHeight = -Scale(16);
          lf.lfWeight = FW_BOLD;
        }
        label.UseOwnFont(CreateFontIndirectW(&lf));
      } else {
        label.UseFont(font_);
      }
      // Labels size themselves to their text, at least as wide as described.
      label.minWidth_ = spec.Place.Width ? w : 0;
      FitLabel(label);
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
      if (!spec.Columns.empty()) static_cast<ListView&>(c).firstWidth_ = Scale(spec.Columns[0].Width);
      for (size_t i = 0; i < spec.Columns.size(); ++i) {
        std::wstring header = Wide(spec.Columns[i].Header);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = Scale(spec.Columns[i].Width);
        col.pszText = header.data();
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
      }
      static_cast<ListView&>(c).FillFirstColumn();  // sized before it had columns
      break;
    }
    case Kind::StatusBar: {
      statusBar_ = hwnd;
      static_cast<StatusBar&>(c).SetPanels();
      break;
    }
    case Kind::ToolButton: {
      auto& button = static_cast<ToolButton&>(c);
      button.picture_ = spec.Picture;
      button.LoadPicture();
      break;
    }
    default:
      break;
  }
  if (spec.Tooltip) AddTooltip(c);
  if (spec.Options & (kGrowsWide | kGrowsTall))
    growing_.push_back({&c, {left, top, spec.Place.Width, spec.Place.Height}, (spec.Options & kGrowsWide) != 0,
                        (spec.Options & kGrowsTall) != 0});
  auto [it, added] = controls_.emplace(spec.Name, std::move(control));
  if (!added) throw std::logic_error("two controls named " + std::string(spec.Name));
  return *it->second;
}

}  // namespace orvane::ui
