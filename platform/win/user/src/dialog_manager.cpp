// Dialog windows: creation from DIALOG templates (dialog units, the template font, the controls by
// class name), the default dialog procedure around the caller's DLGPROC, modal loops and EndDialog.
#include "dialog_manager.h"

#include <algorithm>

#include "control_draw.h"
#include "control_support.h"
#include "frame_paint.h"
#include "standard_classes.h"
#include "win_controls.h"

namespace win::user {
namespace {

// Turns dialog templates into live windows and drives them until they close. The create and
// DialogBox calls decode a template, then CreateDialogFromTemplate builds the window, hangs a
// DialogState on it and makes the controls. From then on DialogWindowProc offers a message to the
// caller's procedure first and falls back to its own defaults. RunModal adds a message loop that
// ends once EndDialog has marked the state. WM_NCDESTROY frees the state, so code that has just
// run a caller's procedure must check the window or call DialogOf again before touching it.
DLGPROC ProcOf(HWND h) { return reinterpret_cast<DLGPROC>(GetWindowLong(h, DWL_DLGPROC)); }

// Messages whose answer is the dialog procedure's return value itself, not DWL_MSGRESULT.
bool AnswersDirectly(UINT msg) {
  // These answers are values, such as a brush or a comparison result. Read through DWL_MSGRESULT
  // they would come back as 0 unless the procedure had set that long as well.
  return msg == WM_CTLCOLOR || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM ||
         msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG;
}

// The dialog gives a control the focus as Windows does: an edit's whole text is selected, so that what
// the operator types replaces it (a modal dialog's controls get their first focus here, once it shows).
void FocusWithText(HWND control) {
  SetFocus(control);
  // The low word is the start and the high word the end; 0xFFFF as the end reaches to the end of
  // the text. Controls that don't report DLGC_HASSETSEL are left alone, as EM_SETSEL would mean
  // nothing to them.
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

bool IsPushButton(HWND h) {
  const LRESULT code = SendMessage(h, WM_GETDLGCODE, 0, 0);
  return code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
}

// Accepts a null button, so callers can pass GetDlgItem's answer unchecked. Other button kinds
// keep their style, because BM_SETSTYLE would replace their type. The message goes out only on a
// real change, which spares a redraw.
void SetButtonDefault(HWND button, bool isDefault) {
  if (!button || !IsPushButton(button)) return;
  const UINT kind = static_cast<UINT>(GetWindowLong(button, GWL_STYLE) & BS_TYPEMASK);
  if (kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON) return;
  const UINT want = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  if (kind != want) SendMessage(button, BM_SETSTYLE, want, TRUE);
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. Edges
// are converted rather than sizes, so items that touch in the template still touch in pixels: with
// a base width of 7, x 1 and cx 1 give left 1 and right 3, and a neighbour at x 2 also starts at
// 3.
RECT DialogUnitsToPixels(const DialogState& s, int x, int y, int cx, int cy) {
  RECT r{x, y, x + cx, y + cy};
  r.left = r.left * s.units.cx / 4;
  r.right = r.right * s.units.cx / 4;
  r.top = r.top * s.units.cy / 8;
  r.bottom = r.bottom * s.units.cy / 8;
  return r;
}

std::string ItemClass(const res::DialogItem& item) { return item.className; }

// Tests the class only. The caller must check BS_GROUPBOX too, since the same low style bits mean
// other things in other classes.
bool IsGroupBox(HWND h) {
  char name[16];
  GetClassName(h, name, sizeof name);
  return lstrcmpi(name, "BUTTON") == 0;
}

bool& AutoCtl3d() {
  static bool on = false;
  return on;
}

}  // namespace

// Read once per dialog during creation, so switching it leaves existing dialogs as they are.
void SetCtl3dForNewDialogs(bool on) { AutoCtl3d() = on; }
bool Ctl3dForNewDialogs() { return AutoCtl3d(); }

// Null for a window of another class, for a destroyed one, and while CreateWindowEx is still
// running, before the state is attached. That is why the message handlers test s.
DialogState* DialogOf(HWND h) {
  if (!IsDialogWindow(h)) return nullptr;
  return reinterpret_cast<DialogState*>(GetWindowLong(h, kDialogStateOffset));
}

bool IsDialogWindow(HWND h) {
  char name[16];
  return IsWindow(h) && GetClassName(h, name, sizeof name) > 0 && lstrcmpi(name, kDialogClass) == 0;
}

// Moves the default look without changing defId. With OK as the default id, focus going from OK to
// Cancel strips OK and marks Cancel; going on to an edit strips Cancel and marks OK again. A
// repeated call with the same focus does nothing, and a focus of 0 gives the look back to the
// default id.
void FollowFocus(HWND dialog, HWND focus) {
  DialogState* s = DialogOf(dialog);
  if (!s || s->lastFocus == focus) return;
  const HWND before = s->lastFocus;
  s->lastFocus = focus;
  const bool focusIsButton = focus && IsChild(dialog, focus) && IsPushButton(focus);
  // The previous control may have been destroyed or moved elsewhere since it was recorded.
  if (before && IsWindow(before) && IsChild(dialog, before) && before != focus) SetButtonDefault(before, false);
  HWND def = GetDlgItem(dialog, s->defId);
  if (focusIsButton) {
    if (def && def != focus) SetButtonDefault(def, false);
    SetButtonDefault(focus, true);
  } else {
    SetButtonDefault(def, true);
  }
}

LRESULT CALLBACK DialogWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (DLGPROC proc = ProcOf(h)) {
    // Cleared for each message so that an old result can't leak into this one. A message the
    // procedure sends to its own dialog clears it as well, so the procedure must store its result
    // after such sends.
    SetWindowLong(h, DWL_MSGRESULT, 0);
    const BOOL handled = proc(h, msg, wParam, lParam);
    // The procedure may have destroyed the dialog, and its window longs with it.
    if (!IsWindow(h)) return 0;
    if (AnswersDirectly(msg)) {
      // A zero answer, such as no brush for WM_CTLCOLOR, falls through to the defaults below.
      // WM_INITDIALOG returns even FALSE, which tells the creator to leave the focus alone.
      if (handled || msg == WM_INITDIALOG) return handled;
    } else if (handled) {
      return GetWindowLong(h, DWL_MSGRESULT);
    }
  }
  // Fetched after the procedure has run, since a pointer taken earlier could be stale by now.
  DialogState* s = DialogOf(h);
  switch (msg) {
    case WM_NCDESTROY:
      if (s) {
        if (s->ownFont) DeleteDialogFont(s->font);
        delete s;
        SetWindowLong(h, kDialogStateOffset, 0);
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_CLOSE: {
      // The system menu's Close is Cancel, when the dialog has a Cancel button or none at all.
      HWND cancel = GetDlgItem(h, IDCANCEL);
      // Posted, so the command arrives after WM_CLOSE has returned. A disabled Cancel button makes
      // Close do nothing.
      if (!cancel || IsWindowEnabled(cancel)) PostMessage(h, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
      return 0;
    }
    case WM_ACTIVATE:
      if (!s) return 0;
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND f = GetFocus();
        // Recorded only while the focus is still inside the dialog; otherwise the earlier value
        // stands. The next activation returns to it, or to the first tab stop when none was saved.
        if (f && IsChild(h, f)) s->savedFocus = f;
      } else if (s->savedFocus && IsWindow(s->savedFocus)) {
        FocusWithText(s->savedFocus);
      } else if (HWND first = GetNextDlgTabItem(h, 0, FALSE)) {
        FocusWithText(first);
      }
      return 0;
    case WM_SETFOCUS:
      // The dialog window doesn't keep the focus itself but hands it on to a control.
      if (s && s->savedFocus && IsWindow(s->savedFocus)) FocusWithText(s->savedFocus);
      else if (HWND first = GetNextDlgTabItem(h, 0, FALSE)) FocusWithText(first);
      return 0;
    case DM_GETDEFID:
      // defId starts as IDOK even in a dialog without such a control, so the control must exist
      // before the id is reported.
      if (!s || !GetDlgItem(h, s->defId)) return 0;
      return MAKELRESULT(s->defId, DC_HASDEFID);
    case DM_SETDEFID:
      if (!s) return FALSE;
      // The old button loses the look while defId still names it; after the next line it could no
      // longer be found.
      SetButtonDefault(GetDlgItem(h, s->defId), false);
      s->defId = static_cast<int>(wParam);
      SetButtonDefault(GetDlgItem(h, s->defId), true);
      return TRUE;
    case WM_NEXTDLGCTL: {
      // With lParam set, wParam is the control itself; otherwise a nonzero wParam asks for the
      // previous tab stop and 0 for the next.
      HWND target = lParam ? static_cast<HWND>(wParam) : GetNextDlgTabItem(h, GetFocus(), wParam != 0);
      if (target) {
        SetFocus(target);
        if (SendMessage(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(target, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        FollowFocus(h, target);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return EraseDialogBackground(h, static_cast<HDC>(wParam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(h, &ps);
      if (HasCtl3dLook(h)) PaintControlFrames3d(h, hdc);
      EndPaint(h, &ps);
      return 0;
    }
    case WM_CTLCOLOR:
      // CTL3D colours dialogs, statics and buttons; edits, lists and scroll bars keep the default.
      if (HasCtl3dLook(h))
        if (const LRESULT brush = Ctl3dColor(static_cast<HDC>(wParam), HIWORD(lParam))) return brush;
      return DefaultControlColor(static_cast<HDC>(wParam));
    case WM_GETFONT:
      return s ? s->font : 0;
    default:
      return DefWindowProc(h, msg, wParam, lParam);
  }
}

namespace {
// A dialog opens whole on the screen wherever its template and its owner would put it: one that
// would reach past the right or bottom edge moves back, its caption never above the top left.
void KeepOnScreen(HWND h) {
  RECT w;
  GetWindowRect(h, &w);
  // The outer max wins when the dialog is larger than the screen. On a width of 640, a dialog 300
  // wide at 500 moves to 340, while one 700 wide gets min(10, -60) = -60 and so ends at 0.
  const int x = std::max(0, std::min<int>(w.left, GetSystemMetrics(SM_CXSCREEN) - (w.right - w.left)));
  const int y = std::max(0, std::min<int>(w.top, GetSystemMetrics(SM_CYSCREEN) - (w.bottom - w.top)));
  if (x != w.left || y != w.top) SetWindowPos(h, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
}  // namespace

// Answers 0 if the window or a control can't be made, or if the dialog is destroyed on the way.
// The state belongs to this function until it is stored in the window; from there WM_NCDESTROY
// frees it.
HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc,
                              LPARAM param, bool showNow) {
  RegisterStandardClasses();
  auto* s = new DialogState{};
  if (t.pointSize) {
    s->font = CreateDialogFont(t.faceName, t.pointSize);
    s->ownFont = s->font != 0;
  }
  s->units = DialogBaseUnitsOf(s->font);
  // Kept hidden until it has its final size, its controls and its focus.
  const DWORD style = t.style & ~WS_VISIBLE;
  RECT r = DialogUnitsToPixels(*s, t.x, t.y, t.cx, t.cy);
  // Template positions count from the owner's client area, unless DS_ABSALIGN makes them screen
  // positions. A child's coordinates are already relative to its parent.
  if (!(t.style & DS_ABSALIGN) && owner && !(style & WS_CHILD)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&r, origin.x, origin.y);
  }
  const char* cls = t.className.kind == res::NameOrId::kName ? t.className.name.c_str() : kDialogClass;
  HWND h = CreateWindowEx(t.exStyle, cls, t.caption.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          owner, 0, instance, nullptr);
  if (!h) {
    if (s->ownFont) DeleteDialogFont(s->font);
    delete s;
    return 0;
  }
  SetWindowLong(h, kDialogStateOffset, reinterpret_cast<intptr_t>(s));
  // Set after creation, so the caller's procedure sees none of the messages sent during
  // CreateWindowEx and finds the state in place when it first runs.
  SetWindowLong(h, DWL_DLGPROC, reinterpret_cast<intptr_t>(proc));
  // The template gives the client area; the frame comes on top.
  RECT window, client;
  // The menu bar is part of the frame: the template still gives the client area below it.
  if (t.menu.kind != res::NameOrId::kNone) {
    const LPCSTR name = t.menu.kind == res::NameOrId::kId ? MAKEINTRESOURCE(t.menu.id) : t.menu.name.c_str();
    if (HMENU menu = LoadMenu(instance, name)) SetMenu(h, menu);
  }
  GetWindowRect(h, &window);
  GetClientRect(h, &client);
  // What the frame takes is measured on the real window, menu included, which is why the menu is
  // set first. If a window of 200 by 100 has a client area of 192 by 73, dx is 8 and dy 27, and
  // growing it to 208 by 127 gives a client area of 200 by 100.
  const int dx = (window.right - window.left) - client.right, dy = (window.bottom - window.top) - client.bottom;
  const int cx = r.right - r.left + dx, cy = r.bottom - r.top + dy;
  if ((t.style & DS_CENTER) && !(style & WS_CHILD)) {
    // Centred on the screen (KeepOnScreen below keeps the caption on it when the dialog is larger).
    const int x = (GetSystemMetrics(SM_CXSCREEN) - cx) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - cy) / 2;
    SetWindowPos(h, 0, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(h, 0, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (const res::DialogItem& item : t.items) {
    const RECT ir = DialogUnitsToPixels(*s, item.x, item.y, item.cx, item.cy);
    const LPCSTR text = item.text.kind == res::NameOrId::kId ? MAKEINTRESOURCE(item.text.id) : item.text.name.c_str();
    const std::string cls = ItemClass(item);
    HWND c = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, cls.c_str(), text, item.style | WS_CHILD, ir.left, ir.top,
                            ir.right - ir.left, ir.bottom - ir.top, h, static_cast<HMENU>(item.id), instance, nullptr);
    // Making a control can run code that destroys the dialog. s is freed then, so this test must
    // come before s->order is touched.
    if (!IsWindow(h)) return 0;
    if (!c) {
      // Destroying the window also frees s through WM_NCDESTROY, so it must not be deleted here.
      DestroyWindow(h);  // a control that cannot be made fails the dialog, as in Windows
      return 0;
    }
    s->order.push_back(c);
    if (s->font) SendMessage(c, WM_SETFONT, s->font, FALSE);
    // The low style bits name a button type only in the BUTTON class. If several items are default
    // push buttons, the last one sets defId.
    if ((item.style & 0x0F) == BS_DEFPUSHBUTTON && lstrcmpi(cls.c_str(), "BUTTON") == 0) s->defId = item.id;
  }
  // Group boxes go beneath the controls they hold, whose windows would otherwise lie under the box;
  // navigation keeps the template's order.
  for (HWND c : s->order)
    if ((GetWindowLong(c, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX && IsGroupBox(c))
      SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!(style & WS_CHILD)) KeepOnScreen(h);
  if (Ctl3dForNewDialogs()) SetCtl3dLook(h, true);
  HWND first = GetNextDlgTabItem(h, 0, FALSE);
  const LRESULT setFocus = SendMessage(h, WM_INITDIALOG, first, param);
  if (!IsWindow(h)) return 0;
  // Looked up again because the procedure may have disabled or hidden controls during
  // WM_INITDIALOG.
  if (setFocus && (first = GetNextDlgTabItem(h, 0, FALSE))) {
    SetFocus(first);
    if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(first, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
  }
  // Covers a focus set just above as well as one the procedure set itself.
  if (IsWindow(h)) FollowFocus(h, GetFocus());
  if ((t.style & WS_VISIBLE) && showNow && IsWindow(h)) ShowWindow(h, SW_SHOWNORMAL);
  return IsWindow(h) ? h : 0;
}

// Answers -1 also when the dialog is destroyed without EndDialog, be it during WM_INITDIALOG or
// later in the loop.
int RunModal(HINSTANCE instance, const res::DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  if (owner && !IsWindow(owner)) owner = 0;
  HWND h = CreateDialogFromTemplate(instance, t, owner, proc, param, false);
  if (!h) return -1;
  DialogState* s = DialogOf(h);
  s->modal = true;
  // An owner that was already disabled, say by an outer modal dialog, must stay so when this one
  // ends.
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  // EndDialog may already have been called from WM_INITDIALOG; such a dialog is neither shown nor
  // looped over.
  if (!s->ended) {
    ShowWindow(h, SW_SHOWNORMAL);
    SetActiveWindow(h);
  }
  MSG msg;
  bool quit = false;
  int quitCode = 0;
  // The state is fetched afresh each round, since the dispatched message may have destroyed the
  // dialog.
  while ((s = DialogOf(h)) && !s->ended) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (!CallMsgFilter(&msg, MSGF_DIALOGBOX) && !IsDialogMessage(h, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  // Must be read before DestroyWindow below frees the state.
  const int result = s ? s->result : -1;
  // Enabled before the dialog goes away; with the owner still disabled, Windows would activate
  // some other window.
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(h)) {
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    DestroyWindow(h);
  }
  if (quit) PostQuitMessage(quitCode);  // the application's own loop must see it too
  return result;
}

bool DecodeDialogBlock(const void* data, res::DialogTemplate* out) {
  // The template must lie inside a global block: that bounds what is read.
  HGLOBAL block = GlobalHandle(data);
  if (!block) return false;
  const auto* base = static_cast<const uint8_t*>(GlobalLock(block));
  const auto* p = static_cast<const uint8_t*>(data);
  const DWORD size = GlobalSize(block);
  bool ok = false;
  // The template may start inside the block. At offset 100 of a 400-byte block the decoder may
  // read 300 bytes.
  if (base && p >= base && p < base + size) {
    std::string error;
    ok = res::DecodeDialog(p, size - static_cast<size_t>(p - base), out, &error);
  }
  GlobalUnlock(block);
  return ok;
}

bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, res::DialogTemplate* out) {
  HRSRC res = FindResource(instance, name, RT_DIALOG);
  if (!res) return false;
  HGLOBAL block = LoadResource(instance, res);
  const auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  std::string error;
  const bool ok = bytes && res::DecodeDialog(bytes, SizeofResource(instance, res), out, &error);
  UnlockResource(block);
  FreeResource(block);
  return ok;
}

}  // namespace win::user

using win::user::DialogOf;

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  win::res::DialogTemplate t;
  if (!win::user::LoadDialogTemplate(instance, name, &t)) return 0;
  return win::user::CreateDialogFromTemplate(instance, t, owner, proc, param, true);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, name, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc, LPARAM param) {
  win::res::DialogTemplate t;
  if (!win::user::DecodeDialogBlock(tmpl, &t)) return 0;
  return win::user::CreateDialogFromTemplate(instance, t, owner, proc, param, true);
}

HWND CreateDialogIndirect(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc) {
  return CreateDialogIndirectParam(instance, tmpl, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  win::res::DialogTemplate t;
  // Failure is -1 here, not 0, because 0 can be a result passed to EndDialog.
  if (!win::user::LoadDialogTemplate(instance, name, &t)) return -1;
  return win::user::RunModal(instance, t, owner, proc, param);
}

int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, name, owner, proc, 0);
}

int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL tmpl, HWND owner, DLGPROC proc, LPARAM param) {
  win::res::DialogTemplate t;
  const void* p = GlobalLock(tmpl);
  const bool ok = p && win::user::DecodeDialogBlock(p, &t);
  // The lock is held only for decoding; the modal loop runs without it.
  if (p) GlobalUnlock(tmpl);
  if (!ok) return -1;
  return win::user::RunModal(instance, t, owner, proc, param);
}

int DialogBoxIndirect(HINSTANCE instance, HGLOBAL tmpl, HWND owner, DLGPROC proc) {
  return DialogBoxIndirectParam(instance, tmpl, owner, proc, 0);
}

// Only marks a dialog as ended. The window of a modal one is destroyed by RunModal, that of a
// modeless one stays until its creator destroys it.
void EndDialog(HWND dialog, int result) {
  win::user::DialogState* s = DialogOf(dialog);
  if (!s) return;
  s->ended = true;
  s->result = result;
  // Still false during WM_INITDIALOG, where no wake-up is needed: RunModal tests ended before it
  // first waits for a message.
  if (s->modal) {
    ShowWindow(dialog, SW_HIDE);
    PostMessage(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  }
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Starts at the top of DialogWindowProc, so the procedure in DWL_DLGPROC is asked before the
  // defaults.
  return win::user::DialogWindowProc(dialog, msg, wParam, lParam);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  win::user::DialogState* s = DialogOf(dialog);
  if (!s || !rect) return FALSE;
  *rect = win::user::DialogUnitsToPixels(*s, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
  return TRUE;
}

// Units of the default font, which can differ from those of a dialog with a template font;
// MapDialogRect uses the dialog's own.
LONG GetDialogBaseUnits() {
  const SIZE u = win::user::DialogBaseUnitsOf(0);
  return MAKELONG(u.cx, u.cy);
}
