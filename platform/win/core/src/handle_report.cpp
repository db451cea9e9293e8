// The debug report of leaked and doubly freed handles, gathered from every family for the end of a test.
#include "gdi_hooks.h"
#include "session_impl.h"
#include "win_kernel_debug.h"

namespace win {

// The static is built on the first call, so the hooks can be set whatever the order of static
// initialisation.
GdiHooks& TheGdiHooks() {
  static GdiHooks hooks;
  return hooks;
}

void SetGdiHooks(GdiHooks hooks) { TheGdiHooks() = std::move(hooks); }

namespace {

// Classes are listed without a filter, while windows marked reserved are left out.
void TaskOwned(const SessionImpl& s, std::vector<std::string>& out) {
  s.windows.ForEach([&](uint16_t h, const Window& w) {
    if (!w.reserved) out.push_back("window " + std::to_string(h) + " (" + w.cls->name + ")");
  });
  s.classes.ForEach([&](uint16_t h, const WindowClass& c) {
    out.push_back("class " + std::to_string(h) + " (" + c.name + ")");
  });
  // A hook unhooked while a chain runs stays in the table marked removed until the chain ends, so
  // it is no leak.
  s.hookTable.ForEach([&](uint16_t h, const Hook& k) {
    if (!k.removed) out.push_back("hook " + std::to_string(h));
  });
  // The main task is expected to be running and is not reported, but its timers are, as are those
  // left on ended tasks.
  for (const Task* t : s.tasks) {
    if (t != s.mainTask && !t->ended) out.push_back("task " + t->name + " still running");
    for (const Timer& tm : t->timers) out.push_back("timer " + std::to_string(tm.id) + " of " + t->name);
  }
}

// With lastingOnly set, just libraries and resource libraries are listed. The kinds table is
// indexed by the value of ModuleKind, so its order must follow the enum.
void Modules(const SessionImpl& s, bool lastingOnly, std::vector<std::string>& out) {
  static const char* const kinds[] = {"", "library", "resource library", "instance", "process"};
  s.modules.ForEach([&](uint16_t h, const Module& m) {
    bool lasting = m.kind == ModuleKind::Library || m.kind == ModuleKind::Resources;
    if (m.kind != ModuleKind::Reserved && (lasting || !lastingOnly))
      out.push_back(std::string(kinds[static_cast<int>(m.kind)]) + " " + std::to_string(h) + " (" + m.name + ")");
  });
}

// A handle recorded twice in doubleFreed gives two lines.
void DoubleFrees(const SessionImpl& s, std::vector<std::string>& out) {
  for (auto& [family, r] : {std::pair{s.windows.Family(), s.windows.Report()},
                            std::pair{s.hookTable.Family(), s.hookTable.Report()}})
    for (uint16_t h : r.doubleFreed) out.push_back(family + " " + std::to_string(h) + " freed twice");
}

}  // namespace

std::vector<std::string> Session::LeakReport() const {
  std::vector<std::string> out;
  TaskOwned(*impl_, out);
  Modules(*impl_, false, out);
  DoubleFrees(*impl_, out);
  return out;
}

// Leaks::All takes the full LeakReport; any other value leaves out windows, classes, hooks, tasks,
// timers, instances and processes. The kernel's text follows in both cases, and GDI's if its hook
// is installed.
std::string Session::HandleReport(Leaks which) const {
  std::vector<std::string> lines;
  if (which == Leaks::All) {
    lines = LeakReport();
  } else {
    Modules(*impl_, true, lines);
    DoubleFrees(*impl_, lines);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  text += KernelHandleReport();
  if (auto& gdi = TheGdiHooks().handleReport) text += gdi();
  return text;
}

}  // namespace win
