/*
 * Turns messages into calls on one ReportPages object. A fill remembers the sender and has it
 * write its lines, measuring lays those lines out under the sender's name, and drawing prints one
 * page. The steps depend on each other in that order, because measuring asks the remembered sender
 * for its name and drawing uses the layout. The class object further down makes and loads the
 * report instances, and the exported functions register it with the host.
 */
#include "control_room_report.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "object_directory.h"
#include "windows.h"

namespace thresh {

namespace {
const DescriptionRow kNoRows[] = {{DESC_END_TABLE, 0, 0}};
constexpr WORD kFill = 83, kMeasure = 84, kDrawPage = 85, kGetOptions = 86, kSetOptionsFrom = 35;
constexpr WORD kControlRoomLines = 175;
}  // namespace

ControlRoomReport::ControlRoomReport(DWORD classId) : QVLeaf(classId, 0) {}

// The source gets the address of the line array and writes straight into it during the Send. An
// invalid source returns 0 and leaves the earlier one in place.
LRESULT ControlRoomReport::Fill(DWORD source) {
  if (!IsValidObjectId(source)) return 0;
  sourceId_ = source;
  return Send(source, kControlRoomLines, reinterpret_cast<LPARAM>(&pages_.Lines()), static_cast<LPARAM>(options_));
}

LRESULT ControlRoomReport::Measure(const BYTE* request, BYTE* answer) {
  std::string title;
  // The name comes back as global memory that this call must release: it is copied, then freed.
  // Without a name the title stays empty and the layout still runs.
  if (auto* name = reinterpret_cast<char*>(Send(sourceId_, om::object::OM_GET_NAME)); !IsNullObjectId(name)) {
    title = name;
    GLOBALFREEPOINTER(name);
  }
  return pages_.Layout(request, answer, title);
}

LRESULT ControlRoomReport::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::object::OM_IS_PERSISTENT:
    case 37:
    case 38:
    case 39:
      return 1;
    case kSetOptionsFrom: {
      const auto object = static_cast<DWORD>(p2);
      if (!IsValidObjectId(object)) return -1;
      // Keeps only the low byte of the other object's answer: 0x0101 would become 1.
      options_ = LOBYTE(GSend(0, object, kGetOptions));
      return -2;
    }
    case 36:
      return -2;
    case kFill:
      return Fill(senderId);
    case kMeasure:
      return Measure(reinterpret_cast<const BYTE*>(p1), reinterpret_cast<BYTE*>(p2));
    case kDrawPage:
      return pages_.DrawPage(static_cast<HDC>(static_cast<WORD>(p1)), reinterpret_cast<const BYTE*>(p2));
    case kGetOptions:
      return static_cast<LRESULT>(options_);
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT ControlRoomReport::Store(DWORD archiveId) {
  // The base part goes first because Load reads it first. The archive answers 0 for success, which
  // becomes 1 here.
  if (!QVLeaf::Store(archiveId)) return 0;
  return Send(archiveId, om::archive::OM_ARC_WRITE_REFERENCE, static_cast<LPARAM>(options_)) == 0 ? 1 : 0;
}

SHORT ControlRoomReport::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  // Read into a local, so a failed read leaves options_ unchanged.
  DWORD options = 0;
  if (Send(archiveId, om::archive::OM_ARC_READ_REFERENCE, reinterpret_cast<LPARAM>(&options)) != 0) return 0;
  options_ = options;
  return 1;
}

ControlRoomReportClass::ControlRoomReportClass() : QVClassObject(FindClass("QVLeaf"), kReportClassName) {
  SetInstanceRows(kNoRows);
}

LRESULT ControlRoomReportClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_CREATE: {
      auto* report = new (std::nothrow) ControlRoomReport(objectId_);
      const DWORD id = report ? CreateInstance(report) : 0;
      if (id && !IsNullObjectId(reinterpret_cast<const char*>(p1))) Send(id, om::object::OM_SET_NAME, p1);
      return id;
    }
    case om::classobj::OM_LOAD:
      if (!p1 || !p2) return 0;
      return LoadInstance(new (std::nothrow) ControlRoomReport(objectId_), p1, p2);
    case om::classobj::OM_CLASS_36:
      return 0;
    case om::classobj::OM_SAVE_INSTANCES:
      return 1;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

}  // namespace thresh

QV_EXPORT LRESULT REPORTGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }

QV_EXPORT DWORD REGISTERCLASSREPORT() {
  using thresh::ControlRoomReportClass;
  if (FindClass(thresh::kReportClassName)) return 0;
  auto* cls = new (std::nothrow) ControlRoomReportClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&REPORTGATE);
  if (!IsValidObjectId(id)) {
    // Without a valid id the class object still belongs to this function.
    delete cls;
    return 0;
  }
  return id;
}
