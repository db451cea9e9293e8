#include "action.h"

#include <new>

#include "alertvoy_messages.h"
#include "archive_io.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"

namespace alertvoy {

using namespace om::action;
namespace cls = om::action_class;

LRESULT Action::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_ACTION_GET_USE_COUNT:
      return useCount_;
    case OM_ACTION_ADD_USE:
      useCount_ = static_cast<WORD>(useCount_ + static_cast<SHORT>(LOWORD(p1)));
      return 1;
    case OM_ACTION_CONFIGURE:
      return 1;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

SHORT Action::Store(DWORD archiveId) {
  return QVLeaf::Store(archiveId) && ArchiveIo(*this, archiveId).Word(useCount_);
}

SHORT Action::Load(DWORD archiveId) {
  return QVLeaf::Load(archiveId) && ArchiveIo(*this, archiveId).ReadWord(useCount_);
}

LRESULT ActionClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case cls::OM_CLASS_36:
      return 1;
    case cls::OM_ACTION_CLASS_USER_MADE:
    case cls::OM_ACTION_CREATE_DEFAULTS:
      return 0;
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

ActionKindClass::ActionKindClass(const char* name, WORD displayText)
    : QVClassObject(FindClass(kActionClassName), name) {
  SetDisplayText(Text(displayText));
}

LRESULT ActionKindClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case cls::OM_LOAD:
      return LoadAction(p1, p2);
    case cls::OM_CREATE:
      return Create(p1);
    case cls::OM_ACTION_CLASS_USER_MADE:
      return UserMade() ? 1 : 0;
    case cls::OM_ACTION_CREATE_DEFAULTS:
      return CreateDefaults();
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT ActionKindClass::LoadAction(LPARAM archiveId, LPARAM number) {
  QVLeaf* instance = MakeInstance();
  if (!instance) return 0;
  const DWORD id = archiveId && number ? RegisterInstance(instance, static_cast<DWORD>(number)) : 0;
  if (!IsValidObjectId(id)) {
    delete instance;
    return 0;
  }
  if (Send(id, cls::OM_LOAD, archiveId) != 0) return 1;
  ShutDownObject(id);
  return 0;
}

LRESULT ActionKindClass::CreateFixedInstance(WORD objectName) {
  if (InstanceCount()) return 0;
  QVLeaf* instance = MakeInstance();
  if (!instance) return 0;
  instance->SetName(Text(objectName));
  return CreateInstance(instance) ? 1 : 0;
}

}  // namespace alertvoy
