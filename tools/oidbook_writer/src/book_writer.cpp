/*
 * Turns the collected nodes and traps into the bytes of a book and writes them to disk. Build
 * makes the checks that need the whole tree, so a parent may be added after its child. It numbers
 * the nodes first, then fills one record per node and label while the string pools hand out
 * offsets, and last appends each block or area to the file and notes its place in the header.
 * Number 0 means no node throughout, and passing a limit ends the work with a BookError.
 */
#include <cstdio>
#include <fstream>
#include <set>

#include "oidbook_format.h"
#include "oidbook_writer.h"
#include "string_pool.h"

namespace oidbook_writer {

namespace fmt = oidbook::format;

namespace {

std::string Dotted(const Oid& oid) {
  std::string s;
  for (std::uint32_t arc : oid) s += (s.empty() ? "" : ".") + std::to_string(arc);
  return s;
}

std::string Describe(const BookNode& n) { return "node " + n.name + " (" + Dotted(n.oid) + ")"; }

// Links are record numbers, where 0 stands for no node. The name, descr and refer fields are
// offsets into their pools, where 0 is the empty string.
struct Record {
  std::uint16_t parent = 0, nextSibling = 0, firstChild = 0, name = 0, descr = 0, refer = 0;
  std::uint16_t access = 0, syntax = 0, flags = 0, indexNode = 0, size = 0;
  std::uint32_t arc = 0;
};

// Just the start of a text has to be addressable: the last one may run on past 64 KB, because
// PutArea stores the area's size in 32 bits.
std::uint16_t TextOffset(StringPool& pool, const std::string& text, const char* kind, const BookNode& n) {
  std::size_t offset = pool.Add(text);
  if (offset >= fmt::kTextAreaAddressable)
    throw BookError(std::string("the ") + kind + " of " + Describe(n) + " starts past the 64 KB that the format addresses");
  return static_cast<std::uint16_t>(offset);
}

// Names are stored NUL-terminated, so a NUL inside one would cut it short for a reader that stops
// there.
void CheckName(const std::string& name, const std::string& of) {
  if (name.empty()) throw BookError(of + " has no name");
  if (name.find('\0') != std::string::npos) throw BookError(of + " has a NUL in its name");
}

void PutBlock(std::vector<std::uint8_t>& file, const fmt::BlockFields& fields, const std::vector<std::uint8_t>& block,
               const char* kind) {
  if (block.size() > fmt::kMaxBlockSize)
    throw BookError(std::string("the ") + kind + " take " + std::to_string(block.size()) +
                    " bytes; the format holds at most 65535");
  fmt::Put32(&file[fields.offset], static_cast<std::uint32_t>(file.size()));
  fmt::Put16(&file[fields.size], static_cast<std::uint16_t>(block.size()));
  fmt::Put16(&file[fields.checksum], fmt::Checksum(block.data(), block.size()));
  file.insert(file.end(), block.begin(), block.end());
}

void PutArea(std::vector<std::uint8_t>& file, std::size_t offsetField, std::size_t sizeField,
              const std::vector<std::uint8_t>& area) {
  if (file.size() + area.size() > 0xFFFFFFFFu) throw BookError("the book exceeds 4 GB");
  fmt::Put32(&file[offsetField], static_cast<std::uint32_t>(file.size()));
  fmt::Put32(&file[sizeField], static_cast<std::uint32_t>(area.size()));
  file.insert(file.end(), area.begin(), area.end());
}

}  // namespace

void BookWriter::AddNode(BookNode node) {
  if (node.oid.empty()) throw BookError("node " + node.name + " has no identifier");
  // The copy serves as the key and in the error text, since node may already be moved from when
  // emplace finds a duplicate.
  Oid oid = node.oid;
  if (!nodes_.emplace(oid, std::move(node)).second) throw BookError("two nodes at " + Dotted(oid));
}

void BookWriter::AddTrap(BookTrap trap) { traps_.push_back(std::move(trap)); }

std::vector<std::uint8_t> BookWriter::Build() const {
  // Number the nodes in the map's order (depth first, siblings by ascending arc), each object's
  // labels right after it.
  std::map<Oid, std::uint16_t> numbers;
  std::size_t count = 0;
  for (const auto& [oid, n] : nodes_) {
    count += 1 + n.labels.size();
    if (count > fmt::kMaxNodes)
      throw BookError("the book needs more than " + std::to_string(fmt::kMaxNodes) +
                      " nodes (enumeration labels included), the most the format holds");
    // With iso, org, an object with two labels and a second object, the numbers are 1, 2, 3 and 6:
    // the third step raises count to 5, and 5 - 2 gives 3, leaving 4 and 5 to the labels.
    numbers[oid] = static_cast<std::uint16_t>(count - n.labels.size());
  }

  // Record 0 is never given to a node, hence the extra element.
  std::vector<Record> records(count + 1);
  StringPool names, descrs, refers;
  std::map<std::uint16_t, std::uint16_t> lastChild;  // parent number -> last child linked so far
  // Appends k to the parent's chain of children. Nodes arrive by ascending arc and labels in list
  // order, so nothing is sorted here. Top-level nodes have parent 0: they are chained as siblings
  // too, but record 0 gets no first child.
  auto link = [&](std::uint16_t parent, std::uint16_t k) {
    auto it = lastChild.find(parent);
    if (it == lastChild.end()) {
      if (parent) records[parent].firstChild = k;
    } else {
      records[it->second].nextSibling = k;
    }
    lastChild[parent] = k;
    records[k].parent = parent;
  };

  for (const auto& [oid, n] : nodes_) {
    CheckName(n.name, Describe(n));
    std::uint16_t k = numbers[oid];
    std::uint16_t parent = 0;
    if (oid.size() > 1) {
      Oid up(oid.begin(), oid.end() - 1);
      auto p = nodes_.find(up);
      if (p == nodes_.end()) throw BookError(Describe(n) + " has no parent node at " + Dotted(up));
      // A nonzero syntax marks an object, whose child links are kept for its labels.
      if (p->second.syntax != 0) throw BookError(Describe(n) + " lies below the object " + p->second.name);
      parent = numbers[up];
    }
    link(parent, k);
    Record& r = records[k];
    r.arc = oid.back();
    std::size_t nameOffset = names.Add(n.name);
    if (nameOffset > fmt::kMaxBlockSize) throw BookError("the names exceed the 64 KB of the name block");
    r.name = static_cast<std::uint16_t>(nameOffset);
    r.descr = TextOffset(descrs, n.descr, "description", n);
    r.refer = TextOffset(refers, n.refer, "reference", n);
    r.syntax = n.syntax;
    r.flags = n.flags;
    r.size = n.size;
    // The caller's labels bit is dropped and set again from the list, so the two cannot disagree.
    r.access = static_cast<std::uint16_t>((n.access & ~fmt::kAccessEnumerated) |
                                          (n.labels.empty() ? 0 : fmt::kAccessEnumerated));
    if (!n.indexNode.empty()) {
      // All numbers were given out in the first pass, so the index may name a node that comes
      // later in the order.
      auto idx = numbers.find(n.indexNode);
      if (idx == numbers.end()) throw BookError("the index of " + Describe(n) + " names no node: " + Dotted(n.indexNode));
      r.indexNode = idx->second;
    }
    if (!n.labels.empty() && n.syntax == 0) throw BookError(Describe(n) + " is an inner node with enumeration labels");
    std::set<std::uint32_t> values;
    for (std::size_t i = 0; i < n.labels.size(); ++i) {
      const Label& label = n.labels[i];
      CheckName(label.name, "a label of " + Describe(n));
      if (!values.insert(label.value).second)
        throw BookError(Describe(n) + " has two labels for " + std::to_string(label.value));
      // Matches the gap left by the numbering pass: an object numbered 3 has its labels at 4, 5
      // and so on.
      std::uint16_t l = static_cast<std::uint16_t>(k + 1 + i);
      link(k, l);
      std::size_t labelOffset = names.Add(label.name);
      if (labelOffset > fmt::kMaxBlockSize) throw BookError("the names exceed the 64 KB of the name block");
      records[l].name = static_cast<std::uint16_t>(labelOffset);
      records[l].arc = label.value;
      records[l].syntax = n.syntax;  // never 0: labels are not descended into
    }
  }

  std::vector<std::uint8_t> nodeBlock(records.size() * fmt::kNodeSize, 0);
  for (std::size_t k = 1; k < records.size(); ++k) {
    const Record& r = records[k];
    std::uint8_t* p = &nodeBlock[k * fmt::kNodeSize];
    fmt::Put16(p + fmt::kNodeParent, r.parent);
    fmt::Put16(p + fmt::kNodeNextSibling, r.nextSibling);
    fmt::Put16(p + fmt::kNodeFirstChild, r.firstChild);
    fmt::Put16(p + fmt::kNodeName, r.name);
    fmt::Put16(p + fmt::kNodeDescr, r.descr);
    fmt::Put16(p + fmt::kNodeRefer, r.refer);
    fmt::Put16(p + fmt::kNodeAccess, r.access);
    fmt::Put16(p + fmt::kNodeSyntax, r.syntax);
    fmt::Put16(p + fmt::kNodeFlags, r.flags);
    fmt::Put16(p + fmt::kNodeIndexNode, r.indexNode);
    fmt::Put16(p + fmt::kNodeSizeField, r.size);
    fmt::Put32(p + fmt::kNodeArc, r.arc);
  }
  // Without nodes the block would still hold the blank record 0; it is written with size 0
  // instead.
  if (nodes_.empty()) nodeBlock.clear();

  if (traps_.size() > fmt::kMaxTraps)
    throw BookError("the book has " + std::to_string(traps_.size()) + " traps; the format holds at most " +
                    std::to_string(fmt::kMaxTraps));
  StringPool trapStrings;
  std::vector<std::uint8_t> trapBlock(traps_.size() * fmt::kTrapSize, 0);
  for (std::size_t i = 0; i < traps_.size(); ++i) {
    const BookTrap& t = traps_[i];
    CheckName(t.name, "trap " + std::to_string(i));
    std::uint8_t* p = &trapBlock[i * fmt::kTrapSize];
    std::size_t offsets[] = {trapStrings.Add(t.enterprise), trapStrings.Add(t.name), trapStrings.Add(t.descr)};
    for (std::size_t offset : offsets)
      if (offset > fmt::kMaxBlockSize)
        throw BookError("the trap strings exceed 64 KB at trap " + t.name);
    fmt::Put16(p + fmt::kTrapEnterprise, static_cast<std::uint16_t>(offsets[0]));
    fmt::Put16(p + fmt::kTrapName, static_cast<std::uint16_t>(offsets[1]));
    fmt::Put16(p + fmt::kTrapDescr, static_cast<std::uint16_t>(offsets[2]));
    fmt::Put32(p + fmt::kTrapNumber, t.number);
  }

  std::vector<std::uint8_t> file(fmt::kHeaderSize, 0);
  file[fmt::kVersionOffset] = fmt::kVersion;
  // The blocks and areas follow the header in the order of these calls. The four blocks have
  // 16-bit sizes and a checksum; the two areas have 32-bit sizes and no checksum.
  PutBlock(file, fmt::kNodeBlock, nodeBlock, "nodes");
  PutBlock(file, fmt::kNameBlock, names.Bytes(), "names");
  PutBlock(file, fmt::kTrapBlock, trapBlock, "trap records");
  PutBlock(file, fmt::kTrapStringBlock, trapStrings.Bytes(), "trap strings");
  PutArea(file, fmt::kDescrAreaOffset, fmt::kDescrAreaSize, descrs.Bytes());
  PutArea(file, fmt::kReferAreaOffset, fmt::kReferAreaSize, refers.Bytes());
  return file;
}

void BookWriter::Write(const std::string& path) const {
  // Built before a file is opened, so a book the format cannot hold leaves the old file as it was.
  std::vector<std::uint8_t> bytes = Build();
  std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw BookError("cannot write " + temporary);
  }
  // The inner scope has closed the stream by now. The file at path changes by this rename alone,
  // not while bytes are being written.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw BookError("cannot replace " + path);
}

}  // namespace oidbook_writer
