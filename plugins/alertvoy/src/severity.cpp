#include "severity.h"

#include <cstring>
#include <new>

#include "alertvoy_messages.h"
#include "archive_io.h"
#include "gsend.h"
#include "id_list.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "texts.h"

namespace alertvoy {

using namespace om::severity;

void Severity::TakeRecord(const void* bytes) {
  std::memcpy(&record_, bytes, sizeof record_);
  record_.name[sizeof record_.name - 1] = 0;
}

LRESULT Severity::SetActions(const void* list) {
  if (IsNullObjectId(list)) return 0;
  actions_.clear();
  if (!idlist::Valid(list)) return 0;
  actions_ = idlist::Ids(list);
  return 1;
}

LRESULT Severity::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  const auto* block = reinterpret_cast<void*>(p1);
  switch (message) {
    case OM_IS_PERSISTENT:
      return 1;
    case OM_SEVERITY_SET_RECORD:
      if (IsNullObjectId(block)) return 0;
      TakeRecord(block);
      return 1;
    case OM_SEVERITY_GET_RECORD:
      if (IsNullObjectId(block)) return 0;
      std::memcpy(reinterpret_cast<void*>(p1), &record_, sizeof record_);
      return 1;
    case OM_SEVERITY_SET_ACTIONS:
      return SetActions(block);
    case OM_SEVERITY_GET_ACTIONS:
      return reinterpret_cast<LRESULT>(MakeIdList(actions_));
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT Severity::Store(DWORD archiveId) {
  if (!QVLeaf::Store(archiveId)) return 0;
  ArchiveIo out(*this, archiveId);
  if (!out.Bytes(&record_, sizeof record_) || !out.Word(static_cast<WORD>(actions_.size()))) return 0;
  for (DWORD action : actions_)
    if (!out.Object(action)) return 0;
  return 1;
}

SHORT Severity::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  ArchiveIo in(*this, archiveId);
  BYTE bytes[sizeof(SeverityRecord)];
  WORD count = 0;
  if (!in.ReadBytes(bytes, sizeof bytes) || !in.ReadWord(count)) return 0;
  TakeRecord(bytes);
  actions_.clear();
  for (WORD i = 0; i < count; ++i) {
    DWORD action = 0;
    if (!in.ReadObject(action)) return 0;
    actions_.push_back(action);
  }
  return 1;
}

LRESULT SeverityClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_LOAD:
      return LoadInstance(new (std::nothrow) Severity(objectId_), p1, p2);
    case om::classobj::OM_CREATE:
      return CreateInstance(new (std::nothrow) Severity(objectId_));
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

namespace {

struct DefaultAction {
  const char* className;
  WORD objectName;
};

struct DefaultSeverity {
  DWORD colour;
  int actions;  // the first this many of kDefaultActions
};

const DefaultAction kDefaultActions[] = {
    {"Trap Database", text::kTrapDatabaseName},
    {"Trap Window", text::kTrapWindowName},
    {"Warning Sounds", text::kWarningSoundsName},
};

const DefaultSeverity kDefaults[] = {
    {0x0000FFFF, 1},  // yellow
    {0x00FF0000, 2},  // blue
    {0x000000FF, 3},  // red
};

}  // namespace

void CreateDefaultSeverity(DWORD severityClass, WORD n) {
  if (n >= std::size(kDefaults)) return;
  const DWORD id = static_cast<DWORD>(GSend(0, severityClass, om::classobj::OM_CREATE));
  if (!IsValidObjectId(id)) return;
  SeverityRecord record;
  record.id = n;
  const std::string name = Text(static_cast<WORD>(text::kSeverity0 + n));
  std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name - 1));
  record.colour = kDefaults[n].colour;
  GSend(0, id, OM_SEVERITY_SET_RECORD, reinterpret_cast<LPARAM>(&record));
  IdArray actions;
  for (int i = 0; i < kDefaults[n].actions; ++i) {
    const DWORD action = FindInstanceByName(kDefaultActions[i].className, Text(kDefaultActions[i].objectName).c_str());
    if (!action) return;  // a severity whose actions are not all there keeps none
    actions.push_back(action);
  }
  void* list = idlist::Make(actions);
  if (!list) return;
  GSend(0, id, OM_SEVERITY_SET_ACTIONS, reinterpret_cast<LPARAM>(list));
  GLOBALFREEPOINTER(list);
}

}  // namespace alertvoy
