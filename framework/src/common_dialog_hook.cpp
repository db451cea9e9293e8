#include <algorithm>
#include <memory>
#include <vector>

#include "c3d_dialogs.h"
#include "common_dialog_runs.h"
#include "ctl3d_calls.h"

namespace qv {
namespace {

struct Run {
  const void* record;
  std::function<void()> help;
  std::vector<HWND> windows;
};
std::vector<std::unique_ptr<Run>> runs;  // innermost last: common dialogs nest (Print, then its Setup)

Run* RunOf(HWND window) {
  for (auto& run : runs)
    if (std::find(run->windows.begin(), run->windows.end(), window) != run->windows.end()) return run.get();
  return nullptr;
}

}  // namespace

CommonDialogRun::CommonDialogRun(const void* record, std::function<void()> help) {
  runs.push_back(std::make_unique<Run>(Run{record, std::move(help), {}}));
}

CommonDialogRun::~CommonDialogRun() {
  runs.pop_back();
}

}  // namespace qv

QV_EXPORT UINT CALLBACK OPENHOOK(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  using qv::runs;
  switch (message) {
    case WM_INITDIALOG:
      qv::ctl3d::SubclassDialog(window);
      // A dialog run by plain GetOpenFileName with this hook has no object: it only gets the look.
      for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if ((*it)->record == reinterpret_cast<const void*>(lParam)) {
          (*it)->windows.push_back(window);
          break;
        }
      break;
    case WM_COMMAND:
      if (wParam == pshHelp && HIWORD(lParam) == BN_CLICKED)
        if (qv::Run* run = qv::RunOf(window)) run->help();
      break;
    case WM_DESTROY:
      if (qv::Run* run = qv::RunOf(window)) std::erase(run->windows, window);
      break;
    default:
      break;
  }
  return 0;
}
