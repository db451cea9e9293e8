#include "windows_variable.h"

#include "host_messages.h"
#include "windows_figures.h"

namespace sysgauge {

WindowsVariableObject::WindowsVariableObject(DWORD classId, const char* name, WORD type)
    : QVVariable(classId, name), type_(type) {}

LRESULT WindowsVariableObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::object::OM_IS_PERSISTENT:
      return 1;
    case om::variable::OM_VAR_GET_VALUE:
      return GetValue(p1);
    default:
      return QVVariable::OnMessage(senderId, message, p1, p2);
  }
}

// No source to set an interval for and no address: the base answers those as unknown messages,
// and a consumer addresses the variable by its object id.
LRESULT WindowsVariableObject::GetValue(LPARAM valuePointer) const {
  auto* value = reinterpret_cast<double*>(valuePointer);
  if (IsNullObjectId(value)) return kVarNoValue;
  return ReadWindowsFigure(type_, value) ? kVarValueStored : kVarNoValue;
}

SHORT WindowsVariableObject::Store(DWORD archiveId) {
  if (!QVVariable::Store(archiveId)) return 0;
  const LPARAM type = static_cast<SHORT>(type_);  // sign-extended, as the word was always written
  return Send(archiveId, om::archive::OM_ARC_WRITE_WORD, type) == 0;
}

SHORT WindowsVariableObject::Load(DWORD archiveId) {
  if (!QVVariable::Load(archiveId)) return 0;
  WORD type = 0;
  if (Send(archiveId, om::archive::OM_ARC_READ_WORD, reinterpret_cast<LPARAM>(&type)) != 0) return 0;
  type_ = type;
  return 1;
}

}  // namespace sysgauge
