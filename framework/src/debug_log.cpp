#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ini_access.h"
#include "win_paths.h"
#include "windows.h"

namespace {

enum : WORD { kOff = 0, kOn = 1, kUnread = 2 };
WORD debugState = kUnread;
char debugFile[512];

void ReadSettings() {
  UINT on = GetPrivateProfileInt("Preferences", "Debug", 0, "TOOL.INI");
  GetPrivateProfileString("Preferences", "File", "DEBUGOUT.LOG", debugFile, sizeof debugFile, "TOOL.INI");
  debugState = on ? kOn : kOff;
}

// The log's file: a name without a drive or root lies in the Windows directory (as the profiles do),
// not in whatever directory is current.
std::string LogPath() {
  std::string name = debugFile;
  if (name.empty()) return "";
  const bool rooted = (name.size() >= 2 && name[1] == ':') || name[0] == '\\' || name[0] == '/';
  if (!rooted) {
    char dir[260] = {};
    GetWindowsDirectory(dir, sizeof dir);
    name = std::string(dir) + "\\" + name;
  }
  return win::MapPath(name);
}

// Appends the bytes, over a closing Ctrl-Z when the file ends with one. A new, empty file is written
// from its start. The file is never opened through a symbolic link at its name (the link could point
// anywhere), and others wait to write while this one appends.
bool Append(const char* bytes, UINT length) {
  const std::string path = LogPath();
  if (path.empty()) return false;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX) == 0;
  off_t end = ok ? lseek(fd, 0, SEEK_END) : -1;
  ok = ok && end >= 0;
  if (ok && end > 0) {
    char last = 0;
    ok = pread(fd, &last, 1, end - 1) == 1;
    if (last == 0x1A) --end;
  }
  ok = ok && pwrite(fd, bytes, length, end) == static_cast<ssize_t>(length);
  return ::close(fd) == 0 && ok;
}

}  // namespace

namespace qv {
void ResetDebugLog() { debugState = kUnread; }
}  // namespace qv

WORD IsDebugOn() {
  if (debugState == kUnread) ReadSettings();
  return debugState;
}

void DebugOut(LPCSTR text, BOOL lineEnd) {
  if (IsDebugOn() != kOn || !text) return;
  // Any failure stops tracing for the rest of the run.
  if (!Append(text, static_cast<UINT>(std::strlen(text))) || (lineEnd && !Append("\r\n", 2))) debugState = kOff;
}
