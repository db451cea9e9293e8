/*
 * Runs modal dialogs with a caller's hook in front of the dialog's own procedure, and builds or
 * loads the templates they use. RunCommonDialog leaves a Binding in Pending, and the first message
 * CommonProc gets from an unknown window copies it into the map under that window's handle. Later
 * messages and DialogStateOf look it up there until WM_NCDESTROY erases it. Failures to get a
 * template leave a code that CommDlgExtendedError reads without clearing.
 */
#include "common_dialog_support.h"

#include <map>

#include "commdlg.h"

namespace win::user {
namespace {

DWORD& LastError() {
  static DWORD code = 0;
  return code;
}

struct Binding {
  DLGPROC proc = nullptr;
  void* state = nullptr;
  CommonHook hook = nullptr;
  LPARAM hookParam = 0;
  bool hookStarted = false;  // the hook hears messages from its WM_INITDIALOG on
};

std::map<HWND, Binding>& Bindings() {
  static std::map<HWND, Binding> bindings;
  return bindings;
}

// The dialog being made: its first message binds it (messages come before WM_INITDIALOG).
Binding*& Pending() {
  static Binding* pending = nullptr;
  return pending;
}

BOOL CALLBACK CommonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto it = Bindings().find(h);
  if (it == Bindings().end()) {
    if (!Pending()) return FALSE;
    it = Bindings().emplace(h, *Pending()).first;
    Pending() = nullptr;
  }
  Binding b = it->second;  // a copy: the hook may end the dialog
  // Hook and procedure both get this last message, whatever the hook answers. The entry is erased
  // after them, so DialogStateOf still works in both.
  if (msg == WM_NCDESTROY) {
    if (b.hookStarted) b.hook(h, msg, wParam, lParam);
    b.proc(h, msg, wParam, lParam);
    Bindings().erase(h);
    return FALSE;
  }
  if (msg == WM_INITDIALOG) {
    const BOOL focus = b.proc(h, msg, wParam, lParam);
    // The procedure may have ended the dialog, and WM_NCDESTROY then erased the entry, so the
    // iterator must not be used before this check.
    if (!b.hook || !IsWindow(h)) return focus;
    // Set in the map because b is a copy, and before the call so that messages the hook causes
    // during its own WM_INITDIALOG reach it too.
    it->second.hookStarted = true;
    return b.hook(h, msg, wParam, b.hookParam) != 0;
  }
  // The hook's answer stands as it is: WM_CTLCOLOR's is a brush.
  if (b.hookStarted)
    if (const UINT r = b.hook(h, msg, wParam, lParam)) return static_cast<BOOL>(r);
  if (!IsWindow(h)) return TRUE;
  return b.proc(h, msg, wParam, lParam);
}

}  // namespace

void SetCommonDialogError(DWORD code) { LastError() = code; }

res::DialogItem TemplateItem(const char* className, const char* text, int id, DWORD style, int x, int y, int cx,
                             int cy) {
  res::DialogItem i;
  i.className = className;
  i.text.kind = res::NameOrId::kName;
  i.text.name = text;
  // Narrowing to 16 bits turns an id of -1 into 65535.
  i.id = static_cast<uint16_t>(id);
  i.style = style | WS_CHILD | WS_VISIBLE;
  i.x = static_cast<int16_t>(x);
  i.y = static_cast<int16_t>(y);
  i.cx = static_cast<int16_t>(cx);
  i.cy = static_cast<int16_t>(cy);
  return i;
}

res::DialogTemplate TemplateFrame(const std::string& caption, int cx, int cy) {
  res::DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  t.x = 36;
  t.y = 24;
  t.cx = static_cast<int16_t>(cx);
  t.cy = static_cast<int16_t>(cy);
  t.caption = caption;
  t.pointSize = 8;
  t.faceName = "Helv";
  return t;
}

bool CallerTemplate(HINSTANCE instance, LPCSTR name, bool byHandle, res::DialogTemplate* out) {
  if (byHandle) {
    const void* p = instance ? GlobalLock(instance) : nullptr;
    const bool ok = p && DecodeDialogBlock(p, out);
    // Decoding reads the locked block, so the unlock waits for it; a failed lock has nothing to
    // undo.
    if (p) GlobalUnlock(instance);
    if (!ok) SetCommonDialogError(p ? CDERR_LOADRESFAILURE : CDERR_NOHINSTANCE);
    return ok;
  }
  if (!instance) {
    SetCommonDialogError(CDERR_NOHINSTANCE);
    return false;
  }
  // Looked up before loading, so that a missing resource and an undecodable one give different
  // errors.
  if (!name || !FindResource(instance, name, RT_DIALOG)) {
    SetCommonDialogError(CDERR_FINDRESFAILURE);
    return false;
  }
  if (!LoadDialogTemplate(instance, name, out)) {
    SetCommonDialogError(CDERR_LOADRESFAILURE);
    return false;
  }
  return true;
}

int RunCommonDialog(const res::DialogTemplate& t, HWND owner, DLGPROC proc, void* state, CommonHook hook,
                    LPARAM hookParam) {
  Binding b{proc, state, hook, hookParam, false};
  Pending() = &b;
  const int result = RunModal(0, t, owner, CommonProc, 0);
  // When no message reached CommonProc, Pending still points at b, which ends with this call.
  Pending() = nullptr;
  return result;
}

void* DialogStateOf(HWND dialog) {
  auto it = Bindings().find(dialog);
  return it == Bindings().end() ? nullptr : it->second.state;
}

void SendHelpMessage(HWND owner, HWND dialog, LPARAM record) {
  const UINT msg = RegisterWindowMessage(HELPMSGSTRING);
  if (owner && IsWindow(owner) && msg) SendMessage(owner, msg, dialog, record);
}

int Warn(HWND dialog, const std::string& text, UINT type) {
  char caption[128] = "";
  GetWindowText(dialog, caption, sizeof caption);
  return MessageBox(dialog, text.c_str(), caption, type);
}

}  // namespace win::user

DWORD CommDlgExtendedError() { return win::user::LastError(); }
