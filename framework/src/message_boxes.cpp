/*
 * Loads string resources into heap buffers and shows message boxes, made task modal when the owner
 * has no window.
 */
#include "message_boxes.h"

#include <new>

#include "ini_access.h"
#include "windows.h"

// The caller frees the result with delete[]; a string that cannot be loaded leaves it empty.
char* LoadStringAlloc(WORD n, HINSTANCE module) {
  char* buffer = new (std::nothrow) char[255];
  if (!buffer) return nullptr;
  buffer[0] = 0;
  LoadString(module ? module : qv::ResourceModule(), n, buffer, 255);
  return buffer;
}

namespace qv {

int Box(BoxOwner owner, LPCSTR caption, LPCSTR text, UINT style) {
  HWND window = owner.Window();
  return ShowMessageBox(window, text, caption, window ? style : style | kTaskModal);
}

std::string LoadBoxText(WORD n) {
  char* text = LoadStringAlloc(n, 0);
  std::string s = text ? text : "";
  delete[] text;
  return s;
}

}  // namespace qv
