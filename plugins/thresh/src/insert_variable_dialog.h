// "insertVariable": the operator picks a variable class (a class derived from "QVVariable" whose
// name is in menu-text form, "&Windows Variable") to make a new watched variable of.
#pragma once

#include "afxwin.h"
#include "object_directory.h"

namespace thresh {

// True when any class derives from "QVVariable".
bool HasVariableClasses();
// The classes offered: those derived from "QVVariable" whose name begins with '&'.
IdArray VariableClasses();
// Runs the dialog; the chosen class's id, 0 when cancelled or nothing was chosen.
DWORD ChooseVariableClass(CWnd* parent);

}  // namespace thresh
