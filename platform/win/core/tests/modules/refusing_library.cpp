// A library whose entry refuses the load (as a plug-in without its language library does).
#include "win_user.h"

extern "C" int LibMain(HINSTANCE, WORD, WORD, LPSTR) { return 0; }

extern "C" int WEP(int) {
  MessageBeep(0x3000);
  return 1;
}
