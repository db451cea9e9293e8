// The dialog item calls: texts, numbers and check states of controls by id.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win_controls.h"
#include "windows.h"

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  // An id with no control is ignored.
  if (HWND c = GetDlgItem(dialog, id)) SetWindowText(c, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) {
    // Leaves an empty string behind, so a caller that ignores the return value still reads
    // terminated text.
    if (buffer && size > 0) *buffer = 0;
    return 0;
  }
  return GetWindowText(c, buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  // Values are 16-bit, as the Win16 call had them.
  char text[16];
  // The narrowing decides what is shown: 65535 prints as -1 when signed and as 65535 when
  // unsigned, and 65536 prints as 0 either way.
  if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<SHORT>(value)));
  else std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(static_cast<WORD>(value)));
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Set to FALSE first, so every early return below reports failure; this is how a caller tells a
  // real 0 from an error.
  if (translated) *translated = FALSE;
  char text[64];
  if (!GetDlgItemText(dialog, id, text, sizeof text)) return 0;
  const char* p = text;
  while (*p == ' ') ++p;
  char* end = nullptr;
  const long v = std::strtol(p, &end, 10);
  // No digits were found, as with "abc" or only spaces.
  if (end == p) return 0;
  while (*end == ' ') ++end;
  // Anything but spaces after the number rejects the whole text: "12 " gives 12, "12x" fails.
  if (*end) return 0;
  if (isSigned ? (v < -32768 || v > 32767) : (v < 0 || v > 65535)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(v);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) return FALSE;
  SendMessage(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  // The range includes last, and ids without a control are skipped. A check outside the range
  // clears every button in it.
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dialog, id)) SendMessage(c, BM_SETCHECK, id == check ? 1 : 0, 0);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SendMessage(c, msg, wParam, lParam) : 0;
}
