#include "shell/ui/report_box.h"

#include <algorithm>
#include <vector>

#include "shell/ui/clipboard.h"
#include "shell/ui/controls.h"
#include "shell/ui/form.h"

namespace orvane::ui {

namespace {

constexpr wchar_t kClass[] = L"OrvaneReportBox";
constexpr int kCopyId = 100;

// The multi-line edit breaks lines only at CR LF.
std::wstring WithCrLf(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR is added only where the LF has none before it: "a\nb" gains one, "a\r\nb" stays as it
    // is, and "\n\n" becomes two full pairs.
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out.push_back(L'\r');
    out.push_back(text[i]);
  }
  return out;
}

int CALLBACK CollectFixedPitch(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM faces) {
  // The low two bits of the field hold the pitch, the rest the family. Names starting with "@" are
  // the rotated variants for vertical writing. The callback must return nonzero for the
  // enumeration to go on.
  if ((lf->lfPitchAndFamily & 3) == FIXED_PITCH && lf->lfFaceName[0] != L'@')
    reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(lf->lfFaceName);
  return 1;
}

// A fixed-pitch face, one that also shows Chinese where there is one; NSimSun on Chinese systems.
HFONT CreateFixedPitchFont(int dpi) {
  std::vector<std::wstring> faces = {L"NSimSun", L"Courier New"};
  HDC dc = GetDC(nullptr);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExW(dc, &all, &CollectFixedPitch, reinterpret_cast<LPARAM>(&faces), 0);
  ReleaseDC(nullptr, dc);
  // The first pass takes only faces that show Chinese, the second any fixed-pitch face. Within a
  // pass the order of the list decides, so the two named faces win over the enumerated ones.
  for (bool needChinese : {true, false}) {
    for (const std::wstring& face : faces) {
      LOGFONTW lf{};
      // Negative means the height of the characters without internal leading. Nine points at 96
      // dpi give 9 * 96 / 72 = 12 pixels.
      lf.lfHeight = -MulDiv(9, dpi, 72);
      lf.lfWeight = FW_NORMAL;
      lf.lfCharSet = DEFAULT_CHARSET;
      lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
      const FaceFacts f = ExamineFace(lf);
      if (f.Present && f.FixedPitch && (!needChinese || f.ShowsChinese)) return CreateFontIndirectW(&lf);
    }
  }
  // A stock object, which the destructor may pass to DeleteObject without harm.
  return static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
}

// The face of the message boxes where it shows Chinese with its punctuation, else the first face
// that does.
HFONT CreateMessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW lf = metrics.lfMessageFont;
  lf.lfHeight = -MulDiv(9, dpi, 72);
  for (const wchar_t* face : {L"", L"Microsoft YaHei", L"SimSun", L"PMingLiU", L"NSimSun"}) {
    if (*face) wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    const FaceFacts f = ExamineFace(lf);
    if (f.Present && f.ShowsChinese) return CreateFontIndirectW(&lf);
  }
  return CreateFormFont(dpi);
}

int DpiOf(HWND window) {
  HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

ReportBox::ReportBox(std::string_view text, std::string_view caption, const ReportOptions& options, HWND owner)
    : owner_(owner), text_(WithCrLf(Wide(text))) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  if (!GetClassInfoExW(instance, kClass, &wc)) {
    wc.lpfnWndProc = &ReportBox::Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
  }
  dpi_ = DpiOf(owner);
  font_ = CreateFormFont(dpi_);
  textFont_ = options.Columns ? CreateFixedPitchFont(dpi_) : CreateMessageFont(dpi_);

  // As large as it reads well, but never beyond the work area of the owner's monitor.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  const int w = std::min<int>(MulDiv(640, dpi_, 96), work.right - work.left);
  const int h = std::min<int>(MulDiv(560, dpi_, 96), work.bottom - work.top);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClass, Wide(caption).c_str(), style,
                  work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2, w, h,
                  owner, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("Cannot create the information box");

  edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text_.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY |
                              ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          0, 0, 0, 0, hwnd_, nullptr, instance, nullptr);
  SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
  SetWindowTextW(edit_, text_.c_str());  // after the limit: the first text is cut at 32K characters
  copy_ = CreateWindowExW(0, L"BUTTON", Wide(options.Copy).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCopyId)), instance, nullptr);
  ok_ = CreateWindowExW(0, L"BUTTON", Wide(options.Ok).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), instance, nullptr);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(textFont_), FALSE);
  SendMessageW(copy_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(ok_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  Layout();
  ShowWindow(hwnd_, SW_SHOW);
  SetFocus(edit_);
  SendMessageW(edit_, EM_SETSEL, 0, 0);
}

ReportBox::~ReportBox() {
  if (hwnd_) Close();
  if (font_) DeleteObject(font_);
  if (textFont_) DeleteObject(textFont_);
}

void ReportBox::Run() {
  if (owner_) EnableWindow(owner_, FALSE);
  MSG msg;
  // Close destroys the window synchronously, so hwnd_ is already null when the condition is tested
  // again.
  while (hwnd_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
      break;
    }
    const bool inBox = msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd);
    // Caught before IsDialogMessageW, so Enter closes the box even when the copy button has the
    // focus; Space still presses that button.
    if (inBox && msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
      Close();
      continue;
    }
    // Handles Tab between the controls. Messages for other windows of the thread also pass through
    // this loop and are dispatched below.
    if (!IsDialogMessageW(hwnd_, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (hwnd_) Close();
}

void ReportBox::Close() {
  // The owner first, so that it becomes the active window again.
  if (owner_) EnableWindow(owner_, TRUE);
  DestroyWindow(hwnd_);
}

// Places the buttons from the right edge and gives the edit what remains. With a client width of
// 624 at 96 dpi, OK starts at 624 - 8 - 75 = 541 and Copy at 624 - 2 * 83 = 458, which leaves 8
// pixels between them. A very small window would make the edit's size negative, hence the clamps
// to zero.
void ReportBox::Layout() {
  RECT r;
  GetClientRect(hwnd_, &r);
  const int margin = MulDiv(8, dpi_, 96), bw = MulDiv(75, dpi_, 96), bh = MulDiv(23, dpi_, 96);
  const int buttonTop = r.bottom - margin - bh;
  MoveWindow(edit_, margin, margin, std::max<int>(0, r.right - 2 * margin), std::max(0, buttonTop - 2 * margin), TRUE);
  MoveWindow(ok_, r.right - margin - bw, buttonTop, bw, bh, TRUE);
  MoveWindow(copy_, r.right - 2 * (margin + bw), buttonTop, bw, bh, TRUE);
}

LRESULT CALLBACK ReportBox::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* box = static_cast<ReportBox*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    box->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
  }
  auto* box = reinterpret_cast<ReportBox*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages sent before WM_NCCREATE, or after WM_NCDESTROY has cleared the pointer, have no
  // object to go to.
  if (!box) return DefWindowProcW(hwnd, msg, wp, lp);
  // A C++ exception must not travel through the system code that calls a window procedure.
  try {
    return box->Dispatch(msg, wp, lp);
  } catch (...) {
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT ReportBox::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      // A size message may arrive before the constructor has created the controls.
      if (edit_) Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lp);
      info->ptMinTrackSize = {MulDiv(320, dpi_, 96), MulDiv(200, dpi_, 96)};
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only text reads like a document: window colours, not the greyed look.
      if (reinterpret_cast<HWND>(lp) == edit_) return reinterpret_cast<LRESULT>(EditColours(reinterpret_cast<HDC>(wp)));
      break;
    case WM_COMMAND:
      // The edit has identifier 0, so its own notifications match neither branch.
      if (LOWORD(wp) == kCopyId) {
        SetClipboardText(Utf8(text_));
      } else if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
        Close();
      }
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_NCDESTROY: {
      // Kept in a local because the default handling still needs the handle after hwnd_ is
      // cleared.
      HWND hwnd = hwnd_;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return DefWindowProcW(hwnd, msg, wp, lp);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace orvane::ui
