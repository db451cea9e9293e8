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

WORD ReadWord(const BYTE* p) {
  WORD v;
  std::memcpy(&v, p, 2);
  return v;
}
void WriteWord(BYTE* p, WORD v) { std::memcpy(p, &v, 2); }
}  // namespace

ControlRoomReport::ControlRoomReport(DWORD classId) : QVLeaf(classId, 0) {}

LRESULT ControlRoomReport::Fill(DWORD source) {
  if (!IsValidObjectId(source)) return 0;
  sourceId_ = source;
  return Send(source, kControlRoomLines, reinterpret_cast<LPARAM>(&lines_), static_cast<LPARAM>(options_));
}

LRESULT ControlRoomReport::Measure(const BYTE* request, BYTE* answer) {
  if (!request || !answer) return 0;
  const HDC dc = static_cast<HDC>(ReadWord(request));
  const WORD width = ReadWord(request + 2), height = ReadWord(request + 4);
  int widest = 0, tallest = 1;
  for (const std::string& line : lines_) {
    const DWORD extent = GetTabbedTextExtent(dc, line.c_str(), static_cast<int>(line.size()), 0, nullptr);
    widest = std::max<int>(widest, LOWORD(extent));
    tallest = std::max<int>(tallest, HIWORD(extent));
  }
  lineHeight_ = static_cast<WORD>(tallest);
  linesPerPage_ = static_cast<WORD>(std::max(1, height / tallest));
  pageWidth_ = std::max<WORD>(1, width);
  const size_t down = (lines_.size() + linesPerPage_ - 1) / linesPerPage_;
  const size_t across = (static_cast<size_t>(widest) + pageWidth_ - 1) / pageWidth_;
  WriteWord(answer, static_cast<WORD>(std::min<size_t>(down, 0xFFFF)));
  WriteWord(answer + 2, static_cast<WORD>(std::min<size_t>(across, 0xFFFF)));
  char* title = reinterpret_cast<char*>(answer + 4);
  std::memset(title, 0, kTitleLength + 1);
  if (auto* name = reinterpret_cast<char*>(Send(sourceId_, om::object::OM_GET_NAME)); !IsNullObjectId(name)) {
    std::strncpy(title, name, kTitleLength);
    GLOBALFREEPOINTER(name);
  }
  for (int offset : {54, 56, 58, 60}) WriteWord(answer + offset, 1);
  return 1;
}

LRESULT ControlRoomReport::DrawPage(HDC dc, const BYTE* position) {
  if (!dc || !position) return 0;
  const WORD column = ReadWord(position), row = ReadWord(position + 2);
  if (column == 0 || row == 0) return 0;  // both count from 1
  const size_t first = static_cast<size_t>(row - 1) * linesPerPage_;
  const size_t end = std::min(lines_.size(), first + linesPerPage_);
  const int x = -(static_cast<int>(column) - 1) * pageWidth_;
  for (size_t i = first; i < end; ++i)
    TabbedTextOut(dc, x, lineHeight_ * static_cast<int>(i - first), lines_[i].c_str(),
                  static_cast<int>(lines_[i].size()), 0, nullptr, 0);
  return 1;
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
      return DrawPage(static_cast<HDC>(static_cast<WORD>(p1)), reinterpret_cast<const BYTE*>(p2));
    case kGetOptions:
      return static_cast<LRESULT>(options_);
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT ControlRoomReport::Store(DWORD archiveId) {
  if (!QVLeaf::Store(archiveId)) return 0;
  return Send(archiveId, om::archive::OM_ARC_WRITE_REFERENCE, static_cast<LPARAM>(options_)) == 0 ? 1 : 0;
}

SHORT ControlRoomReport::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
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
    delete cls;
    return 0;
  }
  return id;
}
