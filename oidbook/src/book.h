// The loaded compiled MIB: the four blocks of "OIDBOOK.BIN" decoded and validated once at load,
// so that no lookup can read outside them or loop.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "book_file.h"
#include "wintypes.h"

namespace oidbook {

struct Node {
  std::uint16_t parent = 0;
  std::uint16_t nextSibling = 0;
  std::uint16_t firstChild = 0;
  std::uint16_t name = 0;
  std::uint16_t descr = 0;
  std::uint16_t refer = 0;
  std::uint16_t access = 0;
  std::uint16_t syntax = 0;
  std::uint16_t flags = 0;
  std::uint16_t indexNode = 0;
  std::uint16_t size = 0;
  std::uint32_t arc = 0;
};

struct Trap {
  std::uint16_t enterprise = 0;  // offsets in the trap strings
  std::uint16_t name = 0;
  std::uint16_t descr = 0;
  std::uint32_t number = 0;
  bool generic = false;                // enterprise "SNMP"
  std::vector<std::uint32_t> arcs;     // the enterprise identifier, empty when it names none
};

// The deepest known node of an identifier and how many leading arcs it covers.
struct NodeMatch {
  std::uint16_t node = 0;
  std::uint16_t matched = 0;
};

// ASCII case-insensitive hashing of names, for the name index.
struct NameHash {
  std::size_t operator()(std::string_view s) const;
};
struct NameEqual {
  bool operator()(std::string_view a, std::string_view b) const;
};

class Book {
 public:
  // LOADMIB and UNLOADMIB: counted loads of one file.
  WORD Load(const char* path);
  void Unload();
  bool Loaded() const { return loaded_; }
  int LoadCount() const { return loadCount_; }

  // Node numbers run from 1 to NodeLimit() - 1; 0 is none.
  std::uint16_t NodeLimit() const { return static_cast<std::uint16_t>(nodes_.size()); }
  const Node& NodeAt(std::uint16_t k) const { return nodes_[k]; }
  std::uint16_t Top() const { return nodes_.size() > 1 ? 1 : 0; }
  const char* NameOf(std::uint16_t k) const {
    return reinterpret_cast<const char*>(names_.data()) + nodes_[k].name;
  }
  bool IsInner(std::uint16_t k) const { return nodes_[k].syntax == 0; }
  // Number of arcs from the top level down to the NodeAt (1 for a top-level node).
  std::uint16_t Depth(std::uint16_t k) const { return depth_[k]; }

  NodeMatch Deepest(const DWORD* arcs, WORD count) const;
  // The node of `arc` in the list starting at `first`, 0 when none.
  std::uint16_t FindInList(std::uint16_t first, std::uint32_t arc) const;

  // The node a name resolves to, nearest the top: through the index built at load.
  std::uint16_t FindName(std::string_view name) const;
  // The same answer by searching breadth-first from the list starting at `first`; level by
  // level, the child lists of one level are visited in the reverse of the order they were queued.
  std::uint16_t FindNameBreadthFirst(std::string_view name, std::uint16_t first) const;
  // Visits the nodes reachable from `first` in that breadth-first order until `visit` says stop.
  template <class Visit>
  std::uint16_t BreadthFirst(std::uint16_t first, Visit visit) const;

  // Reads a node's DESCRIPTION or REFERENCE text from the open file; the bytes read.
  std::size_t ReadDescr(std::uint16_t k, char* buffer, std::size_t bytes) const;
  std::size_t ReadRefer(std::uint16_t k, char* buffer, std::size_t bytes) const;

  std::size_t TrapCount() const { return traps_.size(); }
  const Trap& TrapAt(std::size_t i) const { return traps_[i]; }
  const char* TrapString(std::uint16_t offset) const {
    return reinterpret_cast<const char*>(trapStrings_.data()) + offset;
  }

 private:
  WORD ReadBlocks();
  bool DecodeAndValidate();
  bool ValidateLists();
  bool LabelsDistinct() const;
  void BuildIndex();
  void ResolveTrapEnterprises();
  void Clear();

  int loadCount_ = 0;
  bool loaded_ = false;
  BookFile file_;
  std::uint32_t descrArea_ = 0;
  std::uint32_t referArea_ = 0;
  std::vector<std::uint8_t> header_;
  std::vector<std::uint8_t> nodeBlock_;
  std::vector<std::uint8_t> names_;
  std::vector<std::uint8_t> trapBlock_;
  std::vector<std::uint8_t> trapStrings_;
  std::vector<Node> nodes_;
  std::vector<std::uint16_t> depth_;
  std::vector<Trap> traps_;
  std::unordered_map<std::string_view, std::uint16_t, NameHash, NameEqual> index_;
};

template <class Visit>
std::uint16_t Book::BreadthFirst(std::uint16_t first, Visit visit) const {
  std::vector<std::uint16_t> level;
  std::vector<std::uint16_t> next;
  if (first) level.push_back(first);
  while (!level.empty()) {
    next.clear();
    for (auto list = level.rbegin(); list != level.rend(); ++list) {
      for (std::uint16_t k = *list; k; k = nodes_[k].nextSibling) {
        if (visit(k)) return k;
        if (nodes_[k].syntax == 0 && nodes_[k].firstChild) next.push_back(nodes_[k].firstChild);
      }
    }
    level.swap(next);
  }
  return 0;
}

// The one book of the process, shared by every caller of the exports.
Book& TheBook();

// Turns a dotted text of numbers and names into arcs (STRING2OID without touching the text):
// the number of arcs, 0 when a component is unknown or the identifier does not fit in `max`.
WORD ParseOid(const Book& book, std::string_view text, DWORD* arcs, WORD max);

}  // namespace oidbook
