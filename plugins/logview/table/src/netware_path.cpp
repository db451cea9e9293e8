// Paths on a NetWare server engine: the server's name of the directory, from the NetWare library's
// GetFullPath. A local engine takes paths as they are.
#include <cctype>
#include <string>

#include "btr_table.h"
#include "language_texts.h"
#include "message_boxes.h"
#include "win_module.h"
#include "win_paths.h"

namespace btr {
namespace {

using GetFullPathProc = int (*)(int drive, char* buffer);

// Stays 0 after a failed load; libraryTried then prevents further attempts and boxes.
HINSTANCE library = 0;
bool libraryTried = false;

std::string Text(int number) {
  if (number < 0 || number > 0xFFFF) return {};
  LPCSTR text = GetLanguageText(static_cast<WORD>(number));
  return text ? text : "";
}

std::string NetWareCaption() { return Text(ErrorBase(3) + 3); }

// The library, loaded once; 0 when it cannot be (the operator is told).
HINSTANCE NetWareLibrary() {
  if (libraryTried) return library;
  libraryTried = true;
  const std::string name = Text(ErrorBase(3) + 8);
  HINSTANCE h = name.empty() ? 0 : LoadLibrary(name.c_str());
  // By the Windows convention for LoadLibrary, values up to 32 are error codes, so the box shows
  // the value itself.
  if (h > 32) {
    library = h;
  } else {
    const int error = h;
    AlertBoxF(0, NetWareCaption().c_str(), Text(ErrorBase(6) + 2).c_str(), name.c_str(), error);
  }
  return library;
}

GetFullPathProc FullPathEntry() {
  HINSTANCE h = NetWareLibrary();
  if (!h) return nullptr;
  auto proc = reinterpret_cast<GetFullPathProc>(reinterpret_cast<void*>(GetProcAddress(h, "GetFullPath")));
  if (!proc) AlertBoxF(0, NetWareCaption().c_str(), Text(ErrorBase(6) + 3).c_str(), "GetFullPath", "NWNETAPI.DLL");
  return proc;
}

// Counts from 1 for A, so "C:\X" gives 3; a path without a letter means the current drive.
// GetFullPath counts from 0, hence the - 1 at its calls.
int DriveOf(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    return std::toupper(static_cast<unsigned char>(path[0])) - 'A' + 1;
  return _getdrive();
}

}  // namespace

// Clearing libraryTried lets the next use load the library again.
void FreeNetWareLibrary() {
  if (library) FreeLibrary(library);
  library = 0;
  libraryTried = false;
}

// Only engine 'N' up to version 5 gets the server's name; 'W' and later 'N' versions keep the
// path, and other engines fail. For "F:\DATA\LOG.DAT" it changes to F:\DATA, asks for drive 6 - 1
// = 5 and appends "\LOG.DAT" to the answer.
BOOL BtrTable::ResolveNetWarePath(std::string* path) {
  int major = 0, minor = 0;
  char engine = 0;
  const BOOL report = SetReportErrors(FALSE);
  const BOOL known = GetVersion(&major, &minor, &engine);
  SetReportErrors(report);
  if (!known) return FALSE;
  if (engine == 'W') return TRUE;
  if (engine != 'N') return FALSE;
  if (major > 5) return TRUE;

  const size_t cut = path->find_last_of("\\/");
  std::string directory = cut == std::string::npos ? std::string() : path->substr(0, cut);
  const std::string file = cut == std::string::npos ? *path : path->substr(cut + 1);
  // "F:" alone would mean the current directory of that drive, not its root.
  if (directory.size() == 2 && directory[1] == ':') directory += '\\';
  const int drive = DriveOf(*path);
  char remembered[260] = "";
  // The directory change below affects the whole process, so the old one is kept and set again
  // before the return. If the change itself fails, there is nothing to undo.
  _getdcwd(drive, remembered, sizeof remembered);
  if (!directory.empty() && _chdir(directory.c_str()) != 0) {
    AlertBoxF(0, NetWareCaption().c_str(), Text(ErrorBase(6) + 1).c_str(), directory.c_str());
    return FALSE;
  }
  BOOL result = TRUE;
  // Without the library the path stays as given and still counts as resolved; a library that lacks
  // the entry makes the call fail.
  if (NetWareLibrary()) {
    GetFullPathProc getFullPath = FullPathEntry();
    if (!getFullPath) {
      result = FALSE;
    } else {
      char buffer[256] = "";
      if (getFullPath(drive - 1, buffer) != 0) {
        AlertBoxF(0, NetWareCaption().c_str(), Text(ErrorBase(6) + 1).c_str(), directory.c_str());
      } else {
        // Ends the text even if the library filled the whole buffer.
        buffer[255] = 0;
        *path = std::string(buffer) + "\\" + file;
      }
    }
  }
  if (*remembered) _chdir(remembered);
  return result;
}

// Only the drive of the path is used. The answer replaces the whole string, file name included; on
// failure the string is left alone.
BOOL BtrTable::GetNetWareFullPath(std::string* path) {
  GetFullPathProc getFullPath = FullPathEntry();
  if (!getFullPath) return FALSE;
  char buffer[256] = "";
  if (getFullPath(DriveOf(*path) - 1, buffer) != 0) return FALSE;
  buffer[255] = 0;
  *path = buffer;
  return TRUE;
}

}  // namespace btr
