// A Windows directory of its own whose WIN.INI holds one of three [intl] settings, and a fixed zone.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "valfmt.h"
#include "win_paths.h"
#include "win_profile.h"

namespace valfmt_test {

// Windows 3.1's United States settings.
inline const char* const kUs =
    "sShortDate=M/d/yy\r\nsLongDate=dddd, MMMM dd, yyyy\r\niDate=0\r\nsDate=/\r\niTime=0\r\nsTime=:\r\n"
    "iTLZero=0\r\ns1159=AM\r\ns2359=PM\r\nsCurrency=$\r\niCurrency=0\r\niCurrDigits=2\r\n"
    "sThousand=,\r\nsDecimal=.\r\niLzero=0\r\n";
// German: day first, two-digit years, 24-hour clock without designators, the symbol behind.
inline const char* const kGerman =
    "sShortDate=dd.MM.yy\r\nsLongDate=dddd, d. MMMM yyyy\r\niDate=1\r\nsDate=.\r\niTime=1\r\nsTime=:\r\n"
    "iTLZero=0\r\ns1159=\r\ns2359=\r\nsCurrency=DM\r\niCurrency=3\r\niCurrDigits=2\r\n"
    "sThousand=.\r\nsDecimal=,\r\niLzero=1\r\n";
// Year first with four digits, 24-hour clock with leading zeros, blank as thousands separator.
inline const char* const kIso =
    "sShortDate=yyyy-MM-dd\r\niDate=2\r\nsDate=-\r\niTime=1\r\nsTime=.\r\niTLZero=1\r\n"
    "s1159=\r\ns2359=\r\nsCurrency=kr\r\niCurrency=2\r\niCurrDigits=2\r\nsThousand=\" \"\r\n"
    "sDecimal=,\r\niLzero=1\r\n";

// A Windows directory of its own for as long as the object lives.
class IntlFolder {
 public:
  IntlFolder() {
    char tmpl[] = "/tmp/valfmt-XXXXXX";
    dir_ = mkdtemp(tmpl);
    win::SetWindowsDirectoryFolder(dir_);
    SetZone("UTC0");
  }
  ~IntlFolder() {
    valfmt::SetNowForTesting(std::nullopt);
    std::filesystem::remove_all(dir_);
  }
  IntlFolder(const IntlFolder&) = delete;
  IntlFolder& operator=(const IntlFolder&) = delete;

  // Replaces WIN.INI with an [intl] section of these lines.
  void UseIntl(const std::string& lines) const {
    const std::string path = dir_ + "/WIN.INI";
    const std::string tmp = path + ".new";
    std::ofstream(tmp, std::ios::binary) << "[windows]\r\nBeep=yes\r\n\r\n[intl]\r\n" << lines;
    std::filesystem::rename(tmp, path);
  }
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  const std::string& Path() const { return dir_; }

 private:
  std::string dir_;
};

class IntlTest : public ::testing::Test {
 protected:
  void UseIntl(const std::string& lines) { folder_.UseIntl(lines); }
  static void SetZone(const char* tz) { IntlFolder::SetZone(tz); }

  IntlFolder folder_;
  const std::string& dir_ = folder_.Path();
};

}  // namespace valfmt_test
