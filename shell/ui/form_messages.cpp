// The form's message loop and dispatch: notifications to controls, commands, hints, timer, close.
#include "shell/ui/form.h"

#include "shell/ui/actions.h"
#include "shell/ui/controls.h"

namespace orvane::ui {

namespace {

// Carries messages from the queue to the form's controls and callbacks. Run and ProcessMessages
// offer each message to PreTranslate first, which follows the hint and takes shortcuts, access
// keys and dialog keys; what is left goes to the window procedures. FormProc ties the window to
// its object and hands on to Dispatch, which routes notifications to the control that sent them
// and commands to the action list. The loop's end hangs on hwnd_, which is cleared when the window
// is destroyed.
constexpr UINT_PTR kTimerId = 1;

}  // namespace

void Form::StartTimer(UINT milliseconds) { SetTimer(hwnd_, kTimerId, milliseconds, nullptr); }

void Form::SetCurrentHint(const std::string& hint) {
  // Mouse moves arrive in streams, so an unchanged hint stops here and OnHint does not run again.
  if (hint == hint_) return;
  hint_ = hint;
  if (OnHint) Guarded(OnHint);
}

Control* Form::GroupAt(POINT client) const {
  // The first group in creation order wins where groups overlap; a point on the right or bottom
  // edge is outside.
  for (Control* g : groups_) {
    RECT r = g->Bounds();
    if (PtInRect(&r, client)) return g;
  }
  return nullptr;
}

void Form::TrackHint(const MSG& msg) {
  if (msg.message == WM_MOUSELEAVE || msg.message == WM_NCMOUSELEAVE) {
    // Out of the window, no hint stands; within it, the next move tells the control's.
    POINT pt;
    GetCursorPos(&pt);
    const HWND under = WindowFromPoint(pt);
    if (under != hwnd_ && !IsChild(hwnd_, under) && (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd))) SetCurrentHint("");
    return;
  }
  if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE) return;
  Control* c = ControlFromWindow(msg.hwnd);
  if (!c || &c->Owner() != this) return;
  // Told when the mouse leaves this window, for one it may not move over again.
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | (msg.message == WM_NCMOUSEMOVE ? TME_NONCLIENT : 0u), msg.hwnd, 0};
  TrackMouseEvent(&track);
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
  // Has to precede IsDialogMessageW, which handles Alt letters itself as control mnemonics.
  if (msg.message == WM_SYSCHAR && (msg.hwnd == hwnd_ || IsChild(hwnd_, msg.hwnd)) &&
      RunAccessKey(static_cast<wchar_t>(msg.wParam)))
    return true;
  return IsDialogMessageW(hwnd_, &msg) != FALSE;
}

bool Form::RunAccessKey(wchar_t letter) {
  Action* a = actions_ ? actions_->FindByAccessKey(letter) : nullptr;
  if (!a) return false;
  // As the menu entry would: only while the command is enabled.
  actions_->Update();
  if (a->Enabled) a->Execute();
  return true;
}

int Form::Run() {
  MSG msg;
  // Handling a message can destroy the window, so hwnd_ is tested before waiting for another;
  // otherwise the loop could block with no form left.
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
  // Messages can arrive before WM_NCCREATE, when no object is linked yet; they get default
  // handling.
  if (!form || form->Handle() != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
  // An exception must not pass through the system code that calls a window procedure.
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
      } else if (LOWORD(wp) == IDCANCEL) {  // the dialog keys' Escape
        if (OnEscape) Guarded(OnEscape);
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
    case WM_CTLCOLORSTATIC: {
      Control* c = ControlFromWindow(reinterpret_cast<HWND>(lp));
      if (auto* label = dynamic_cast<Label*>(c)) return reinterpret_cast<LRESULT>(label->Paint(reinterpret_cast<HDC>(wp)));
      // A read-only edit reads like an edit, white; a disabled one stays grey.
      if (auto* edit = dynamic_cast<Edit*>(c); edit && edit->ReadOnly() && edit->Enabled())
        return reinterpret_cast<LRESULT>(EditColours(reinterpret_cast<HDC>(wp)));
      break;
    }
    case WM_SIZE:
      if (wp != SIZE_MINIMIZED) Layout();
      break;
    case WM_EXITSIZEMOVE: {
      // The user's own size.
      const SIZE normal = NormalClientSize();
      wanted_ = {Unscale(normal.cx), Unscale(normal.cy)};
      break;
    }
    case WM_GETMINMAXINFO: {
      const SIZE smallest = OuterSize({Scale(designClient_.cx), Scale(designClient_.cy)});
      reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = {smallest.cx, smallest.cy};
      return 0;
    }
    case WM_DPICHANGED:
      Rescale(LOWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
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
    case kPostedMessage:
      if (OnPosted) Guarded([&] { OnPosted(wp); });
      return 0;
    case WM_CLOSE: {
      bool close = true;
      if (OnCloseQuery) Guarded([&] { close = OnCloseQuery(); });
      if (!close) return 0;
      if (OnClose) Guarded(OnClose);
      DestroyWindow(hwnd_);
      return 0;
    }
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
