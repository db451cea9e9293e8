/*
 * Asks the object itself for the window at index 0 that shows it, then opens that window before
 * selecting the object in it.
 */
#include "gsend.h"
#include "qvleaf.h"
#include "qvmap.h"
#include "window_messages.h"

BOOL SELECTPARENTWINDOW(HWND, DWORD objectId) {
  if (!IsValidObjectId(objectId)) return FALSE;
  const auto parent = static_cast<DWORD>(GSend(0, objectId, om::icon::OM_GET_WINDOW_AT, 0));
  if (!IsValidObjectId(parent)) return FALSE;
  GSend(0, parent, om::window::OM_OPEN);
  GSend(0, parent, om::window::OM_SELECT, objectId);
  return TRUE;
}
