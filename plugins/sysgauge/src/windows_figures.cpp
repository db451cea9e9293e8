#include "windows_figures.h"

#include "figure_ids.h"

namespace sysgauge {

namespace {

using StressFigure = SHORT (*)();

constexpr WORD kStressOrdinal = 8;
// STRESS.DLL answers this when it cannot count; it is no figure.
constexpr SHORT kStressUnreadable = -1;

HINSTANCE stress = 0;
bool stressMissing = false;  // looked for once: a library that is not there is not looked for again

StressFigure StressEntry() {
  if (!stress && !stressMissing) {
    const UINT mode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    const HINSTANCE h = LoadLibrary("STRESS.DLL");
    SetErrorMode(mode);
    if (h > 32) stress = h;
    else stressMissing = true;
  }
  if (!stress) return nullptr;
  return reinterpret_cast<StressFigure>(reinterpret_cast<void*>(GetProcAddress(stress, MAKEINTRESOURCE(kStressOrdinal))));
}

}  // namespace

BOOL ReadWindowsFigure(WORD type, double* value) {
  switch (type) {
    case FIGURE_FREE_SPACE:
      *value = static_cast<DWORD>(GetFreeSpace(0));
      return TRUE;
    case FIGURE_GLOBAL_COMPACT:
      *value = static_cast<DWORD>(GlobalCompact(0));
      return TRUE;
    case FIGURE_LOCAL_COMPACT:
      *value = static_cast<WORD>(LocalCompact(0));
      return TRUE;
    case FIGURE_NUM_TASKS:
      *value = static_cast<WORD>(GetNumTasks());
      return TRUE;
    case FIGURE_STRESS: {
      const StressFigure figure = StressEntry();
      const SHORT n = figure ? figure() : kStressUnreadable;
      if (n == kStressUnreadable) return FALSE;
      *value = n;
      return TRUE;
    }
    case FIGURE_SYSTEM_RESOURCES:
      *value = static_cast<WORD>(GetFreeSystemResources(GFSR_SYSTEMRESOURCES));
      return TRUE;
    case FIGURE_GDI_RESOURCES:
      *value = static_cast<WORD>(GetFreeSystemResources(GFSR_GDIRESOURCES));
      return TRUE;
    case FIGURE_USER_RESOURCES:
      *value = static_cast<WORD>(GetFreeSystemResources(GFSR_USERRESOURCES));
      return TRUE;
    default:
      return FALSE;
  }
}

void ReleaseStress() {
  if (stress) FreeLibrary(stress);
  stress = 0;
  stressMissing = false;
}

}  // namespace sysgauge
