// Time ticks as days, hours, minutes and seconds, laid out by language text 30000.
#include "language_texts.h"
#include "mib_access.h"
#include "windows.h"

namespace {
constexpr WORD kTimeTicksText = 30000;
}

UINT MibAccess::FormatTimeTicks(DWORD ticks, LPSTR buffer, UINT length) {
  if (!buffer || length < 40) return 0;
  const DWORD days = ticks / 8640000;
  ticks %= 8640000;
  const DWORD hours = ticks / 360000;
  ticks %= 360000;
  const DWORD minutes = ticks / 6000;
  const DWORD seconds = ticks % 6000 / 100;
  // The text is the language library's: it is used as a format only when its directives take
  // exactly the four numbers it is given.
  const LPCSTR layout = GetLanguageText(kTimeTicksText);
  if (!layout || !win::FormatMatchesArgs<DWORD, DWORD, DWORD, DWORD>(layout)) return 0;
  const win::FormatArg args[] = {days, hours, minutes, seconds};
  return static_cast<UINT>(win::FormatInto(buffer, length, layout, win::FormatArgs{args, 4}));
}
