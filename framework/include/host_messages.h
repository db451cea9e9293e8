// Message numbers of the host's classes (archive, sheets, help, shutdown, HWND map, the host object,
// address classes, the grid viewer's views). The host answers them; the framework and the plug-ins
// send them, and the host stands above the framework, so the framework holds their numbers.
#pragma once

#include "om_messages.h"
#include "wintypes.h"

namespace om {

// Archive objects of the host class "QVArchive". A reply of 0 means success unless noted.
namespace archive {
using namespace object;
inline constexpr Message OM_ARC_OPEN_WRITE = 31;
inline constexpr Message OM_ARC_OPEN_READ = 32;
inline constexpr Message OM_ARC_CLOSE = 33;
inline constexpr Message OM_ARC_WRITE_BYTES = 34;      // far data, length
inline constexpr Message OM_ARC_WRITE_STRING = 35;     // far string
inline constexpr Message OM_ARC_WRITE_REFERENCE = 36;  // any 32-bit value
inline constexpr Message OM_ARC_WRITE_WORD = 37;       // 16 bits
inline constexpr Message OM_ARC_WRITE_BYTE = 38;       // 8 bits
inline constexpr Message OM_ARC_READ_BYTES = 39;       // far buffer, length
inline constexpr Message OM_ARC_READ_STRING = 40;      // far buffer, its size
inline constexpr Message OM_ARC_READ_REFERENCE = 41;   // far 32-bit variable
inline constexpr Message OM_ARC_READ_WORD = 42;        // far 16-bit variable
inline constexpr Message OM_ARC_READ_BYTE = 43;        // far 8-bit variable
inline constexpr Message OM_ARC_WRITE_OBJECT = 44;     // object id; reply 1 = ok
inline constexpr Message OM_ARC_READ_OBJECT = 45;      // reply: the re-created object's id
inline constexpr Message OM_ARC_AT_END = 47;           // reply non-zero: no object follows
}  // namespace archive

// The sheet object of a plug-in (made by CORE_CREATEDLLSHEETOBJECT).
namespace sheet {
using namespace object;
inline constexpr Message OM_ADD_CLASS = 32;  // class id
}  // namespace sheet

// The instance of the host class "Help Manager Class".
namespace help {
using namespace object;
inline constexpr Message OM_HELP_REGISTER = 32;     // title text, far help name: reply help id
inline constexpr Message OM_HELP_UNREGISTER = 33;   // help id
inline constexpr Message OM_HELP_GET_CONTEXT = 38;  // far 32-bit help id, far 32-bit context
inline constexpr Message OM_HELP_SET_CONTEXT = 39;  // help id, context
inline constexpr Message OM_HELP_SHOW = 40;         // help id, context
inline constexpr Message OM_HELP_COMMAND = 34;      // help for the current pair
inline constexpr Message OM_HELP_CURSOR_POS = 41;   // a valid answer only in help mode
inline constexpr Message OM_HELP_SET_CURSOR = 43;   // valid when the help object set the cursor
inline constexpr Message OM_HELP_ENTER_MODE = 36;   // help mode: the next command shows help
inline constexpr Message OM_HELP_SYSTEM_COMMAND = 44;  // system command: 1 when help took it
}  // namespace help

// An instance of the host class "Class ShutDown".
namespace shutdown {
using namespace object;
inline constexpr Message OM_SHUTDOWN_LATER = 32;  // id to shut down, 1
inline constexpr Message OM_SHUTDOWN_RETRY = 33;  // posted to itself until the target may close
}  // namespace shutdown

// The first instance of the host class "HWND Map".
namespace hwndmap {
using namespace object;
inline constexpr Message OM_HWNDMAP_ADD_ID = 32;       // window, object id
inline constexpr Message OM_HWNDMAP_ADD_POINTER = 33;  // window, object pointer
inline constexpr Message OM_HWNDMAP_REMOVE = 34;       // window
inline constexpr Message OM_HWNDMAP_GET_ID = 35;       // window: its object id, 0 for none
}  // namespace hwndmap

// The host object, instance 0 of the host class "Tolvex".
namespace host {
using namespace object;
inline constexpr Message OM_HOST_COMMAND = 11;          // host command: 1 when it is the host's
inline constexpr Message OM_HOST_WINDOW_GONE = 34;      // window: a window object's window is destroyed
inline constexpr Message OM_HOST_ANSWER_73 = 73;        // host drawing state; 0
inline constexpr Message OM_HOST_CLICK_OUTSIDE = 74;    // 1: a click in a window fell on no icon
inline constexpr Message OM_HOST_GET_MDI_CLIENT = 77;   // the MDI client window
inline constexpr Message OM_HOST_GET_CHILD_CLASS = 78;  // far name of the MDI child class
inline constexpr Message OM_HOST_INITIAL_RECT = 80;     // far RECT: where a new window opens
inline constexpr Message OM_HOST_CURRENT_OBJECT = 81;   // the container the user works in
inline constexpr Message OM_HOST_MERGE_MENU = 82;       // menu: shown in the frame's bar
inline constexpr Message OM_HOST_UNMERGE_MENU = 83;     // menu: taken out of the frame's bar
inline constexpr Message OM_HOST_DRAW_MENU_BAR = 84;
inline constexpr Message OM_HOST_GET_WINDOW = 86;       // the main (frame) window
inline constexpr Message OM_HOST_ANSWER_87 = 87;        // kept by icon containers; 0
inline constexpr Message OM_HOST_GET_PALETTE = 89;      // the host palette
inline constexpr Message OM_HOST_BEGIN_BUSY = 91;
inline constexpr Message OM_HOST_END_BUSY = 92;
inline constexpr Message OM_HOST_PROGRESS_TEXT = 93;    // far text
inline constexpr Message OM_HOST_ENABLE_COMMAND = 98;   // command, flag
inline constexpr Message OM_HOST_ADD_ENTRY = 99;        // far record, far help: handle (low word)
inline constexpr Message OM_HOST_REMOVE_ENTRY = 100;    // handle
inline constexpr Message OM_HOST_DIALOG = 101;          // window, 1 opened / 0 closed
inline constexpr Message OM_HOST_MENU_SELECT = 104;     // a window's WM_MENUSELECT: item, flags
inline constexpr Message OM_HOST_MAY_CLOSE = 106;       // window object id: 1 when it may close
inline constexpr Message OM_HOST_STATUS_TEXT = 107;     // far text
inline constexpr Message OM_HOST_RESTORE_STATUS = 108;
inline constexpr Message OM_HOST_ANSWER_115 = 115;      // 1
inline constexpr Message OM_HOST_TRAP_LINE = 120;       // far text: a line of the trap window
inline constexpr Message OM_HOST_GET_FONT = 121;        // the host font for drawn texts
}  // namespace host

// "DDAgent Class": the host's drag and drop of objects between windows.
namespace drag_agent {
using namespace object;
inline constexpr Message OM_DD_START_DRAG = 32;  // dragged object, flags (1; 5 for several items): 1 started
}  // namespace drag_agent

// What a drag sends the objects of the windows it passes (targets) and the object that started it
// (source); an object answers only those it takes part in.
namespace drop_target {
using namespace object;
inline constexpr Message OM_DRAG_CANCELLED = 15;  // dragged object: the drag ended over it without a drop
inline constexpr Message OM_DROP_CONVERT = 38;    // to the source, from a target: entity, target id
inline constexpr Message OM_DRAG_TEST = 39;       // dragged object, source: 1 takes the drop
inline constexpr Message OM_DRAG_OVER = 40;       // dragged object, far POINT (the window's client)
inline constexpr Message OM_DROP = 41;            // dragged object, source
inline constexpr Message OM_DRAG_LEAVE = 42;      // dragged object: the cursor left it
inline constexpr Message OM_DRAG_DISCARD = 36;        // to the source: entity, the drop was taken
inline constexpr Message OM_DRAG_DISCARD_ENDED = 37;  // to the source: entity, nothing was dropped
}  // namespace drop_target

// Host address classes ("IP Address", "OBJECT_ID Address").
namespace address_class {
using namespace classobj;
inline constexpr Message OM_ADDRESS_ADD_FINDER = 83;   // class id, message: that class names objects
inline constexpr Message OM_ADDRESS_GET_OBJECTS = 85;  // far TypedAddress: id list
inline constexpr Message OM_ADDRESS_GET_NAME = 86;     // far TypedAddress: far name
}  // namespace address_class

// The view messages of the host's grid viewer, answered by the objects it shows.
namespace view {
using namespace object;
inline constexpr Message OM_VIEW_GET_CELL_TEXT = 82;
inline constexpr Message OM_VIEW_GET_ROW_NUMBER = 84;
inline constexpr Message OM_VIEW_GET_COLUMN_COUNT = 85;
inline constexpr Message OM_VIEW_GET_COLUMN_TITLE = 86;
inline constexpr Message OM_VIEW_GET_ROW_COUNT = 88;
inline constexpr Message OM_VIEW_FIRST_ROW = 89;
inline constexpr Message OM_VIEW_LAST_ROW = 90;
inline constexpr Message OM_VIEW_NEXT_ROW = 91;
inline constexpr Message OM_VIEW_PREV_ROW = 92;
inline constexpr Message OM_VIEW_GOTO_ROW = 93;
inline constexpr Message OM_VIEW_IS_IDLE = 94;
inline constexpr Message OM_VIEW_BEGIN_EDIT = 95;
inline constexpr Message OM_VIEW_CANCEL_EDIT = 96;
inline constexpr Message OM_VIEW_START = 97;
inline constexpr Message OM_VIEW_GET_COLOR = 102;
inline constexpr Message OM_VIEW_GET_TITLE = 103;

// OM_VIEW_BEGIN_EDIT's param1: where the grid wants an editor.
struct BeginEdit {
  HWND parent;       // the grid window, the editor's parent
  const RECT* cell;  // the cell, in the grid's client coordinates
  DWORD row;         // from 1
  WORD column;       // from 0
};
}  // namespace view

// Objects of the host class "Viewer data support": one per table shown in a grid window. They answer
// the view messages above for their table (forwarded to it) and these, which they do not handle (0).
namespace viewer {
using namespace view;
inline constexpr Message OM_VIEWER_153 = 153, OM_VIEWER_154 = 154, OM_VIEWER_155 = 155;
inline constexpr Message OM_VIEWER_HOLD = 156;       // a window's hold taken or given back
inline constexpr Message OM_VIEWER_HOLD_GRID = 157;  // the same, the grid window told too
}  // namespace viewer

// Window messages of the host's grid window class "__QV_BrowserWindow".
namespace grid_window {
inline constexpr unsigned GW_SET_VIEWER = 8000;     // lParam: the "Viewer data support" object
inline constexpr unsigned GW_FIT_COLUMNS = 8001;    // every column as wide as its widest text
inline constexpr unsigned GW_NARROW_COLUMN = 8002;  // the current column a character narrower
inline constexpr unsigned GW_WIDEN_COLUMN = 8003;   // the current column a character wider
inline constexpr unsigned GW_REPAINT = 8006;        // rows and columns counted again, all drawn
inline constexpr unsigned GW_START = 8009;          // shown: the viewer's table starts
inline constexpr unsigned GW_EDIT_CELL = 8010;      // an editor over the current cell
inline constexpr unsigned GW_EDITOR_CLOSED = 8012;  // lParam: far 5 words (editor, row, 0, column, commit)
inline constexpr unsigned GW_HOLD = 8016;           // wParam non-zero: held, no editing

// GW_EDITOR_CLOSED's lParam: the editor that closes, the cell it was on, and how it ended.
struct EditorClosed {
  WORD editor;  // its window
  WORD row;     // from 1
  WORD zero;
  WORD column;  // from 0
  WORD commit;  // 1 commit, 0 cancel
};
}  // namespace grid_window

}  // namespace om
