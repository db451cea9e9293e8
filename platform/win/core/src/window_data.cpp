// Window words and longs (with GWL_WNDPROC subclassing), properties and window text.
#include <strings.h>

#include <cstdio>
#include <cstring>

#include "extra_bytes.h"
#include "session_impl.h"

using win::TheSession;

namespace {

win::Window* W(HWND h) {
  auto* s = TheSession();
  return s ? s->Win(h) : nullptr;
}

// A property name given as an atom is kept as "#n", which no string name can collide with usefully.
std::string PropKey(LPCSTR name) {
  // A value up to 0xFFFF is an integer in a pointer's clothing and must not be dereferenced. Atom
  // 49153 becomes "#49153"; the longest key, "#65535", needs seven bytes with its terminator and
  // fits the buffer.
  if (reinterpret_cast<uintptr_t>(name) <= 0xFFFF) {
    char key[8];
    std::snprintf(key, sizeof key, "#%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)));
    return key;
  }
  return name;
}

}  // namespace

WORD GetWindowWord(HWND hwnd, int index) {
  win::Window* w = W(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWW_HINSTANCE: return w->hInstance;
    case GWW_HWNDPARENT: return GetParent(hwnd);
    case GWW_ID: return w->id;
    default: return win::ExtraBytes{w->extra, w->wideLongs}.GetWord(index);
  }
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  win::Window* w = W(hwnd);
  if (!w) return 0;
  // Read through the getter before anything is stored, so that each case can hand back the value
  // it replaces.
  WORD old = GetWindowWord(hwnd, index);
  switch (index) {
    case GWW_HINSTANCE: w->hInstance = value; return old;
    case GWW_ID: w->id = value; return old;
    case GWW_HWNDPARENT:
      // Only the owner can be replaced here. A child's parent is tied to the sibling lists and to
      // its coordinates, which SetParent updates together, so a child is left unchanged and 0 is
      // returned.
      if (w->style & WS_CHILD) return 0;
      w->owner = value;
      return old;
    default: return win::ExtraBytes{w->extra, w->wideLongs}.SetWord(index, value);
  }
}

intptr_t GetWindowLong(HWND hwnd, int index) {
  win::Window* w = W(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<intptr_t>(w->proc);
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    default: return win::ExtraBytes{w->extra, w->wideLongs}.GetLong(index);
  }
}

intptr_t SetWindowLong(HWND hwnd, int index, intptr_t value) {
  win::Window* w = W(hwnd);
  if (!w) return 0;
  intptr_t old = GetWindowLong(hwnd, index);
  switch (index) {
    // The returned old procedure is what a subclassing procedure passes to CallWindowProc for the
    // messages it does not handle itself.
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); return old;
    // Stores the bits and nothing more: the client rectangle follows a changed frame style when
    // SetWindowPos is called with SWP_FRAMECHANGED.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); return old;
    default: return win::ExtraBytes{w->extra, w->wideLongs}.SetLong(index, value);
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  win::Window* w = W(hwnd);
  if (!w || !name) return FALSE;
  std::string key = PropKey(name);
  // Names compare without regard to case, and a match is overwritten in place, so a name has one
  // entry and RemoveProp can stop at the first it finds.
  for (auto& [k, v] : w->props)
    if (strcasecmp(k.c_str(), key.c_str()) == 0) {
      v = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  win::Window* w = W(hwnd);
  if (!w || !name) return 0;
  std::string key = PropKey(name);
  for (auto& [k, v] : w->props)
    if (strcasecmp(k.c_str(), key.c_str()) == 0) return v;
  return 0;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  win::Window* w = W(hwnd);
  if (!w || !name) return 0;
  std::string key = PropKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (strcasecmp(it->first.c_str(), key.c_str()) == 0) {
      HANDLE v = it->second;
      // Erasing invalidates the iterator, so the value is taken out first and the loop is left at
      // once.
      w->props.erase(it);
      return v;
    }
  return 0;
}

int EnumProps(HWND hwnd, PROPENUMPROC proc) {
  win::Window* w = W(hwnd);
  if (!w || !proc) return -1;
  auto list = w->props;  // the callback may remove properties
  int last = -1;
  // Because the copy is walked, a property the callback removes is still reported when its turn
  // comes, with its earlier value. A zero result stops the walk; with no properties the answer
  // stays -1.
  for (auto& [k, v] : list) {
    LPCSTR name = k[0] == '#' ? MAKEINTATOM(std::stoul(k.substr(1))) : k.c_str();
    last = proc(hwnd, name, v);
    if (!last) break;
  }
  return last;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated before the message goes out, so the caller reads an empty string if the window
  // procedure writes nothing.
  buffer[0] = 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }
