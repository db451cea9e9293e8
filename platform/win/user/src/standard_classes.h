// The window procedures of USER's standard classes and the helpers they share across files.
#pragma once

#include <string>

#include "windows.h"

namespace win::user {

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers one of USER's own global classes in the current session unless it is there already;
// UnregisterStandardClasses gives back every class registered this way.
void RegisterOwnClass(const WNDCLASS& wc);

// The popup-menu class of TrackPopupMenu.
void RegisterPopupMenuClass();

// CF_TEXT through the clipboard in one call each; false when the clipboard is busy or empty.
bool PutClipboardText(HWND owner, const std::string& text);
bool GetClipboardText(HWND owner, std::string* text);

// The caret's owner and rectangle; true while it is shown.
bool CaretVisible(HWND* owner, RECT* rect);

}  // namespace win::user
