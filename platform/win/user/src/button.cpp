// BUTTON: push buttons (and the default one), check boxes, three-state boxes, radio buttons, group
// boxes and owner-drawn buttons, with Windows 3.1's mouse and Space handling and BN_CLICKED.
#include "control_draw.h"
#include "control_support.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

// One per button window, created at WM_CREATE and destroyed at WM_NCDESTROY. The style is not kept
// here: Kind reads it from the window each time, so BM_SETSTYLE takes effect at once.
struct ButtonState {
  UINT check = 0;
  bool pushed = false;
  bool focus = false;
  // Set from the mouse press to its release. While it is set, pushed follows the pointer in and
  // out of the button.
  bool tracking = false;
  bool spaceDown = false;
  HFONT font = 0;
};

ButtonState* ButtonStateOf(HWND h) { return StateOf<ButtonState>(h); }
UINT Kind(HWND h) { return static_cast<UINT>(GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK); }

bool IsCheckKind(UINT k) {
  return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_RADIOBUTTON || k == BS_3STATE ||
         k == BS_AUTO3STATE || k == BS_AUTORADIOBUTTON;
}

UINT StateBits(const ButtonState& s) {
  return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focus ? BST_FOCUS : 0);
}

void Draw(HWND h, HDC hdc, UINT action) {
  ButtonState* s = ButtonStateOf(h);
  RECT r;
  GetClientRect(h, &r);
  const UINT kind = Kind(h);
  if (kind == BS_OWNERDRAW) {
    UINT state = 0;
    if (s->pushed) state |= ODS_SELECTED;
    if (s->focus) state |= ODS_FOCUS;
    if (!IsWindowEnabled(h)) state |= ODS_DISABLED;
    // The structure lives on this stack frame, so the parent can use the pointer only until
    // SendMessage returns.
    DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(h)), 0, action, state, h, hdc, r, 0};
    SendMessage(GetParent(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  char text[256];
  GetWindowText(h, text, sizeof text);
  const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
  DrawButtonFace(h, hdc, r, kind, style & BS_LEFTTEXT, text, StateBits(*s), kind == BS_DEFPUSHBUTTON,
                 IsWindowEnabled(h), s->font);
}

// A change of look outside WM_PAINT: owner-drawn buttons hear the action at once.
void Redraw(HWND h, UINT action) {
  if (!IsWindowVisible(h)) return;
  if (Kind(h) == BS_OWNERDRAW) {
    // Painting through WM_PAINT would always report ODA_DRAWENTIRE, so the owner would never learn
    // that only the selection or the focus changed.
    HDC hdc = AcquireItemDC(h);
    Draw(h, hdc, action);
    ReleaseItemDC(h, hdc);
    return;
  }
  InvalidateRect(h, nullptr, FALSE);
}

void SetPushed(HWND h, bool pushed) {
  ButtonState* s = ButtonStateOf(h);
  // Repeated calls with the same value cost nothing, which matters because each mouse move while
  // tracking and each repeat of a held Space comes through here.
  if (!s || s->pushed == pushed) return;
  s->pushed = pushed;
  Redraw(h, ODA_SELECT);
}

// The automatic styles change their own check; an auto radio button clears the others of its group.
void Click(HWND h) {
  const UINT kind = Kind(h);
  ButtonState* s = ButtonStateOf(h);
  if (kind == BS_AUTOCHECKBOX) {
    SendMessage(h, BM_SETCHECK, s->check ? 0 : 1, 0);
  } else if (kind == BS_AUTO3STATE) {
    // Steps 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 is 0.
    SendMessage(h, BM_SETCHECK, (s->check + 1) % 3, 0);
  } else if (kind == BS_AUTORADIOBUTTON) {
    HWND parent = GetParent(h);
    // The walk starts after this button and stops when the group wraps round to it, or when there
    // is no next item. Items of other kinds in the group are passed over.
    for (HWND c = GetNextDlgGroupItem(parent, h, FALSE); c && c != h; c = GetNextDlgGroupItem(parent, c, FALSE)) {
      if ((GetWindowLong(c, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) SendMessage(c, BM_SETCHECK, 0, 0);
    }
    SendMessage(h, BM_SETCHECK, 1, 0);
  }
  // The notification comes last, so an owner that asks for the check while handling BN_CLICKED
  // gets the new value. The messages above may have destroyed the window, hence the test.
  if (IsWindow(h)) NotifyCommand(h, BN_CLICKED);
}

bool Inside(HWND h, LPARAM lParam) {
  RECT r;
  GetClientRect(h, &r);
  // With the mouse captured the pointer can be left of or above the client area. The casts restore
  // the sign: a low word of 0xFFFB is -5, not 65531.
  const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  return PtInRect(&r, p);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    AttachState(h, new ButtonState{});
    return 0;
  }
  ButtonState* s = ButtonStateOf(h);
  // Messages that arrive before WM_CREATE or after WM_NCDESTROY find no state and get the default
  // handling.
  if (!s) return DefWindowProc(h, msg, wParam, lParam);
  const UINT kind = Kind(h);
  if (LRESULT r = 0; CommonControlMessage(h, s->font, msg, wParam, lParam, true, &r)) return r;
  switch (msg) {
    case WM_NCDESTROY:
      DestroyState<ButtonState>(h);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      Draw(h, hdc, ODA_DRAWENTIRE);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_GETDLGCODE:
      switch (kind) {
        case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON: case BS_OWNERDRAW: case BS_USERBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX: return DLGC_STATIC;
        default: return DLGC_BUTTON;
      }
    case WM_SETFOCUS:
      s->focus = true;
      Redraw(h, ODA_FOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focus = false;
      s->spaceDown = false;
      // Losing the focus while Space is held lets the button up without a click. A press by mouse
      // stays, because its release is still to come through the capture.
      if (s->pushed && !s->tracking) SetPushed(h, false);
      // SetPushed can send WM_DRAWITEM to the parent, whose handler may destroy the button, so the
      // state is looked up again.
      if ((s = ButtonStateOf(h))) Redraw(h, ODA_FOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      // SetFocus runs other windows' handlers before it returns, so the old pointer may no longer
      // be valid.
      if (!(s = ButtonStateOf(h))) return 0;
      s->tracking = true;
      SetCapture(h);
      SetPushed(h, true);
      return 0;
    case WM_MOUSEMOVE:
      if (s->tracking) SetPushed(h, Inside(h, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!s->tracking) return 0;
      s->tracking = false;
      ReleaseCapture();
      if (!(s = ButtonStateOf(h))) return 0;
      // A click needs the button still pushed from the last move and the release point inside.
      // Dragging out and letting go there cancels the press.
      if (s->pushed) {
        SetPushed(h, false);
        if (Inside(h, lParam)) Click(h);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
        s->spaceDown = true;
        SetPushed(h, true);
      }
      return 0;
    case WM_KEYUP:
      // A Space key-up counts only if its key-down came here and the focus stayed. Otherwise a key
      // pressed in another window would click this one.
      if (wParam == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(h, false);
        Click(h);
      }
      return 0;
    case WM_CHAR:
      // '+' and '-' set and clear a check box, as in Windows.
      if (kind == BS_AUTOCHECKBOX && (wParam == '+' || wParam == '=' || wParam == '-')) {
        const UINT want = wParam == '-' ? 0 : 1;
        // Click toggles, so it is called only when the check differs. '-' on a checked box goes
        // from 1 to 0 and notifies the owner; on a clear box it does nothing.
        if (s->check != want) Click(h);
      }
      return 0;
    case BM_GETCHECK:
      return IsCheckKind(kind) ? s->check : 0;
    case BM_SETCHECK: {
      if (!IsCheckKind(kind)) return 0;
      UINT want = static_cast<UINT>(wParam);
      // Keeps check within 0 to 2, and 2 for the three-state kinds alone. A value of 5 becomes 1,
      // and so does 2 on a plain check box.
      if (want > 2 || (want == 2 && kind != BS_3STATE && kind != BS_AUTO3STATE)) want = 1;
      if (s->check != want) {
        s->check = want;
        InvalidateRect(h, nullptr, FALSE);
      }
      return 0;
    }
    case BM_GETSTATE:
      return StateBits(*s);
    case BM_SETSTATE:
      SetPushed(h, wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
      // Only the low word, which holds the button's own styles, is replaced; the WS_ bits above it
      // stay. Style 0x50010000 with wParam 1 becomes 0x50010001.
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF)));
      if (lParam) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace win::user
