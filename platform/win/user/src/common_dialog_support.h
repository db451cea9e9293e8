// What the common dialogs share: the extended error, templates built in dialog units or taken from
// the caller's module, the hook that sees every message first, and the Help button's message.
#pragma once

#include <string>

#include "dialog_manager.h"
#include "win_resource_layouts.h"
#include "windows.h"

namespace win::user {

void SetCommonDialogError(DWORD code);

// One control of a built template.
res::DialogItem TemplateItem(const char* className, const char* text, int id, DWORD style, int x, int y, int cx,
                             int cy);
// The frame of a built template: a modal dialog in 8-point Helv.
res::DialogTemplate TemplateFrame(const std::string& caption, int cx, int cy);

// The caller's template: a DIALOG resource of instance (byHandle: instance is a global block holding
// the template). False, with the extended error set, when there is none.
bool CallerTemplate(HINSTANCE instance, LPCSTR name, bool byHandle, res::DialogTemplate* out);

using CommonHook = UINT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
// Runs the dialog modally. Every message goes to hook first (when there is one); with a nonzero
// answer the dialog procedure does not see it. WM_INITDIALOG goes to proc first, then to the hook with
// hookParam in lParam. state is proc's own, found again with DialogStateOf.
int RunCommonDialog(const res::DialogTemplate& t, HWND owner, DLGPROC proc, void* state, CommonHook hook,
                    LPARAM hookParam);
void* DialogStateOf(HWND dialog);

// The Help button: HELPMSGSTRING to the owner with the dialog and the record.
void SendHelpMessage(HWND owner, HWND dialog, LPARAM record);

// A message box over the dialog that keeps it open.
int Warn(HWND dialog, const std::string& text, UINT type);

}  // namespace win::user
