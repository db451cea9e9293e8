#include "class_archive.h"

#include <vector>

#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "om_messages.h"
#include "qvleaf.h"

namespace arc = om::archive;

BOOL WriteClassInstances(const char* className, DWORD archiveId) {
  // Listed before the archive is opened: a class that gives no list must not leave an empty
  // archive in place of the last good one.
  IdArray ids;
  if (!ListInstances(className, ids)) return FALSE;
  if (GSend(0, archiveId, arc::OM_ARC_OPEN_WRITE) != 0) return FALSE;
  bool ok = GSend(0, archiveId, arc::OM_ARC_WRITE_WORD, static_cast<WORD>(ids.size())) == 0;
  for (size_t i = 0; ok && i < ids.size(); ++i) ok = GSend(0, archiveId, arc::OM_ARC_WRITE_OBJECT, ids[i]) == 1;
  // Closed on every path, so the archive is never left open for writing.
  GSend(0, archiveId, arc::OM_ARC_CLOSE);
  return ok;
}

BOOL ReadArchiveObjects(DWORD archiveId) {
  if (GSend(0, archiveId, arc::OM_ARC_OPEN_READ) != 0) return FALSE;
  WORD count = 0;
  if (GSend(0, archiveId, arc::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&count)) != 0) {
    GSend(0, archiveId, arc::OM_ARC_CLOSE);
    return FALSE;
  }
  IdArray read;
  bool ok = true;
  while (ok && GSend(0, archiveId, arc::OM_ARC_AT_END) == 0) {
    --count;
    auto id = static_cast<DWORD>(GSend(0, archiveId, arc::OM_ARC_READ_OBJECT));
    ok = IsValidObjectId(id);
    if (ok) read.push_back(id);
  }
  GSend(0, archiveId, arc::OM_ARC_CLOSE);
  if (count != 0) ok = false;
  if (!ok)
    for (auto it = read.rbegin(); it != read.rend(); ++it) GSend(0, *it, om::object::OM_DESTROY);
  return ok;
}

namespace {

// Runs `body` on a new "QVArchive" object made from the parameter, then destroys it.
template <typename Body>
BOOL WithArchive(LPARAM parameter, Body body) {
  if (!parameter) return FALSE;
  DWORD archiveClass = FindClass("QVArchive");
  if (!archiveClass) return FALSE;
  auto archive = static_cast<DWORD>(GSend(0, archiveClass, om::classobj::OM_CREATE, parameter));
  if (IsNullObjectId(archive)) return FALSE;
  BOOL result = body(archive);
  return result & static_cast<BOOL>(GSend(0, archive, om::object::OM_DESTROY));
}

}  // namespace

BOOL SaveClassInstances(const char* className, LPARAM archiveParameter) {
  if (IsNullObjectId(className)) return FALSE;
  return WithArchive(archiveParameter, [&](DWORD archive) { return WriteClassInstances(className, archive); });
}

BOOL LoadArchive(LPARAM archiveParameter) {
  return WithArchive(archiveParameter, [](DWORD archive) { return ReadArchiveObjects(archive); });
}
