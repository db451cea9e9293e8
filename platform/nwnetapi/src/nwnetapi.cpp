// NWNETAPI.DLL: GetFullPath answers the server's name of a drive's current directory. Here every
// drive is local, so the answer is the directory as it stands ("C:\DATA"; a root without its "\",
// so that the caller's "\" and file name make a whole path).
#include <cstring>

#include "win_paths.h"

extern "C" __attribute__((visibility("default"))) int GetFullPath(int drive, char* buffer) {
  if (!buffer) return 1;
  char directory[255];  // the caller's buffer holds 255 bytes
  if (!_getdcwd(drive + 1, directory, sizeof directory)) return 1;
  size_t n = std::strlen(directory);
  if (n > 0 && directory[n - 1] == '\\') directory[--n] = 0;
  std::memcpy(buffer, directory, n + 1);
  return 0;
}
