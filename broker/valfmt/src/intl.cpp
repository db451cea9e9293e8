/*
 * Reads the [intl] section of WIN.INI into one settings object and answers single questions about
 * it. ReadIntl takes the keys through small readers that swap an unusable value for its default,
 * so later code can rely on ranges and separators. CurrentIntl keeps the result in statics shared
 * by the whole process and reads again when the file's stat data differ. The QV_ calls at the end
 * go through it, so a changed file shows at the next call.
 */
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "valfmt_intl.h"
#include "win_paths.h"
#include "win_profile.h"

namespace valfmt {
namespace {

// most counts characters without the NUL; a longer value is cut, not refused.
std::string ReadText(const char* key, const char* deflt, size_t most) {
  char buf[64];
  GetProfileString("intl", key, deflt, buf, static_cast<int>(std::min(sizeof buf, most + 1)));
  return buf;
}

int ReadInt(const char* key, int deflt, int lowest, int highest) {
  const int v = static_cast<int>(GetProfileInt("intl", key, deflt));
  return v < lowest || v > highest ? deflt : v;
}

// The unsigned view lets bytes above 0x7F pass; as negative chars they would fall below the blank.
bool UsableSeparator(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u > ' ' && u != 0x7F && !(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') &&
         !(c >= 'A' && c <= 'Z');
}

char ReadSeparator(const char* key, char deflt) {
  const std::string s = ReadText(key, std::string(1, deflt).c_str(), 1);
  return !s.empty() && UsableSeparator(s[0]) ? s[0] : deflt;
}

// A designator may not hold a blank: the time text ends at its first one.
std::string ReadDesignator(const char* key, const char* deflt) {
  // An empty value passes the loop and stays empty, as 24-hour settings have it.
  std::string s = ReadText(key, deflt, kMaxDesignator);
  for (char c : s)
    if (static_cast<unsigned char>(c) <= ' ') return deflt;
  return s;
}

// Takes order, separator and leading zeros from a short-date picture such as "dd.MM.yyyy"; false
// when it is not three fields joined by one separator character.
bool ApplyShortDate(const std::string& picture, IntlSettings& s) {
  struct Run {
    char c;
    size_t n;
  };
  // "dd.MM.yyyy" becomes the runs d2 .1 M2 .1 y4: fields at 0, 2 and 4, separators at 1 and 3.
  std::vector<Run> runs;
  for (char c : picture) {
    if (!runs.empty() && runs.back().c == c)
      ++runs.back().n;
    else
      runs.push_back({c, 1});
  }
  if (runs.size() != 5 || runs[1].n != 1 || runs[3].n != 1 || runs[1].c != runs[3].c ||
      !UsableSeparator(runs[1].c))
    return false;
  std::string order;
  // Flags are set as the fields are met, so a false answer can leave s half changed.
  for (size_t i = 0; i < 5; i += 2) {
    const Run& r = runs[i];
    if (r.c == 'd' && r.n <= 2)
      s.dayLeadingZero = r.n == 2;
    else if (r.c == 'M' && r.n <= 2)
      s.monthLeadingZero = r.n == 2;
    else if (r.c == 'y' && (r.n == 2 || r.n == 4))
      s.longYear = r.n == 4;
    else
      return false;
    order.push_back(r.c);
  }
  // Matching the whole order also catches a repeated field: "d/d/yy" gives "ddy" and is refused.
  if (order == "Mdy")
    s.dateOrder = 0;
  else if (order == "dMy")
    s.dateOrder = 1;
  else if (order == "yMd")
    s.dateOrder = 2;
  else
    return false;  // an order that neither iDate nor the edit controls know
  s.dateSeparator = runs[1].c;
  return true;
}

}  // namespace

IntlSettings ReadIntl() {
  IntlSettings s;
  s.dateOrder = ReadInt("iDate", 0, 0, 2);
  s.dateSeparator = ReadSeparator("sDate", '/');
  // A recognised picture overrides iDate and sDate; working on a copy keeps a rejected one from
  // leaving traces.
  IntlSettings picture = s;
  if (ApplyShortDate(ReadText("sShortDate", "", 31), picture)) s = picture;
  s.clock24 = ReadInt("iTime", 0, 0, 1) == 1;
  s.timeSeparator = ReadSeparator("sTime", ':');
  s.hourLeadingZero = ReadInt("iTLZero", 0, 0, 1) == 1;
  s.morning = ReadDesignator("s1159", "AM");
  s.afternoon = ReadDesignator("s2359", "PM");
  s.currency = ReadText("sCurrency", "$", kMaxCurrencySymbol);
  s.currencyPlacement = ReadInt("iCurrency", 0, 0, 3);
  s.currencyDigits = ReadInt("iCurrDigits", 2, 0, 2);
  const std::string thousand = ReadText("sThousand", ",", 1);
  // Empty means no grouping, and a blank is allowed here, unlike in the other separators; anything
  // else unusable becomes a comma.
  s.thousandSeparator = thousand.empty() ? 0 : UsableSeparator(thousand[0]) || thousand[0] == ' ' ? thousand[0] : ',';
  s.decimalSeparator = ReadSeparator("sDecimal", '.');
  // Has to follow both reads, since either one may have fallen back to its default.
  if (s.thousandSeparator == s.decimalSeparator) s.thousandSeparator = 0;
  s.numberLeadingZero = ReadInt("iLzero", 0, 0, 1) == 1;
  return s;
}

const IntlSettings& CurrentIntl() {
  // Every write of a profile replaces the file by renaming, so a new inode or time tells a change.
  struct Seen {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    // -1 marks a missing file, so the defaults are kept too until a file appears.
    off_t size = -1;
    timespec mtime{};
    bool valid = false;
  };
  static Seen seen;
  static IntlSettings settings;
  const std::string path = win::WindowsDirectoryFolder() + "/WIN.INI";
  // Taken before the read: if the file is replaced in between, the older stamp is kept and the
  // next call reads again.
  struct stat st{};
  const bool exists = stat(path.c_str(), &st) == 0;
  const bool same = seen.valid && seen.path == path &&
                    (exists ? seen.size >= 0 && st.st_dev == seen.dev && st.st_ino == seen.ino &&
                                  st.st_size == seen.size && st.st_mtim.tv_sec == seen.mtime.tv_sec &&
                                  st.st_mtim.tv_nsec == seen.mtime.tv_nsec
                            : seen.size < 0);
  if (!same) {
    settings = ReadIntl();
    seen.path = path;
    seen.valid = true;
    seen.dev = exists ? st.st_dev : 0;
    seen.ino = exists ? st.st_ino : 0;
    seen.size = exists ? st.st_size : -1;
    seen.mtime = exists ? st.st_mtim : timespec{};
  }
  // The reference stays valid, but a later call may change what it shows.
  return settings;
}

}  // namespace valfmt

using valfmt::CurrentIntl;

// The unsigned char keeps separators above 0x7F from coming out negative.
int QV_GETSDATE() { return static_cast<unsigned char>(CurrentIntl().dateSeparator); }
int QV_GETSTIME() { return static_cast<unsigned char>(CurrentIntl().timeSeparator); }
int QV_GETIDATE() { return CurrentIntl().dateOrder; }
BOOL QV_LONGYEAR() { return CurrentIntl().longYear; }
BOOL QV_LZDAY() { return CurrentIntl().dayLeadingZero; }
BOOL QV_LZMON() { return CurrentIntl().monthLeadingZero; }
BOOL QV_LZHOUR() { return CurrentIntl().hourLeadingZero; }
int QV_GETITIME() { return CurrentIntl().clock24 ? 1 : 0; }

namespace {
// The buffer needs kMaxDesignator + 1 bytes; 0 answers both a null buffer and an empty designator.
int CopyDesignator(const std::string& d, LPSTR buffer) {
  if (!buffer) return 0;
  std::memcpy(buffer, d.c_str(), d.size() + 1);
  return static_cast<int>(d.size());
}
}  // namespace

int QV_GETAM(LPSTR buffer) { return CopyDesignator(CurrentIntl().morning, buffer); }
int QV_GETPM(LPSTR buffer) { return CopyDesignator(CurrentIntl().afternoon, buffer); }
