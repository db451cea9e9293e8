// Hook chains. Each type keeps one chain, newest first; a hook set for one task sees only that task's
// messages. A hook removed while its chain runs is skipped and dropped once no chain runs.
#include "session_impl.h"

namespace win {

bool SessionImpl::HasHooks(int type) const {
  for (HHOOK h : hooks)
    if (const Hook* k = hookTable.Get(h); k && k->type == type && !k->removed) return true;
  return false;
}

LRESULT SessionImpl::CallHookChain(int type, size_t from, int code, WPARAM wParam, LPARAM lParam) {
  for (size_t i = from; i < hooks.size(); ++i) {
    Hook* k = hookTable.Get(hooks[i]);
    if (!k || k->removed || k->type != type || (k->task && k->task != current)) continue;
    Hook* outer = currentHook;
    currentHook = k;
    ++hookDepth;
    LRESULT r = k->proc(code, wParam, lParam);
    --hookDepth;
    currentHook = outer;
    if (hookDepth == 0) {
      std::erase_if(hooks, [this](HHOOK h) {
        Hook* x = hookTable.Get(h);
        if (!x) return true;
        if (!x->removed) return false;
        hookTable.Remove(h);
        return true;
      });
    }
    return r;
  }
  return 0;
}

namespace {

size_t IndexAfter(SessionImpl* s, HHOOK hook) {
  for (size_t i = 0; i < s->hooks.size(); ++i)
    if (s->hooks[i] == hook) return i + 1;
  return s->hooks.size();
}

HHOOK HandleOf(SessionImpl* s, const Hook* k) {
  for (HHOOK h : s->hooks)
    if (s->hookTable.Get(h) == k) return h;
  return 0;
}

HHOOK Install(int id, HOOKPROC proc, Task* task) {
  auto* s = TheSession();
  if (!s || !proc || id < WH_MSGFILTER || id > WH_DEBUG) return 0;
  HHOOK h = s->hookTable.Add(std::make_unique<Hook>(Hook{id, proc, task}));
  if (h) s->hooks.insert(s->hooks.begin(), h);
  return h;
}

}  // namespace

}  // namespace win

using win::TheSession;

HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE hInstance, HTASK task) {
  auto* s = TheSession();
  if (!s) return 0;
  win::Task* t = nullptr;
  if (task) {
    t = s->taskTable.Get(task);
    if (!t) return 0;
  }
  return win::Install(id, proc, t);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto* s = TheSession();
  win::Hook* k = s ? s->hookTable.Get(hook) : nullptr;
  if (!k || k->removed) return FALSE;
  k->removed = true;
  if (s->hookDepth == 0) {
    std::erase(s->hooks, hook);
    s->hookTable.Remove(hook);
  }
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto* s = TheSession();
  win::Hook* k = s ? s->hookTable.Get(hook) : nullptr;
  if (!k) return 0;
  return s->CallHookChain(k->type, win::IndexAfter(s, hook), code, wParam, lParam);
}

// The old interface: hooks set with SetWindowsHook belong to the task that set them, and the answer is
// the procedure of the hook that is now next in the chain (null when none), which DefHookProc passes on.
HOOKPROC SetWindowsHook(int id, HOOKPROC proc) {
  auto* s = TheSession();
  HHOOK h = win::Install(id, proc, s ? s->current : nullptr);
  if (!h) return nullptr;
  for (size_t i = 1; i < s->hooks.size(); ++i)
    if (win::Hook* k = s->hookTable.Get(s->hooks[i]); k && k->type == id && !k->removed) return k->proc;
  return nullptr;
}

BOOL UnhookWindowsHook(int id, HOOKPROC proc) {
  auto* s = TheSession();
  if (!s) return FALSE;
  for (HHOOK h : s->hooks)
    if (win::Hook* k = s->hookTable.Get(h); k && k->type == id && k->proc == proc && !k->removed)
      return UnhookWindowsHookEx(h);
  return FALSE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* next) {
  auto* s = TheSession();
  if (!s || !s->currentHook) return 0;
  (void)next;
  HHOOK h = win::HandleOf(s, s->currentHook);
  return h ? s->CallHookChain(s->currentHook->type, win::IndexAfter(s, h), code, wParam, lParam) : 0;
}

BOOL CallMsgFilter(LPMSG msg, int code) {
  auto* s = TheSession();
  if (!s || !msg) return FALSE;
  if (s->HasHooks(WH_SYSMSGFILTER) &&
      s->CallHookChain(WH_SYSMSGFILTER, 0, code, 0, reinterpret_cast<LPARAM>(msg)))
    return TRUE;
  return s->HasHooks(WH_MSGFILTER) && s->CallHookChain(WH_MSGFILTER, 0, code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}
