// Loading and unloading: every MIB user of the process shares one counted load of the file.
#include "book.h"
#include "oidbook.h"

WORD LOADMIB(LPCSTR path) { return oidbook::TheBook().Load(path); }

WORD UNLOADMIB(void) {
  oidbook::TheBook().Unload();
  return 1;
}
