/*
 * Holds the one state object that the module's code shares through Module(), gives language texts
 * as strings, and looks up the alarm services.
 */
#include "module_state.h"

#include "language_texts.h"
#include "object_directory.h"
#include "qvleaf.h"

namespace thresh {

ModuleState& Module() {
  static ModuleState state;
  return state;
}

std::string Text(WORD number) {
  const LPCSTR text = GetLanguageText(number);
  return text ? text : "";
}

BOOL LocateAlarmServices() {
  ModuleState& m = Module();
  for (int i = 0; i < 4; ++i) m.markers[i].Load(MAKEINTRESOURCE(112 + i));
  m.trapAgentClassId = FindClass("Trap Agent");
  m.alertVoyagerId = GetInstanceOfClass("AlertVoyager", 0);
  if (IsValidObjectId(m.trapAgentClassId) && IsValidObjectId(m.alertVoyagerId)) return TRUE;
  // One id without the other is not kept, so finding just one counts as finding none.
  m.trapAgentClassId = m.alertVoyagerId = 0;
  return FALSE;
}

}  // namespace thresh
