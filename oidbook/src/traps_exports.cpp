// The exports over the trap table.
#include <algorithm>
#include <cstring>

#include "book.h"
#include "oidbook.h"
#include "oidbook_format.h"

WORD TRAP_GETNAME(WORD index, LPSTR buffer, WORD size) {
  const oidbook::Book& book = oidbook::TheBook();
  if (index >= book.TrapCount()) return 0;
  const char* name = book.TrapString(book.TrapAt(index).name);
  std::size_t length = std::strlen(name);
  if (buffer && length < size) std::memcpy(buffer, name, length + 1);
  return static_cast<WORD>(length + 1);
}

WORD TRAP_GETDESCR(WORD index, LPCSTR* text) {
  const oidbook::Book& book = oidbook::TheBook();
  if (index >= book.TrapCount()) return 0;
  const char* descr = book.TrapString(book.TrapAt(index).descr);
  if (text) *text = descr;
  return static_cast<WORD>(std::strlen(descr) + 1);
}

// Generic traps (specific 0) are found by their number among the "SNMP" records; an
// enterprise-specific trap by its specific number and the enterprise its record names.
WORD TRAP_GETNUMBER(DWORD generic, DWORD specific, const DWORD* enterprise, WORD count) {
  const oidbook::Book& book = oidbook::TheBook();
  for (std::size_t i = 0; i < book.TrapCount(); ++i) {
    const oidbook::Trap& t = book.TrapAt(i);
    if (specific == 0) {
      if (t.generic && t.number == generic) return static_cast<WORD>(i);
    } else if (!t.generic && t.number == specific && !t.arcs.empty() && t.arcs.size() == count &&
               enterprise && std::equal(t.arcs.begin(), t.arcs.end(), enterprise)) {
      return static_cast<WORD>(i);
    }
  }
  return TRAP_NONE;
}
