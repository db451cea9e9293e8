#include <cstring>

#include "book.h"

namespace oidbook {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal arc; false when the text is not all digits or the number needs more than 32 bits.
bool ParseArc(std::string_view text, std::uint32_t& arc) {
  std::uint64_t v = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
    if (v > 0xFFFFFFFFu) return false;
  }
  arc = static_cast<std::uint32_t>(v);
  return true;
}

// Writes the arcs from below `above` (0: from the top) down to `node` at arcs[at...].
bool WritePath(const Book& book, std::uint16_t node, std::uint16_t above, DWORD* arcs, WORD at, WORD max) {
  std::size_t depth = book.Depth(node) - (above ? book.Depth(above) : 0);
  if (at + depth > max) return false;
  std::size_t i = at + depth;
  for (std::uint16_t k = node; k != above; k = book.NodeAt(k).parent) arcs[--i] = book.NodeAt(k).arc;
  return true;
}

}  // namespace

WORD ParseOid(const Book& book, std::string_view text, DWORD* arcs, WORD max) {
  constexpr std::uint16_t kUnknown = 0xFFFF;  // the prefix names no node
  WORD n = 0;
  std::uint16_t current = 0;  // node named by the components so far; 0 before the first
  std::size_t pos = 0;
  do {
    std::size_t dot = text.find('.', pos);
    std::string_view part = text.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    pos = dot == std::string_view::npos ? text.size() : dot + 1;
    if (!part.empty() && IsDigit(part[0])) {
      std::uint32_t arc;
      if (!ParseArc(part, arc) || n >= max) return 0;
      arcs[n++] = arc;
      std::uint16_t list = current == 0 ? book.Top()
                           : current != kUnknown && book.IsInner(current) ? book.NodeAt(current).firstChild
                                                                            : 0;
      std::uint16_t k = book.FindInList(list, arc);
      current = k ? k : kUnknown;
      continue;
    }
    std::uint16_t found;
    if (n == 0) {
      found = book.FindName(part);
    } else {
      // A name after a prefix is looked for below the node the prefix names.
      if (current == kUnknown || !book.IsInner(current)) return 0;
      found = book.FindNameBreadthFirst(part, book.NodeAt(current).firstChild);
    }
    if (!found || !WritePath(book, found, n == 0 ? 0 : current, arcs, n, max)) return 0;
    n = static_cast<WORD>(n + book.Depth(found) - (n == 0 ? 0 : book.Depth(current)));
    current = found;
  } while (pos < text.size());
  return n;
}

}  // namespace oidbook
