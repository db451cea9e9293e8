// Start and stop of the record manager with the options of the product INI file.
#include <cstring>

#include "btr_engine.h"
#include "btr_table.h"
#include "ini_access.h"

namespace btr {

const char kDefaultBtrieveOptions[] = "/m:40 /p:4096 /b:16 /u:9 /f:40 /l:20 /n:12 /t:TOLVEX2.TRN";

BOOL StartBtrieve(LPCSTR options) {
  char buffer[256] = "";
  if (options && *options) {
    std::strncpy(buffer, options, sizeof buffer - 1);
  } else {
    ReadIniString("btrieve", "options", "", buffer, sizeof buffer);
    if (!*buffer) {
      std::strcpy(buffer, kDefaultBtrieveOptions);
      WriteIniString("btrieve", "options", buffer);
    }
  }
  const SHORT status = CurrentEngine().init(buffer);
  if (status == btrieve::kOk || status == btrieve::kAlreadyStarted) return TRUE;
  ShowStartError(status);
  return FALSE;
}

void StopBtrieve() { CurrentEngine().stop(); }

}  // namespace btr
