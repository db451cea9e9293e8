// Settings the system cannot use as written. Each is told once on stderr (converted from the
// system's CP1252 for the terminal) and, when the session has a display, in a box.
#include <cstdio>
#include <mutex>
#include <set>

#include "win_profile.h"
#include "win_strings.h"

namespace win {
namespace {

struct Reports {
  std::mutex lock;
  std::set<std::string> told;
  std::function<void(const std::string&)> box;
};

Reports& TheReports() {
  static Reports* r = new Reports();  // never destroyed: reports may come from static destruction
  return *r;
}

}  // namespace

void ReportSettingProblem(const std::string& text) {
  std::function<void(const std::string&)> box;
  {
    std::lock_guard<std::mutex> guard(TheReports().lock);
    if (!TheReports().told.insert(text).second) return;
    box = TheReports().box;
  }
  std::fprintf(stderr, "tolvex: setting: %s\n", AnsiToUtf8(text).c_str());
  if (box) box(text);
}

void SetSettingProblemBox(std::function<void(const std::string& text)> box) {
  std::lock_guard<std::mutex> guard(TheReports().lock);
  TheReports().box = std::move(box);
}

}  // namespace win
