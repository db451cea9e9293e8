// The exports that answer questions about the deepest known node of an identifier.
#include <cstring>

#include "book.h"
#include "oidbook.h"

using oidbook::Book;

namespace {

// Without a loaded book the node table is empty, so this gives 0 and the exports answer as for an
// unknown identifier.
std::uint16_t find(const DWORD* arcs, WORD count) { return oidbook::the_book().deepest(arcs, count).node; }

SHORT field_or_none(const DWORD* arcs, WORD count, std::uint16_t oidbook::Node::*field) {
  std::uint16_t k = find(arcs, count);
  // The fields are unsigned 16-bit values returned as signed ones, so a stored 0xFFFF would look
  // the same as "no node".
  return k ? static_cast<SHORT>(oidbook::the_book().node(k).*field) : SHORT(-1);
}

DWORD arc_of(std::uint16_t k) { return k ? oidbook::the_book().node(k).arc : 0; }

}  // namespace

SHORT OID_GETSYNTAX(const DWORD* arcs, WORD count) { return field_or_none(arcs, count, &oidbook::Node::syntax); }
SHORT OID_GETACCESS(const DWORD* arcs, WORD count) { return field_or_none(arcs, count, &oidbook::Node::access); }
SHORT OID_GETFLAGS(const DWORD* arcs, WORD count) { return field_or_none(arcs, count, &oidbook::Node::flags); }
SHORT OID_GETSIZE(const DWORD* arcs, WORD count) { return field_or_none(arcs, count, &oidbook::Node::size); }

DWORD OID_GETCHILD(const DWORD* arcs, WORD count) {
  std::uint16_t k = find(arcs, count);
  return k ? arc_of(oidbook::the_book().node(k).firstChild) : 0;
}

DWORD OID_GETSIBLING(const DWORD* arcs, WORD count) {
  std::uint16_t k = find(arcs, count);
  return k ? arc_of(oidbook::the_book().node(k).nextSibling) : 0;
}

DWORD OID_GETNEXTINDEX(const DWORD* arcs, WORD count) {
  std::uint16_t k = find(arcs, count);
  return k ? arc_of(oidbook::the_book().node(k).indexNode) : 0;
}

// Counts the leading arcs that name known nodes: for a leaf 1.3, the identifier 1.3.0 gives 2, and
// the rest is the instance.
WORD OID_GETOIDSIZE(const DWORD* arcs, WORD count) { return oidbook::the_book().deepest(arcs, count).matched; }

DWORD OID_GETENUMVAL(const DWORD* arcs, WORD count, DWORD previous) {
  const Book& book = oidbook::the_book();
  std::uint16_t k = find(arcs, count);
  if (!k || !(book.node(k).access & 1) || !book.node(k).firstChild) return 0;
  std::uint16_t label = book.node(k).firstChild;
  // A previous value of 0 starts the list. With labels 1, 2 and 5, successive calls passing 0, 1,
  // 2 and 5 return 1, 2, 5 and 0. A previous value that is no label also ends it with 0.
  if (previous != 0) {
    label = book.find_in_list(label, previous);
    label = label ? book.node(label).nextSibling : 0;
  }
  return arc_of(label);
}

namespace {

using Reader = std::size_t (Book::*)(std::uint16_t, char*, std::size_t) const;

WORD read_text(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes, Reader read) {
  std::uint16_t k = find(arcs, count);
  if (!k || !buffer) return 0;
  // Clearing first leaves NULs after a short read; a read that fills the buffer leaves no room for
  // one.
  std::memset(buffer, 0, bytes);
  // The result counts the bytes read from the file, not the length of the text. Reading goes on
  // until the buffer is full or the file ends, so what follows the text may be included.
  return static_cast<WORD>((oidbook::the_book().*read)(k, buffer, bytes));
}

}  // namespace

WORD OID_GETDESCR(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes) {
  return read_text(arcs, count, buffer, bytes, &Book::read_descr);
}

WORD OID_GETREFER(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes) {
  return read_text(arcs, count, buffer, bytes, &Book::read_refer);
}
