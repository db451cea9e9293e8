// The statuses a table's cells carry, the language texts shown for them, and the error boxes.
#pragma once

#include "wintypes.h"

enum : WORD {
  kCellTooBig = 1,
  kCellNoSuchName = 2,
  kCellGenErr = 5,
  kCellNoMemory = 257,
  kCellTimeOut = 258,
  kCellReplyLost = 264,
  kCellNotSent = 294,
  kCellInactive = 295,
  kCellOtherError = 339,
  kCellNoRows = 340,
  // The agent's reply breaks the protocol (no bindings where some were asked, names that do not
  // increase, an error index that names no binding): refused rather than followed.
  kCellAgentFault = 342,
  kCellUnreadable = 0xFFFF,
};

enum : WORD {
  kTextNoServer = 257,
  kTextNoMib = 258,
  kTextNullValue = 259,
  kTextOtherSyntax = 260,
  kTextTitle = 261,
  kTextEmptyCell = 262,
  kTextBeyondGrid = 263,
  kTextBadRoot = 276,
  kTextAgentFault = 296,
  kTextCaption = 518,
};

// The language text shown for a cell status.
WORD CellStatusText(WORD status);

struct ErrorBox {
  WORD text;
  DWORD helpContext;
};
// The box of a failed request with status s.
ErrorBox ErrorBoxOf(WORD status);
