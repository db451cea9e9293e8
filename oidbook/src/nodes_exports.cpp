// The exports that answer questions about the deepest known node of an identifier.
#include <cstring>

#include "book.h"
#include "oidbook.h"

using oidbook::Book;

namespace {

// Arcs behind the deepest known node are ignored, so an instance identifier gets the answers of
// its object. Without a match, or with no book loaded, the result is 0.
std::uint16_t FindNode(const DWORD* arcs, WORD count) { return oidbook::TheBook().Deepest(arcs, count).node; }

// The member pointer picks the field, so the four getters below share one lookup and one answer,
// -1, for an unknown identifier.
SHORT FieldOrNone(const DWORD* arcs, WORD count, std::uint16_t oidbook::Node::*field) {
  std::uint16_t k = FindNode(arcs, count);
  return k ? static_cast<SHORT>(oidbook::TheBook().NodeAt(k).*field) : SHORT(-1);
}

DWORD ArcOf(std::uint16_t k) { return k ? oidbook::TheBook().NodeAt(k).arc : 0; }

}  // namespace

SHORT OID_GETSYNTAX(const DWORD* arcs, WORD count) { return FieldOrNone(arcs, count, &oidbook::Node::syntax); }
SHORT OID_GETACCESS(const DWORD* arcs, WORD count) { return FieldOrNone(arcs, count, &oidbook::Node::access); }
SHORT OID_GETFLAGS(const DWORD* arcs, WORD count) { return FieldOrNone(arcs, count, &oidbook::Node::flags); }
SHORT OID_GETSIZE(const DWORD* arcs, WORD count) { return FieldOrNone(arcs, count, &oidbook::Node::size); }

// The answer is the child's arc, not its node number; a caller appends it to the identifier to go
// one level down.
DWORD OID_GETCHILD(const DWORD* arcs, WORD count) {
  std::uint16_t k = FindNode(arcs, count);
  return k ? ArcOf(oidbook::TheBook().NodeAt(k).firstChild) : 0;
}

DWORD OID_GETSIBLING(const DWORD* arcs, WORD count) {
  std::uint16_t k = FindNode(arcs, count);
  return k ? ArcOf(oidbook::TheBook().NodeAt(k).nextSibling) : 0;
}

DWORD OID_GETNEXTINDEX(const DWORD* arcs, WORD count) {
  std::uint16_t k = FindNode(arcs, count);
  return k ? ArcOf(oidbook::TheBook().NodeAt(k).indexNode) : 0;
}

// Counts the leading arcs the book knows: for a leaf of 8 arcs followed by instance arc 0, it
// returns 8 of the 9.
WORD OID_GETOIDSIZE(const DWORD* arcs, WORD count) { return oidbook::TheBook().Deepest(arcs, count).matched; }

DWORD OID_GETENUMVAL(const DWORD* arcs, WORD count, DWORD previous) {
  const Book& book = oidbook::TheBook();
  std::uint16_t k = FindNode(arcs, count);
  if (!k || !(book.NodeAt(k).access & 1) || !book.NodeAt(k).firstChild) return 0;
  std::uint16_t label = book.NodeAt(k).firstChild;
  // A previous value of 0 asks for the first label. With labels 1, 2 and 5, passing 0, 1, 2 and 5
  // returns 1, 2, 5 and 0; a value that is no label also returns 0.
  if (previous != 0) {
    label = book.FindInList(label, previous);
    label = label ? book.NodeAt(label).nextSibling : 0;
  }
  return ArcOf(label);
}

namespace {

using Reader = std::size_t (Book::*)(std::uint16_t, char*, std::size_t) const;

WORD ReadText(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes, Reader read) {
  std::uint16_t k = FindNode(arcs, count);
  if (!k || !buffer) return 0;
  // Clears the whole buffer, so a read that falls short leaves zeros behind the text. The result
  // counts bytes read from the file, not the length of the text.
  std::memset(buffer, 0, bytes);
  return static_cast<WORD>((oidbook::TheBook().*read)(k, buffer, bytes));
}

}  // namespace

WORD OID_GETDESCR(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes) {
  return ReadText(arcs, count, buffer, bytes, &Book::ReadDescr);
}

WORD OID_GETREFER(const DWORD* arcs, WORD count, LPSTR buffer, WORD bytes) {
  return ReadText(arcs, count, buffer, bytes, &Book::ReadRefer);
}
