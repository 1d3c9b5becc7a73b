#include "shell/ui/tool_button.h"

#include "shell/ui/form.h"

namespace orvane::ui {

void ToolButton::Click() {
  if (OnClick) Guarded(OnClick);
}

int ToolButton::ArrowWidth() const { return OnMenu ? Owner().Scale(10) : 0; }

void ToolButton::OpenMenu() {
  RECT r;
  GetWindowRect(Handle(), &r);
  Guarded([&] { OnMenu({r.left, r.bottom}); });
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
  if (const int arrow = ArrowWidth()) {
    // A small triangle pointing down, at the middle of the right edge.
    const int half = arrow / 3, cx = r.right - arrow / 2, cy = (r.top + r.bottom) / 2 + half;
    const POINT corners[] = {{cx - half, cy - half / 2}, {cx + half + 1, cy - half / 2}, {cx, cy + half / 2 + 1}};
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_BTNTEXT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, corners, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }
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
        if (click && PtInRect(&r, pt)) {
          if (b->OnMenu && pt.x >= r.right - b->ArrowWidth())
            b->OpenMenu();
          else
            b->Click();
        }
        return 0;
      }
      case WM_RBUTTONUP:
        if (b->OnMenu) b->OpenMenu();
        return 0;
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

}  // namespace orvane::ui
