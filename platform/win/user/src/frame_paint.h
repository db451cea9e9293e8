// The non-client area drawn in the Windows 3.1 look: borders, the dialog frame, the caption with the
// system-menu box and the minimise and maximise boxes.
#pragma once

#include "windows.h"

namespace win::user {

void PaintFrame(HWND hwnd);
// CTL3D's sunken frames around the edits, list boxes and combo boxes of a dialog, on the dialog.
void PaintControlFrames3d(HWND dialog, HDC hdc);

}  // namespace win::user
