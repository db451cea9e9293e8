#include "qvvariable.h"

#include <new>

#include "object_directory.h"
#include "variable_messages.h"

namespace {

// 33: one 32-bit argument; 34: a 32-bit result and an 8-byte structure the receiver fills (the double).
const DescriptionRow kVariableRows[] = {
    {DESC_MESSAGE, om::variable::OM_VAR_SET_INTERVAL, 0}, {DESC_ARG, DESC_LONG, 0}, {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, om::variable::OM_VAR_GET_VALUE, 0},    {DESC_RESULT, DESC_LONG, 0},
    {DESC_ARG_OUT, DESC_STRUCT, 8},                        {DESC_END_ENTRY, 0, 0},
    {DESC_END_TABLE, 0, 0},
};

}  // namespace

QVVariable::QVVariable(DWORD classId, const char* name) : QVLeaf(classId, 0) {
  if (name) name_ = name;
}

QVVariableClass::QVVariableClass() : QVClassObject(0, kQVVariableClassName) { SetInstanceRows(kVariableRows); }

DWORD RegisterClassQVVariable() {
  const DWORD found = FindClass(kQVVariableClassName);
  if (IsValidObjectId(found)) return found;
  auto* cls = new (std::nothrow) QVVariableClass;
  if (!cls) return 0;
  const DWORD id = cls->Register(&QVVARIABLEGATE);
  if (!IsValidObjectId(id)) delete cls;  // the broker did not take it
  return id;
}

QV_EXPORT LRESULT QVVARIABLEGATE(void* object, PARAMSTRUCT* ps) { return QVGateCall(object, ps); }
