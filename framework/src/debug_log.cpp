#include <cstring>

#include "ini_access.h"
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

// Appends the bytes, over a closing Ctrl-Z when the file ends with one. A new, empty file is
// written from its start.
bool Append(const char* bytes, UINT length) {
  UINT mode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HFILE f = _lopen(debugFile, OF_READWRITE | OF_SHARE_DENY_WRITE);
  if (f == HFILE_ERROR) f = _lcreat(debugFile, 0);
  SetErrorMode(mode);
  if (f == HFILE_ERROR) return false;
  bool ok = true;
  LONG end = _llseek(f, 0, 2);
  if (end == HFILE_ERROR) {
    ok = false;
  } else if (end > 0) {
    char last = 0;
    ok = _llseek(f, end - 1, 0) == end - 1 && _lread(f, &last, 1) == 1 &&
         _llseek(f, last == 0x1A ? end - 1 : end, 0) != HFILE_ERROR;
  }
  ok = ok && _lwrite(f, bytes, length) == length;
  return _lclose(f) == 0 && ok;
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
