// Windows virtual-key codes of X keysyms.
#include <X11/keysym.h>

#include "win_gdi_x11.h"

namespace win::gdi {

// Maps a keysym to its Windows virtual-key code, by arithmetic where both sides run in sequence
// and by a table elsewhere, and returns 0 when there is no match. X11Display's Key passes the
// unshifted keysym, so shifted symbols such as the colon need no entry.
UINT VirtualKeyOfKeysym(unsigned long k) {
  // Windows has one code per letter, that of the capital, so both cases meet: XK_a and XK_A give
  // 0x41.
  if (k >= XK_a && k <= XK_z) return static_cast<UINT>('A' + (k - XK_a));
  if (k >= XK_A && k <= XK_Z) return static_cast<UINT>(k);
  if (k >= XK_0 && k <= XK_9) return static_cast<UINT>(k);
  // F10, for example, gives 0x70 + 9 = 0x79, the value Key tests for system keys.
  if (k >= XK_F1 && k <= XK_F24) return static_cast<UINT>(0x70 + (k - XK_F1));
  if (k >= XK_KP_0 && k <= XK_KP_9) return static_cast<UINT>(0x60 + (k - XK_KP_0));
  switch (k) {
    case XK_BackSpace: return 0x08;
    case XK_Tab: case XK_ISO_Left_Tab: return 0x09;
    case XK_Clear: case XK_KP_Begin: return 0x0C;
    case XK_Return: case XK_KP_Enter: return 0x0D;
    // Left and right modifiers share the general code, so the side is lost.
    case XK_Shift_L: case XK_Shift_R: return 0x10;
    case XK_Control_L: case XK_Control_R: return 0x11;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return 0x12;
    case XK_Pause: return 0x13;
    case XK_Caps_Lock: return 0x14;
    case XK_Escape: return 0x1B;
    case XK_space: return 0x20;
    case XK_Prior: case XK_KP_Prior: return 0x21;
    case XK_Next: case XK_KP_Next: return 0x22;
    case XK_End: case XK_KP_End: return 0x23;
    case XK_Home: case XK_KP_Home: return 0x24;
    case XK_Left: case XK_KP_Left: return 0x25;
    case XK_Up: case XK_KP_Up: return 0x26;
    case XK_Right: case XK_KP_Right: return 0x27;
    case XK_Down: case XK_KP_Down: return 0x28;
    case XK_Print: return 0x2C;
    case XK_Insert: case XK_KP_Insert: return 0x2D;
    case XK_Delete: case XK_KP_Delete: return 0x2E;
    case XK_Help: return 0x2F;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Separator: return 0x6C;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    case XK_Num_Lock: return 0x90;
    case XK_Scroll_Lock: return 0x91;
    // Punctuation is named by the unshifted character of the US layout.
    case XK_semicolon: return 0xBA;
    case XK_equal: return 0xBB;
    case XK_comma: return 0xBC;
    case XK_minus: return 0xBD;
    case XK_period: return 0xBE;
    case XK_slash: return 0xBF;
    case XK_grave: return 0xC0;
    case XK_bracketleft: return 0xDB;
    case XK_backslash: return 0xDC;
    case XK_bracketright: return 0xDD;
    case XK_apostrophe: return 0xDE;
    // Key still sends the character, if the press produced one, without a key-down message.
    default: return 0;
  }
}

}  // namespace win::gdi
