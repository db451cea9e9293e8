// A library with an entry, an exit and ordinal exports. Its entry and exit beep, so a test can see
// when the session called them; Counter shows that its statics are its own.
#include "win_module_exports.h"
#include "win_user.h"

static int counter = 0;

extern "C" int LibMain(HINSTANCE, WORD, WORD, LPSTR) {
  MessageBeep(0x1001);
  return 1;
}

extern "C" int WEP(int exitType) {
  MessageBeep(0x2000 | static_cast<UINT>(exitType));
  return 1;
}

extern "C" int Counter() { return ++counter; }
extern "C" int Stress() { return -7; }

extern "C" const TolvexOrdinal tolvex_module_ordinals[] = {{8, "Stress"}, {3, "Counter"}, {0, nullptr}};
