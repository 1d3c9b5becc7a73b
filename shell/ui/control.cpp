/*
 * Routes window messages to control wrappers. Subclass stores the wrapper in a window property and
 * swaps in SubclassProc, which finds the wrapper again, lets OnMessage look first and passes what
 * is left to the window's earlier procedure. Handlers run through Guarded, so their exceptions end
 * in a message box instead of unwinding into the system.
 */
#include "shell/ui/control.h"

#include "shell/ui/dialogs.h"
#include "shell/ui/form.h"

namespace orvane::ui {

namespace {
constexpr wchar_t kControlProp[] = L"OrvaneControl";
std::string applicationTitle;
}  // namespace

void SetApplicationTitle(std::string_view title) { applicationTitle = title; }

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    CurrentDialogs().Message(e.what(), applicationTitle, BoxIcon::Stop);
  } catch (...) {
    CurrentDialogs().Message("Unknown error", applicationTitle, BoxIcon::Stop);
  }
}

Control* ControlFromWindow(HWND hwnd) {
  // Climbs from inner windows, so a combo's edit leads to its combo even when only the outer
  // window carries the property.
  for (; hwnd; hwnd = GetParent(hwnd))
    if (auto* c = static_cast<Control*>(GetPropW(hwnd, kControlProp))) return c;
  return nullptr;
}

void AttachWindow(HWND hwnd, Control* control) { SetPropW(hwnd, kControlProp, control); }

// WM_SETREDRAW is a switch and does not count: with two holds on one window, the end of the first
// turns drawing back on.
RedrawHeld::RedrawHeld(const Control& control) : hwnd_(control.Handle()) { SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0); }

RedrawHeld::~RedrawHeld() {
  SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

std::string Control::EffectiveHint() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->Hint.empty()) return c->Hint;
  return {};
}

std::string Control::Text() const {
  int n = GetWindowTextLengthW(hwnd_);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(hwnd_, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return Utf8(text);
}

void Control::SetText(std::string_view text) { SetWindowTextW(hwnd_, Wide(text).c_str()); }
bool Control::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
void Control::SetEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }
bool Control::Focused() const {
  // The focus may sit in an inner window, such as a combo's edit.
  HWND focus = GetFocus();
  return focus && (focus == hwnd_ || IsChild(hwnd_, focus));
}
void Control::SetFocus() { ::SetFocus(hwnd_); }

RECT Control::Bounds() const {
  RECT r;
  GetWindowRect(hwnd_, &r);
  // Two points make up the rectangle, so both corners go from screen to client coordinates in one
  // call.
  MapWindowPoints(nullptr, form_->Handle(), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Control::Subclass(HWND hwnd) {
  // The property must be there before the procedure is swapped, because SubclassProc reads it for
  // each message. The old procedures are kept per window, since a control and its inner edit have
  // different ones.
  SetPropW(hwnd, kControlProp, this);
  original_[hwnd] = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::SubclassProc)));
}

LRESULT Control::CallOriginal(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return CallWindowProcW(original_.at(hwnd), hwnd, msg, wp, lp);
}

bool Control::OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_GETDLGCODE: {
      // Only Enter: Tab and Escape still move the focus and reach the form.
      const MSG* key = reinterpret_cast<const MSG*>(lp);
      // lp is null when the system asks in general and not about one key. VK_RETURN is 13, the
      // same as the carriage return in WM_CHAR, so one comparison serves both messages.
      if (WantsReturn && key && (key->message == WM_KEYDOWN || key->message == WM_CHAR) && key->wParam == VK_RETURN) {
        result = DLGC_WANTMESSAGE | CallOriginal(hwnd, msg, wp, lp);
        return true;
      }
      return false;
    }
    case WM_CHAR:
      if (OnKeyPress) {
        // The handler gets a copy by reference; a zero left in it swallows the character before
        // the class sees it.
        wchar_t key = static_cast<wchar_t>(wp);
        Guarded([&] { OnKeyPress(key); });
        if (key == 0) {
          result = 0;
          return true;
        }
      }
      return false;
    case WM_MOUSEMOVE:
      if (OnMouseMove) {
        // The casts to short keep the sign, as coordinates can be negative while the mouse is
        // captured: 0xFFFB becomes -5.
        POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        Guarded([&] { OnMouseMove(pt.x, pt.y); });
      }
      return false;
    default:
      return false;
  }
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* c = static_cast<Control*>(GetPropW(hwnd, kControlProp));
  try {
    LRESULT result = 0;
    if (msg == WM_KILLFOCUS && c->OnExit) {
      // The original proc must see the focus leave before the handler runs.
      LRESULT r = c->CallOriginal(hwnd, msg, wp, lp);
      HWND next = reinterpret_cast<HWND>(wp);
      // No exit is reported when the focus leaves the program (next is null), stays within this
      // control or goes to a window outside the form, such as a message box.
      if (next && ControlFromWindow(next) != c && IsChild(c->form_->Handle(), next)) Guarded(c->OnExit);
      return r;
    }
    if (c->OnMessage(hwnd, msg, wp, lp, result)) return result;
    WNDPROC original = c->original_.at(hwnd);
    // This is the last message a window gets, so the procedure and the property are taken back
    // here, with the original fetched beforehand for the final call.
    if (msg == WM_NCDESTROY) {
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropW(hwnd, kControlProp);
    }
    return CallWindowProcW(original, hwnd, msg, wp, lp);
  } catch (...) {
    // An exception must not cross a window procedure, so the message falls back to the default
    // handling.
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace orvane::ui
