/*
 * Saves the session's persistent objects and open windows as one archive stream and brings them
 * back. Saving collects ids and writes them in one pass through a QVArchive object; if that fails,
 * each object is tried alone in memory and a second pass leaves out those that failed. Restoring
 * reads the items in the order they were written, so both sides must change together. The check
 * walks the raw bytes and creates no objects; restoring does not run it by itself.
 */
#include "desktop_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "hostobjects.h"
#include "hubx_host.h"
#include "object_directory.h"
#include "qvarchive.h"
#include "qvleaf.h"
#include "win_paths.h"
#include "window_messages.h"
#include "windows.h"

namespace hostdesktop {

namespace {
using namespace om::archive;

// Written first and compared on reading: a file with another number restores nothing, so a changed
// layout needs a new number.
constexpr WORD kFormat = 1;
constexpr size_t kFileLimit = 64u << 20;  // what QVArchive reads at most

// Item tags of the archive stream (docs/host-protocol.md).
enum : uint8_t {
  kBytes = 0x01,
  kString = 0x02,
  kReference = 0x03,
  kWord = 0x04,
  kByte = 0x05,
  kRecord = 0x10,
  kBackReference = 0x11,
  kEnd = 0x12
};

// Checks structure only, not what the values mean. After the 8-byte header, a word item (tag 0x04
// and two bytes) moves the position from 8 to 11.
bool StreamIsWhole(const std::vector<uint8_t>& data) {
  static const char header[] = "QVARCHV1";
  if (data.size() < 8 || !std::equal(header, header + 8, data.begin())) return false;
  size_t at = 8;
  long depth = 0;
  auto take = [&](size_t n) {
    // Compares with what is left instead of adding first, so a huge length cannot overflow; the
    // position never passes the end, so the subtraction cannot wrap.
    if (data.size() - at < n) return false;
    at += n;
    return true;
  };
  // Lengths are little-endian: the bytes 2C 01 00 00 give 300.
  auto length = [&](uint32_t* n) {
    if (data.size() - at < 4) return false;
    *n = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
    at += 4;
    return true;
  };
  while (at < data.size()) {
    const uint8_t tag = data[at++];
    uint32_t n = 0;
    switch (tag) {
      case kBytes:
      case kString:
        if (!length(&n) || !take(n)) return false;
        break;
      case kReference:
      case kBackReference:
        if (!take(4)) return false;
        break;
      case kWord:
        if (!take(2)) return false;
        break;
      case kByte:
        if (!take(1)) return false;
        break;
      case kRecord:
        if (!take(4)) return false;
        ++depth;
        break;
      case kEnd:
        // An end without an open record fails at once, even if a later record would even out the
        // count.
        if (--depth < 0) return false;
        break;
      default:
        // The size of an unknown item cannot be known, so the walk cannot step over it.
        return false;
    }
  }
  // A file cut between two items of a record has no broken item; only the open depth shows it.
  return depth == 0;
}

// Gives 0 when the class is missing or the object could not be made. The caller chooses reading or
// writing by a later message and must destroy the object.
DWORD OpenArchive(const std::string& path) {
  const DWORD cls = FindClass("QVArchive");
  if (!cls) return 0;
  const auto id = static_cast<DWORD>(
      GSend(0, cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(path.c_str()), QVARCHIVE_ON_FILE));
  return IsValidObjectId(id) ? id : 0;
}

// The window objects whose MDI child is open, in the MDI client's order.
std::vector<DWORD> OpenWindowObjects(HWND mdiClient) {
  std::vector<DWORD> ids;
  // Children that belong to no window object map to 0 and are skipped; without a client the list
  // is empty.
  for (HWND child = mdiClient ? GetWindow(mdiClient, GW_CHILD) : 0; child; child = GetWindow(child, GW_HWNDNEXT))
    if (DWORD id = hostobjects::HwndMapObject(child)) ids.push_back(id);
  return ids;
}
}  // namespace

std::string DesktopFilePath() { return win::WindowsDirectoryFolder() + "/" + kDesktopFileName; }

DesktopFileState CheckDesktopFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return DesktopFileState::Missing;
  const std::streamoff size = in.tellg();
  // The size, known from opening at the end, is tested before the buffer is allocated. Exactly 64
  // MB still passes.
  if (size < 0 || static_cast<size_t>(size) > kFileLimit) return DesktopFileState::Damaged;
  in.seekg(0);
  std::vector<uint8_t> data(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) return DesktopFileState::Damaged;
  return StreamIsWhole(data) ? DesktopFileState::Whole : DesktopFileState::Damaged;
}

bool SetDesktopFileAside(const std::string& path) {
  // "/w/TOLVEX.DSK" becomes "/w/TOLVEX.BAD". Without a slash, npos + 1 wraps to 0 and the bare
  // name is used.
  const std::string aside = path.substr(0, path.find_last_of('/') + 1) + kSetAsideFileName;
  return std::rename(path.c_str(), aside.c_str()) == 0;
}

namespace {
// One pass of the whole stream; only a close that found everything written replaces the file.
bool WriteDesktop(const std::string& path, const std::vector<DWORD>& persistent, const std::vector<DWORD>& open) {
  const DWORD archive = OpenArchive(path);
  if (!archive) return false;
  bool ok = GSend(0, archive, OM_ARC_OPEN_WRITE) == 0 && GSend(0, archive, OM_ARC_WRITE_WORD, kFormat) == 0 &&
            GSend(0, archive, OM_ARC_WRITE_WORD, static_cast<WORD>(persistent.size())) == 0;
  // Writing an object answers 1 for success, while the other archive messages here answer 0. After
  // the first failure nothing more is written.
  for (DWORD id : persistent) ok = ok && GSend(0, archive, OM_ARC_WRITE_OBJECT, id) == 1;
  ok = ok && GSend(0, archive, OM_ARC_WRITE_WORD, static_cast<WORD>(open.size())) == 0;
  for (DWORD id : open) ok = ok && GSend(0, archive, OM_ARC_WRITE_OBJECT, id) == 1;
  // Sent only when all writes succeeded; a failed pass destroys the archive unclosed.
  ok = ok && GSend(0, archive, OM_ARC_CLOSE) == 0;
  GSend(0, archive, om::object::OM_DESTROY);
  return ok;
}

// Whether the object (with everything it writes in turn) stores itself: tried on an archive in
// memory that is destroyed unclosed, so nothing of the try is kept.
bool Stores(DWORD id) {
  const DWORD cls = FindClass("QVArchive");
  void* memory = nullptr;
  const auto archive = static_cast<DWORD>(
      cls ? GSend(0, cls, om::classobj::OM_CREATE, reinterpret_cast<LPARAM>(&memory), QVARCHIVE_ON_MEMORY) : 0);
  if (!IsValidObjectId(archive)) return false;
  const bool ok = GSend(0, archive, OM_ARC_OPEN_WRITE) == 0 && GSend(0, archive, OM_ARC_WRITE_OBJECT, id) == 1;
  GSend(0, archive, om::object::OM_DESTROY);
  return ok;
}

std::string ClassNameOf(DWORD id) {
  char* name = GetObjectClassName(id);
  if (IsNullObjectId(name)) return "?";
  std::string text = name;
  // The name is freed only after its text has been copied.
  GLOBALFREEPOINTER(name);
  return text;
}
}  // namespace

SaveResult SaveDesktop(const std::string& path, HWND mdiClient) {
  SaveResult result;
  std::vector<DWORD> persistent;
  // Stopping below the first class id keeps the classes themselves out of the file.
  for (DWORD id = 2; id < HUBX_FIRST_CLASS_ID; ++id)
    if (hubx::IdInUse(id) && GSend(0, id, om::object::OM_IS_PERSISTENT) > 0) persistent.push_back(id);
  // Captures the list by reference, so a second call after the list has shrunk also drops the
  // windows of left-out objects. A window object outside the list would otherwise be written in
  // full where a back-reference belongs.
  auto openOf = [&] {
    std::vector<DWORD> open;
    for (DWORD id : OpenWindowObjects(mdiClient))
      if (std::find(persistent.begin(), persistent.end(), id) != persistent.end()) open.push_back(id);
    return open;
  };
  result.saved = WriteDesktop(path, persistent, openOf());
  if (result.saved) return result;
  // One object that cannot store itself does not cost the others their place: the objects whose
  // record cannot be written (alone, with all they write) are left out and the rest written again.
  std::vector<DWORD> storable;
  for (DWORD id : persistent) {
    if (Stores(id)) storable.push_back(id);
    else result.leftOut.push_back(ClassNameOf(id));
  }
  // When each object stores alone, the failure lies elsewhere, and a second pass would only repeat
  // the first.
  if (result.leftOut.empty()) return result;
  persistent = std::move(storable);
  result.saved = WriteDesktop(path, persistent, openOf());
  return result;
}

RestoreResult RestoreDesktop(const std::string& path) {
  RestoreResult result;
  const DWORD archive = OpenArchive(path);
  if (!archive) return result;
  WORD format = 0, count = 0;
  if (GSend(0, archive, OM_ARC_OPEN_READ) == 0 &&
      GSend(0, archive, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&format)) == 0 && format == kFormat &&
      GSend(0, archive, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&count)) == 0) {
    // An object whose class is gone (a plug-in not loaded) is skipped; the others still come back.
    for (WORD i = 0; i < count; ++i)
      if (IsValidObjectId(static_cast<DWORD>(GSend(0, archive, OM_ARC_READ_OBJECT)))) ++result.objects;
    WORD windows = 0;
    if (GSend(0, archive, OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&windows)) == 0) {
      std::vector<DWORD> open;
      for (WORD i = 0; i < windows; ++i) {
        const auto id = static_cast<DWORD>(GSend(0, archive, OM_ARC_READ_OBJECT));
        if (IsValidObjectId(id)) open.push_back(id);
      }
      // Asked before the windows open, once both lists are read. It can be false although objects
      // and windows were restored.
      result.read = GSend(0, archive, OM_ARC_AT_END) != 0;
      for (DWORD id : open)
        if (GSend(0, id, om::window::OM_OPEN, 1) == 1) ++result.windows;
    }
  }
  GSend(0, archive, OM_ARC_CLOSE);
  GSend(0, archive, om::object::OM_DESTROY);
  // Comes last, so that the classes find the objects and windows back. It also runs after a failed
  // read, but not when no archive object could be made.
  for (DWORD cls = HUBX_FIRST_CLASS_ID; cls < 0xFFFF; ++cls)
    if (hubx::IdInUse(cls)) GSend(0, cls, om::classobj::OM_CLASS_41);
  return result;
}

}  // namespace hostdesktop
