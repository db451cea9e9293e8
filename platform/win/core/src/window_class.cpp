// Window classes: a class is found by name for its module first, then among global classes, then by
// name alone, so that a window of another module's class can still be made.
#include <strings.h>

#include "copy_text.h"
#include "extra_bytes.h"
#include "session_impl.h"
#include "window_class.h"

namespace win {

namespace {
// An atom passed in place of a string is a small integer cast to a pointer, so 0xC001 is an atom
// and a real string address is not. Null also counts, so callers that need a name test for null
// themselves.
bool IsAtomName(LPCSTR name) { return reinterpret_cast<uintptr_t>(name) <= 0xFFFF; }
}  // namespace

// An atom is the class's handle in the table, so it is looked up directly and hInstance plays no
// part. The pointer returned still belongs to the table.
WindowClass* FindClass(LPCSTR name, HINSTANCE hInstance) {
  auto* s = TheSession();
  if (!s || !name) return nullptr;
  if (IsAtomName(name)) return s->classes.Get(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name)));
  WindowClass *exact = nullptr, *global = nullptr, *any = nullptr;
  // One pass collects the first match of each rank, ignoring case. The ranking waits until the end
  // because a better match may come after a weaker one.
  s->classes.ForEach([&](uint16_t, WindowClass& c) {
    if (strcasecmp(c.name.c_str(), name) != 0) return;
    if (c.hInstance == hInstance && !exact) exact = &c;
    if ((c.style & CS_GLOBALCLASS) && !global) global = &c;
    if (!any) any = &c;
  });
  return exact ? exact : global ? global : any;
}

}  // namespace win

using win::TheSession;

ATOM RegisterClass(const WNDCLASS* wc) {
  auto* s = TheSession();
  // The atom test has to come before the dereference, since an atom is not a readable address.
  if (!s || !wc || !wc->lpszClassName || win::IsAtomName(wc->lpszClassName) || !*wc->lpszClassName) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0 || wc->cbClsExtra > 0x7FFF || wc->cbWndExtra > 0x7FFF) return 0;
  win::WindowClass* old = win::FindClass(wc->lpszClassName, wc->hInstance);
  // FindClass may also return another module's private class, which is no conflict: if module 5
  // holds a non-global "Foo", module 6 can register its own "Foo", but a second one from module 5
  // is refused.
  if (old && (old->hInstance == wc->hInstance || (old->style & CS_GLOBALCLASS))) return 0;
  auto c = std::make_unique<win::WindowClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->hInstance = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // A null menu name takes this branch too and leaves menuId 0, which keeps null away from the
  // std::string assignment.
  if (win::IsAtomName(wc->lpszMenuName))
    c->menuId = static_cast<intptr_t>(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
  else
    c->menuName = wc->lpszMenuName;
  c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  win::WindowClass* raw = c.get();
  raw->atom = s->classes.Add(std::move(c));
  return raw->atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE hInstance) {
  auto* s = TheSession();
  win::WindowClass* c = win::FindClass(className, hInstance);
  // FindClass can fall back to a class of another module, so the owner is compared again. Windows
  // hold a plain pointer to their class, so it must stay while any are counted.
  if (!c || c->hInstance != hInstance || c->windows > 0) return FALSE;
  s->classes.Remove(c->atom);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR className, LPWNDCLASS wc) {
  win::WindowClass* c = win::FindClass(className, hInstance);
  if (!c || !wc) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->hInstance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  // Both name pointers refer to the class's own strings and last only as long as the class stays
  // registered.
  wc->lpszMenuName = c->menuId ? MAKEINTATOM(c->menuId) : c->menuName.c_str();
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  return w ? win::CopyText(w->cls->name, buffer, size) : 0;
}

WORD GetClassWord(HWND hwnd, int index) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return 0;
  win::WindowClass* c = w->cls;
  switch (index) {
    case GCW_HBRBACKGROUND: return c->background;
    case GCW_HCURSOR: return c->cursor;
    case GCW_HICON: return c->icon;
    case GCW_HMODULE: return c->hInstance;
    case GCW_CBWNDEXTRA: return static_cast<WORD>(c->wndExtra);
    case GCW_CBCLSEXTRA: return static_cast<WORD>(c->clsExtra);
    case GCW_STYLE: return static_cast<WORD>(c->style);
    case GCW_ATOM: return c->atom;
    // Any other index addresses the class extra bytes, which all windows of the class share.
    default: return win::ExtraBytes{c->extra, c->wideLongs}.GetWord(index);
  }
}

WORD SetClassWord(HWND hwnd, int index, WORD value) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return 0;
  win::WindowClass* c = w->cls;
  // Read before the switch overwrites the field; the extra bytes path returns SetWord's own result
  // instead.
  WORD old = GetClassWord(hwnd, index);
  switch (index) {
    case GCW_HBRBACKGROUND: c->background = value; break;
    case GCW_HCURSOR: c->cursor = value; break;
    case GCW_HICON: c->icon = value; break;
    // This can set or clear CS_GLOBALCLASS, and so changes which modules FindClass matches the
    // class for.
    case GCW_STYLE: c->style = value; break;
    case GCW_HMODULE: case GCW_CBWNDEXTRA: case GCW_CBCLSEXTRA: case GCW_ATOM: return 0;
    default: return win::ExtraBytes{c->extra, c->wideLongs}.SetWord(index, value);
  }
  return old;
}

intptr_t GetClassLong(HWND hwnd, int index) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return 0;
  if (index == GCL_WNDPROC) return reinterpret_cast<intptr_t>(w->cls->proc);
  if (index == GCL_MENUNAME) return w->cls->menuId;
  return win::ExtraBytes{w->cls->extra, w->cls->wideLongs}.GetLong(index);
}

intptr_t SetClassLong(HWND hwnd, int index, intptr_t value) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return 0;
  if (index == GCL_WNDPROC) {
    intptr_t old = reinterpret_cast<intptr_t>(w->cls->proc);
    // Only the class record changes; the window's own proc field is not touched here.
    w->cls->proc = reinterpret_cast<WNDPROC>(value);
    return old;
  }
  return win::ExtraBytes{w->cls->extra, w->cls->wideLongs}.SetLong(index, value);
}
