// Window messages of an agent view beyond those of its list box and tree list: the agent window's
// commands, the transport's answers and the report's line source.
#pragma once

#include "wintypes.h"

enum : UINT {
  AVM_FREE_ALL = 0x490,
  AVM_FREE_SELECTED = 0x491,
  AVM_EXPAND_SELECTED = 0x492,
  AVM_COLLAPSE_SELECTED = 0x493,
  AVM_WALK_DIALOG = 0x494,
  AVM_SETTINGS_DIALOG = 0x495,
  AVM_GET = 0x496,
  AVM_SET = 0x497,
  AVM_GET_TOGGLE = 0x498,
  AVM_OPEN_TABLE = 0x499,
  AVM_DELIVER_VARIABLES = 0x49A,
  AVM_REPLY = 0x49B,           // wParam cookie, lParam the reply's global handle (taken)
  AVM_FAILED = 0x49C,          // wParam cookie, lParam status
  AVM_REPLY_LOST = 0x49D,      // wParam cookie
  AVM_SERVER_CLOSING = 0x49E,
  AVM_REPORT_START = 0x49F,    // wParam mode: 1 started, 0 refused
  AVM_REPORT_LINE = 0x4A0,     // the next line's far text, 0 after the last
  AVM_REPORT_END = 0x4A1,
  AVM_RESTORE_NEXT = 0x4A2,    // the next branch of a restored tree is expanded again
};
