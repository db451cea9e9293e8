// The exports that turn identifiers into text and back.
#include <cstring>
#include <new>

#include "book.h"
#include "oidbook.h"
#include "text_out.h"

using oidbook::Book;
using oidbook::TextOut;

namespace {

WORD clamp16(std::size_t v) { return static_cast<WORD>(v > 0xFFFF ? 0xFFFF : v); }

// The label text of an enumerated value, or the value alone; `digits` holds the value's text.
void value_text(const DWORD* arcs, WORD count, DWORD value, const char* digits, std::size_t n,
                LPSTR buffer, WORD length) {
  const Book& book = oidbook::the_book();
  TextOut out(buffer, length);
  oidbook::NodeMatch m = book.deepest(arcs, count);
  std::uint16_t label = 0;
  if (m.node && !book.is_inner(m.node)) label = book.find_in_list(book.node(m.node).firstChild, value);
  if (label) {
    out.append(book.name(label));
    if (out.room() > 1) {
      out.append("(", 1);
      out.append(digits, n);
      out.append(")", 1);
    }
  } else {
    out.append(digits, n);
  }
}

}  // namespace

WORD STRING2OID(LPSTR text, DWORD* arcs, WORD maxArcs) {
  if (!text || !arcs || maxArcs == 0) return 0;
  WORD n = 0;
  try {
    n = oidbook::parse_oid(oidbook::the_book(), text, arcs, maxArcs);
  } catch (const std::bad_alloc&) {
    n = 0;  // the search below a prefix could not queue its lists
  }
  // A leading name is left NUL-terminated in the caller's text, where callers look for it.
  if (!(text[0] >= '0' && text[0] <= '9'))
    if (char* dot = std::strchr(text, '.')) *dot = 0;
  return n;
}

WORD OID2STRING(const DWORD* arcs, WORD count, LPSTR buffer, WORD length) {
  const Book& book = oidbook::the_book();
  TextOut out(buffer, length);
  if (!arcs) count = 0;
  oidbook::NodeMatch m = book.deepest(arcs, count);
  if (m.node) out.append(book.name(m.node));
  char digits[12];
  for (WORD i = m.matched; i < count; ++i) {
    std::size_t n = 0;
    if (i > 0) digits[n++] = '.';
    n += oidbook::format_unsigned(digits + n, arcs[i]);
    out.append(digits, n);
  }
  return clamp16(out.total());
}

WORD INT2STRING(const DWORD* arcs, WORD count, LONG value, LPSTR buffer, WORD length) {
  char digits[12];
  std::size_t n = oidbook::format_signed(digits, value);
  value_text(arcs, count, static_cast<DWORD>(value), digits, n, buffer, length);
  return buffer && length ? clamp16(std::strlen(buffer)) : 0;
}

WORD UNS2STRING(const DWORD* arcs, WORD count, DWORD value, LPSTR buffer, WORD length) {
  char digits[12];
  std::size_t n = oidbook::format_unsigned(digits, value);
  value_text(arcs, count, value, digits, n, buffer, length);
  return buffer && length ? clamp16(std::strlen(buffer)) : 0;
}
