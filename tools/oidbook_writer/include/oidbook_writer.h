// Writes compiled MIB files ("OIDBOOK.BIN") from a description of the tree and the traps.
// Used by the MIB compiler and by tests that need books of a given shape.
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace oidbook_writer {

using Oid = std::vector<std::uint32_t>;

// A book that the format cannot hold (too many nodes, too much text, a broken tree).
class BookError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Label {
  std::string name;
  std::uint32_t value = 0;  // an INTEGER value as its 32-bit pattern
};

struct BookNode {
  Oid oid;           // the full identifier; its parent must be a node of the book too
  std::string name;
  std::uint16_t syntax = 0;  // 0 for an inner node
  std::uint16_t access = 0;  // bit 0 (labels present) is set by the writer
  std::uint16_t flags = 0;
  std::uint16_t size = 0;
  std::string descr;
  std::string refer;
  std::vector<Label> labels;  // enumeration labels, in the order OID_GETENUMVAL lists them
  Oid indexNode;              // the node OID_GETNEXTINDEX names; empty for none
};

struct BookTrap {
  std::string enterprise;  // "SNMP" for a generic trap, else the enterprise's name or dotted arcs
  std::string name;
  std::string descr;
  std::uint32_t number = 0;  // generic-trap number, or the specific-trap number
};

class BookWriter {
 public:
  // A second node at the same identifier is an error.
  void AddNode(BookNode node);
  void AddTrap(BookTrap trap);
  bool HasNode(const Oid& oid) const { return nodes_.count(oid) != 0; }

  // The file's bytes; BookError when the format cannot hold the book.
  std::vector<std::uint8_t> Build() const;
  void Write(const std::string& path) const;

 private:
  std::map<Oid, BookNode> nodes_;  // ordered: siblings come out by ascending arc
  std::vector<BookTrap> traps_;
};

}  // namespace oidbook_writer
