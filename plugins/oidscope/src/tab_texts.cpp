/*
 * Pure lookups from a status word to language text numbers, one for the text a cell shows, the
 * other for a failed request's box and its help context; a status not listed gets the default
 * text.
 */
#include "tab_texts.h"

WORD CellStatusText(WORD status) {
  switch (status) {
    case 1: case 2: case 3: case 4: case 5:
      // Statuses 1 to 5 give texts 264 to 268: kCellTooBig (1) gives 264, kCellGenErr (5) gives
      // 268.
      return static_cast<WORD>(263 + status);
    case kCellTimeOut:
      return 269;
    case kCellReplyLost:
      return 270;
    case kCellNotSent:
      return 294;
    case kCellInactive:
      return 295;
    case 338:
      return 273;
    case kCellOtherError:
      return 272;
    case kCellNoRows:
      return 271;
    case kCellAgentFault:
      return kTextAgentFault;
    case kCellUnreadable:
      return 274;
    default:
      return 275;
  }
}

ErrorBox ErrorBoxOf(WORD status) {
  switch (status) {
    case 1: case 2: case 3: case 4: case 5:
      return {static_cast<WORD>(280 + status), 0x8870u + status};
    case 257:
      return {286, 0x887D};
    case 258:
      return {293, 0x887C};
    case 261:
      return {287, 0x8876};
    case 262:
      return {288, 0x8877};
    case 263:
      return {289, 0x8878};
    case 337:
      return {290, 0x8879};
    case 338:
      return {291, 0x887A};
    default:
      return {292, 0x887B};
  }
}
