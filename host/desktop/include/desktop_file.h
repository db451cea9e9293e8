// The desktop file: every persistent object of the session and which windows were open, written
// through QVArchive when the host ends and read back when it starts.
//
// Stream: a word (the format, 1); a word N and N objects; a word M and M objects, the window objects
// whose windows were open (back-references to objects already written).
#pragma once

#include <string>
#include <vector>

#include "wintypes.h"

namespace hostdesktop {

inline constexpr char kDesktopFileName[] = "TOLVEX.DSK";
inline constexpr char kSetAsideFileName[] = "TOLVEX.BAD";

// The desktop file in the Windows directory (a Linux path).
std::string DesktopFilePath();

enum class DesktopFileState { Missing, Whole, Damaged };
// Whether the file is there and its stream whole: the header, every item complete, each object
// record ended, nothing after the last item. Bounded: a file above the archive's limit is damaged.
DesktopFileState CheckDesktopFile(const std::string& path);

// Renames a damaged file to TOLVEX.BAD beside it (replacing an older one); false when it cannot.
bool SetDesktopFileAside(const std::string& path);

struct SaveResult {
  bool saved = false;                 // the file was replaced by a whole stream
  std::vector<std::string> leftOut;   // the classes of the objects that could not store themselves
};
// Writes every registered object that answers OM_IS_PERSISTENT non-zero, in id order, then the
// window objects whose MDI child is open. The file is replaced only by a stream written whole: when
// an object's record cannot be written, the objects that cannot store themselves are left out (their
// classes named in leftOut) and the others written again.
SaveResult SaveDesktop(const std::string& path, HWND mdiClient);

struct RestoreResult {
  bool read = false;  // the stream was read to its end
  int objects = 0;    // top-level objects re-created
  int windows = 0;    // windows opened again
};
// Re-creates the objects through their classes' OM_LOAD, opens the windows that were open, then
// tells every class 41 (what the plug-ins do after a restore: resync, restart).
RestoreResult RestoreDesktop(const std::string& path);

}  // namespace hostdesktop
