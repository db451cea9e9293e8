// QVVariable: the base of every pollable variable, in the code and as the broker class
// "QVVariable" that consumers test with OM_IS_KIND_OF. It adds no data to QVLeaf.
#pragma once

#include "qvclassobject.h"
#include "variable_messages.h"

inline constexpr char kQVVariableClassName[] = "QVVariable";

// OM_VAR_GET_VALUE's answers.
inline constexpr LRESULT kVarValueStored = 0;
inline constexpr LRESULT kVarInactive = 1;
inline constexpr LRESULT kVarNoValue = 2;

class QVVariable : public QVLeaf {
 public:
  QVVariable(DWORD classId, const char* name);
};

// The class object of "QVVariable": no base class, the variable protocol's rows; it makes no
// instances (OM_CREATE answers -1).
class QVVariableClass : public QVClassObject {
 public:
  QVVariableClass();
};

// The id of "QVVariable": the one registered (by whichever plug-in loaded first), else a new
// registration under QVVARIABLEGATE; 0 or -1 when it could not be had. A plug-in calls it before
// it registers its own variable classes, so those find their base.
DWORD RegisterClassQVVariable();

QV_EXPORT LRESULT QVVARIABLEGATE(void* object, PARAMSTRUCT* ps);
