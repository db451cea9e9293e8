// The states of an "SNMP TAB" table and the transitions between them, in one place. Every long
// operation is a chain of steps, each run from the message loop by a reply, a timer or a message
// the table posts to itself; the state says which chain a step belongs to.
#pragma once

#include "wintypes.h"

enum class TabState : WORD {
  Waiting,      // loaded from an archive: nothing runs until OM_VIEW_START
  Discovering,  // walking the agent's rows with GetNext (mode 1)
  Sweeping,     // fetching the rows' values with Get, row by row (mode 0)
  Pausing,      // the sweep ended; the pause before the window opens runs (mode 0)
  Polling,      // idle: the row pollers keep the cells current (mode 0)
  Editing,      // a cell editor is open or its SET (or a row's creation) awaits the answer (mode 3)
  Closing,      // the table asked itself to close: only its OM_DESTROY is awaited
};

enum class TabEvent : WORD {
  Discover,    // row discovery starts (creation, refresh, start)
  RowsFound,   // discovery ended with rows: the value sweep starts
  ShowStatus,  // a status line replaces the rows; its sweep end is posted
  SweepEnded,  // OM_TAB_SWEEP_DONE 1: the pause timer runs
  PauseEnded,  // OM_TAB_SWEEP_PAUSE: the window is open or repainted
  Close,       // the table closes itself
  BeginEdit,   // a cell editor opens, or a row is created
  EditEnded,   // the edit (or its SET) ended: back to polling
};

// The state an event leads to from a state; false when the event does not apply there (it is
// then ignored and the state stays).
bool NextTabState(TabState from, TabEvent event, TabState* to);

// The mode a state answers with OM_TAB_GET_MODE (when the window holds nothing).
WORD ModeOfTabState(TabState state);
