// The exports that turn identifiers into text and back.
#include <cstring>
#include <new>

#include "book.h"
#include "oidbook.h"
#include "text_out.h"

using oidbook::Book;
using oidbook::TextOut;

namespace {

WORD Clamp16(std::size_t v) { return static_cast<WORD>(v > 0xFFFF ? 0xFFFF : v); }

// The label text of an enumerated value, or the value alone; `digits` holds the value's text.
void ValueText(const DWORD* arcs, WORD count, DWORD value, const char* digits, std::size_t n,
                LPSTR buffer, WORD length) {
  const Book& book = oidbook::TheBook();
  TextOut out(buffer, length);
  oidbook::NodeMatch m = book.Deepest(arcs, count);
  std::uint16_t label = 0;
  if (m.node && !book.IsInner(m.node)) label = book.FindInList(book.NodeAt(m.node).firstChild, value);
  if (label) {
    out.Append(book.NameOf(label));
    if (out.Room() > 1) {
      out.Append("(", 1);
      out.Append(digits, n);
      out.Append(")", 1);
    }
  } else {
    out.Append(digits, n);
  }
}

}  // namespace

WORD STRING2OID(LPSTR text, DWORD* arcs, WORD maxArcs) {
  if (!text || !arcs || maxArcs == 0) return 0;
  WORD n = 0;
  try {
    n = oidbook::ParseOid(oidbook::TheBook(), text, arcs, maxArcs);
  } catch (const std::bad_alloc&) {
    n = 0;  // the search below a prefix could not queue its lists
  }
  // A leading name is left NUL-terminated in the caller's text, where callers look for it.
  if (!(text[0] >= '0' && text[0] <= '9'))
    if (char* dot = std::strchr(text, '.')) *dot = 0;
  return n;
}

WORD OID2STRING(const DWORD* arcs, WORD count, LPSTR buffer, WORD length) {
  const Book& book = oidbook::TheBook();
  TextOut out(buffer, length);
  if (!arcs) count = 0;
  oidbook::NodeMatch m = book.Deepest(arcs, count);
  if (m.node) out.Append(book.NameOf(m.node));
  char digits[12];
  for (WORD i = m.matched; i < count; ++i) {
    std::size_t n = 0;
    if (i > 0) digits[n++] = '.';
    n += oidbook::FormatUnsigned(digits + n, arcs[i]);
    out.Append(digits, n);
  }
  return Clamp16(out.Total());
}

WORD INT2STRING(const DWORD* arcs, WORD count, LONG value, LPSTR buffer, WORD length) {
  char digits[12];
  std::size_t n = oidbook::FormatSigned(digits, value);
  ValueText(arcs, count, static_cast<DWORD>(value), digits, n, buffer, length);
  return buffer && length ? Clamp16(std::strlen(buffer)) : 0;
}

WORD UNS2STRING(const DWORD* arcs, WORD count, DWORD value, LPSTR buffer, WORD length) {
  char digits[12];
  std::size_t n = oidbook::FormatUnsigned(digits, value);
  ValueText(arcs, count, value, digits, n, buffer, length);
  return buffer && length ? Clamp16(std::strlen(buffer)) : 0;
}
