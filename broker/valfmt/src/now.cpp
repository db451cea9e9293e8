/*
 * Answers the present moment as a 32-bit number or as text, from the system clock or from a fixed
 * value set for tests.
 */
#include <ctime>
#include <string>

#include "calendar.h"
#include "date_text.h"
#include "out_text.h"
#include "valfmt_dates.h"

namespace valfmt {

namespace {

std::optional<int64_t>& FixedNow() {
  static std::optional<int64_t> fixed;
  return fixed;
}

int64_t Now() { return FixedNow() ? *FixedNow() : static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

void SetNowForTesting(std::optional<int64_t> utcSeconds) { FixedNow() = utcSeconds; }

}  // namespace valfmt

using namespace valfmt;

BOOL QV_GETTIME(LPDWORD result, int mode) {
  int64_t n = Now();
  if (!mode) {
    // The wall clock read as if it were UTC.
    CivilDate d;
    DayTime t;
    // In a zone one hour east of UTC the result is 3600 higher; -1 makes the range check below
    // refuse.
    if (!WallClock(n, true, d, t)) n = -1;
    else n = *MomentOf(d, t, false);
  }
  const bool ok = n >= 0 && n <= 0xFFFFFFFFLL;
  if (result) *result = ok ? static_cast<DWORD>(n) : 0;
  return ok && result;
}

// The texts take the 64-bit moment directly, so the 32-bit limit of QV_GETTIME does not apply.
BOOL QV_GETDATES(LPSTR buffer, int flag) { return PutText(buffer, FormatMomentDate(Now(), flag)); }
BOOL QV_GETTIMES(LPSTR buffer, int flag) { return PutText(buffer, FormatMomentTime(Now(), flag)); }
BOOL QV_GETDATETIMES(LPSTR buffer, int flag) { return PutText(buffer, FormatMomentDateTime(Now(), flag)); }
