#include "registration_error.h"

#include "ini_access.h"
#include "language_texts.h"

// The warning box with help needs the session's message boxes; until they exist the text goes to
// the debug log, so that a failed registration is never silent where tracing is on.
void ShowRegistrationError(WORD text, DWORD helpContext) {
  const LPCSTR body = GetLanguageText(text);
  DebugOut("PORTKEEP: ", FALSE);
  DebugOut(body ? body : "the SNMP server could not be registered", TRUE);
}
