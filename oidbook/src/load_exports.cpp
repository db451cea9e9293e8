// Loading and unloading: every MIB user of the process shares one counted load of the file.
#include "book.h"
#include "oidbook.h"

WORD LOADMIB(LPCSTR path) { return oidbook::the_book().load(path); }

WORD UNLOADMIB(void) {
  oidbook::the_book().unload();
  return 1;
}
