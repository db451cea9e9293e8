/*
 * Loads string-table texts and shows message boxes for the browser. Null captions and texts become
 * empty strings, and a box without an owner window gets the task-modal style added.
 */
#include "browser_boxes.h"

#include "ini_access.h"
#include "windows.h"

std::unique_ptr<char[]> BrowserLoadString(WORD number, HINSTANCE module) {
  auto block = std::make_unique<char[]>(255);
  // Terminated up front, so a number without a string yields an empty text.
  block[0] = 0;
  ::LoadString(module ? module : qv::ResourceModule(), number, block.get(), 255);
  return block;
}

namespace {
UINT WithModality(HWND owner, UINT style) { return owner ? style : style | qv::kTaskModal; }
}  // namespace

int BrowserMsgBox(HWND owner, LPCSTR caption, LPCSTR text, UINT style) {
  return qv::ShowMessageBox(owner, text ? text : "", caption ? caption : "", WithModality(owner, style));
}

int BrowserHelpBox(DWORD helpManager, DWORD helpId, DWORD context, HWND owner, LPCSTR caption, LPCSTR text,
                   UINT style) {
  return MessageBoxWithHelp(helpManager, helpId, context, owner, text ? text : "", caption ? caption : "",
                            WithModality(owner, style));
}
