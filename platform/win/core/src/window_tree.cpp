// Relations between windows: parents, owners, z-order, searching and enumeration.
#include <strings.h>

#include <algorithm>

#include "session_impl.h"
#include "window_class.h"
#include "window_geometry.h"

using win::TheSession;

namespace {

// Snapshot enumeration: the callback may destroy windows, which are then skipped.
BOOL EnumList(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : list)
    if (TheSession()->Win(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

void Descendants(win::Window* w, std::vector<HWND>& out) {
  for (HWND c : w->children) {
    out.push_back(c);
    if (win::Window* cw = TheSession()->Win(c)) Descendants(cw, out);
  }
}

}  // namespace

BOOL IsWindow(HWND hwnd) {
  auto* s = TheSession();
  return s && (s->Win(hwnd) || win::IsDesktop(hwnd));
}

HWND GetParent(HWND hwnd) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  if (!w) return 0;
  return (w->style & WS_CHILD) ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(child) : nullptr;
  if (win::IsDesktop(newParent)) newParent = 0;
  if (!w || (newParent && (!s->Win(newParent) || newParent == child || IsChild(child, newParent)))) return 0;
  HWND old = w->parent;
  POINT origin = win::ClientOrigin(old);
  std::erase(s->Siblings(w), child);
  w->parent = newParent;
  POINT now = win::ClientOrigin(newParent);
  OffsetRect(&w->rect, origin.x - now.x, origin.y - now.y);
  OffsetRect(&w->client, origin.x - now.x, origin.y - now.y);
  s->Siblings(w).insert(s->Siblings(w).begin(), child);
  return old ? old : win::DesktopHandle();
}

BOOL IsChild(HWND parent, HWND hwnd) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  while (w && (w->style & WS_CHILD) && w->parent) {
    if (w->parent == parent) return TRUE;
    w = s->Win(w->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  auto* s = TheSession();
  if (!s) return 0;
  if (win::IsDesktop(hwnd)) return relation == GW_CHILD && !s->topLevel.empty() ? s->topLevel.front() : 0;
  win::Window* w = s->Win(hwnd);
  if (!w) return 0;
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  const std::vector<HWND>& sib = s->Siblings(w);
  auto it = std::find(sib.begin(), sib.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return sib.front();
    case GW_HWNDLAST: return sib.back();
    case GW_HWNDNEXT: return it + 1 < sib.end() ? *(it + 1) : 0;
    case GW_HWNDPREV: return it > sib.begin() ? *(it - 1) : 0;
    default: return 0;
  }
}

HWND GetTopWindow(HWND hwnd) {
  if (!hwnd) return GetWindow(win::DesktopHandle(), GW_CHILD);
  return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

HWND GetDesktopWindow() { return win::DesktopHandle(); }

HWND FindWindow(LPCSTR className, LPCSTR windowName) {
  auto* s = TheSession();
  if (!s) return 0;
  win::WindowClass* cls = nullptr;
  if (className) {
    if (reinterpret_cast<uintptr_t>(className) <= 0xFFFF)
      cls = s->classes.Get(static_cast<uint16_t>(reinterpret_cast<uintptr_t>(className)));
    if (!cls && reinterpret_cast<uintptr_t>(className) <= 0xFFFF) return 0;
  }
  for (HWND h : s->topLevel) {
    win::Window* w = s->Win(h);
    if (!w) continue;
    if (className && (cls ? w->cls != cls : strcasecmp(w->cls->name.c_str(), className) != 0)) continue;
    if (windowName && strcasecmp(w->text.c_str(), windowName) != 0) continue;
    return h;
  }
  return 0;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  auto* s = TheSession();
  if (!s || !proc) return FALSE;
  std::vector<HWND> list = s->topLevel;
  return EnumList(list, proc, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(parent) : nullptr;
  if (!w || !proc) return FALSE;
  std::vector<HWND> list;
  Descendants(w, list);
  return EnumList(list, proc, lParam);
}

BOOL EnumTaskWindows(HTASK task, WNDENUMPROC proc, LPARAM lParam) {
  auto* s = TheSession();
  win::Task* t = s ? s->taskTable.Get(task) : nullptr;
  if (!t || !proc) return FALSE;
  std::vector<HWND> list;
  for (HWND h : s->topLevel)
    if (win::Window* w = s->Win(h); w && w->task == t) list.push_back(h);
  return EnumList(list, proc, lParam);
}

HTASK GetWindowTask(HWND hwnd) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  return w && w->task ? w->task->handle : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(dialog) : nullptr;
  if (!w) return 0;
  for (HWND c : w->children)
    if (win::Window* cw = s->Win(c); cw && cw->id == static_cast<WORD>(id)) return c;
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(hwnd) : nullptr;
  return w ? w->id : 0;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  auto* s = TheSession();
  win::Window* w = s ? s->Win(parent) : nullptr;
  if (!w) return 0;
  RECT client;
  GetClientRect(parent, &client);
  if (!PtInRect(&client, pt)) return 0;
  POINT inParent = pt;
  for (HWND c : w->children) {
    win::Window* cw = s->Win(c);
    if (cw && (cw->style & WS_VISIBLE) && PtInRect(&cw->rect, inParent)) return c;
  }
  return parent;
}

HWND WindowFromPoint(POINT pt) {
  auto* s = TheSession();
  if (!s) return 0;
  HWND found = 0;
  const std::vector<HWND>* level = &s->topLevel;
  POINT origin{0, 0};
  for (;;) {
    HWND hit = 0;
    for (HWND h : *level) {
      win::Window* w = s->Win(h);
      if (!w || !(w->style & WS_VISIBLE)) continue;
      RECT r = w->rect;
      OffsetRect(&r, origin.x, origin.y);
      if (PtInRect(&r, pt)) {
        hit = h;
        break;
      }
    }
    if (!hit) return found;
    found = hit;
    win::Window* w = s->Win(hit);
    if (w->style & (WS_DISABLED | WS_MINIMIZE)) return found;  // an icon's children are hidden with it
    origin = win::ClientOrigin(hit);
    level = &w->children;
  }
}
