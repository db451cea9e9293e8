/*
 * Loads the compiled MIB into memory, checks it once, then finds nodes by arc path or by name.
 * Load reads the header and four blocks, decodes the records, checks their links and builds the
 * name index; a failure on the way clears the book again. Nodes refer to each other by record
 * number, with 0 ending a list, and to names by byte offset. Lookups follow these without bounds
 * checks, relying on the validation done before loaded_ is set. Descriptions and references stay
 * in the file, so file_ stays open until the last Unload.
 */
#include "book.h"

#include <algorithm>
#include <new>

#include "oidbook.h"
#include "oidbook_format.h"

namespace oidbook {

namespace fmt = oidbook::format;

namespace {

char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether a NUL ends the string at `offset` inside the block.
bool Terminated(const std::vector<std::uint8_t>& block, std::size_t offset) {
  // An offset at or past the end of the block skips the loop and counts as unterminated, so this
  // is the range check too.
  for (std::size_t i = offset; i < block.size(); ++i)
    if (block[i] == 0) return true;
  return false;
}

}  // namespace

// Folds each byte before mixing it in, because names that NameEqual calls equal must hash alike or
// the map would miss them.
std::size_t NameHash::operator()(std::string_view s) const {
  std::size_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(Fold(c))) * 1099511628211ull;
  return h;
}

bool NameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

Book& TheBook() {
  static Book book;
  return book;
}

WORD Book::Load(const char* path) {
  // Counted before the outcome is known, so that the Unload on failure takes back this call's
  // count. When a book is already loaded, the path is ignored.
  ++loadCount_;
  if (loaded_) return LOADMIB_OK;
  WORD status = LOADMIB_CANNOT_OPEN;
  if (path && file_.Open(HostPath(path))) status = ReadBlocks();
  if (status == LOADMIB_OK) {
    try {
      if (!DecodeAndValidate()) status = LOADMIB_DAMAGED;
    } catch (const std::bad_alloc&) {
      status = LOADMIB_NO_MEMORY;  // the decoded tables and the name index
    }
  }
  if (status != LOADMIB_OK) {
    // loaded_ was false, so the count was 0 before this call; it drops back to 0 and Clear
    // discards whatever was partly read.
    Unload();
    return status;
  }
  loaded_ = true;
  return LOADMIB_OK;
}

void Book::Unload() {
  // A surplus call changes nothing, so the count cannot go negative and upset a later load.
  if (loadCount_ == 0) return;
  if (--loadCount_ == 0) Clear();
}

void Book::Clear() {
  file_.Close();
  loaded_ = false;
  descrArea_ = referArea_ = 0;
  // Swapping with empties gives the memory back, so an unloaded book holds nothing.
  std::vector<std::uint8_t>().swap(header_);
  std::vector<std::uint8_t>().swap(nodeBlock_);
  std::vector<std::uint8_t>().swap(names_);
  std::vector<std::uint8_t>().swap(trapBlock_);
  std::vector<std::uint8_t>().swap(trapStrings_);
  std::vector<Node>().swap(nodes_);
  std::vector<std::uint16_t>().swap(depth_);
  std::vector<Trap>().swap(traps_);
  decltype(index_)().swap(index_);
}

WORD Book::ReadBlocks() {
  try {
    header_.assign(fmt::kHeaderSize, 0);
  } catch (const std::bad_alloc&) {
    return LOADMIB_NO_MEMORY;
  }
  if (file_.ReadAt(0, header_.data(), fmt::kHeaderSize) != fmt::kHeaderSize) return LOADMIB_SHORT_READ;
  if (header_[fmt::kVersionOffset] != fmt::kVersion) return LOADMIB_BAD_VERSION;
  descrArea_ = fmt::Get32(&header_[fmt::kDescrAreaOffset]);
  referArea_ = fmt::Get32(&header_[fmt::kReferAreaOffset]);

  struct Block {
    const fmt::BlockFields& fields;
    std::vector<std::uint8_t>& bytes;
  };
  Block blocks[] = {{fmt::kNodeBlock, nodeBlock_},
                    {fmt::kNameBlock, names_},
                    {fmt::kTrapBlock, trapBlock_},
                    {fmt::kTrapStringBlock, trapStrings_}};
  try {
    for (Block& b : blocks) b.bytes.assign(fmt::Get16(&header_[b.fields.size]), 0);
  } catch (const std::bad_alloc&) {
    return LOADMIB_NO_MEMORY;
  }
  for (Block& b : blocks) {
    std::uint32_t offset = fmt::Get32(&header_[b.fields.offset]);
    if (file_.ReadAt(offset, b.bytes.data(), b.bytes.size()) != b.bytes.size()) return LOADMIB_SHORT_READ;
    if (fmt::Checksum(b.bytes.data(), b.bytes.size()) != fmt::Get16(&header_[b.fields.checksum]))
      return LOADMIB_BAD_CHECKSUM;
  }
  return LOADMIB_OK;
}

// Order matters here: links are range-checked before ValidateLists follows them, and
// LabelsDistinct needs the depths ValidateLists sets.
bool Book::DecodeAndValidate() {
  if (nodeBlock_.size() % fmt::kNodeSize || trapBlock_.size() % fmt::kTrapSize) return false;
  const std::size_t count = nodeBlock_.size() / fmt::kNodeSize;
  nodes_.resize(count);
  // Record 0 keeps its default zeros, as 0 means no node. A block of 78 bytes gives count 3: nodes
  // 1 and 2 exist, and a link of 3 is refused.
  for (std::size_t k = 1; k < count; ++k) {
    const std::uint8_t* r = &nodeBlock_[k * fmt::kNodeSize];
    Node& n = nodes_[k];
    n.parent = fmt::Get16(r + fmt::kNodeParent);
    n.nextSibling = fmt::Get16(r + fmt::kNodeNextSibling);
    n.firstChild = fmt::Get16(r + fmt::kNodeFirstChild);
    n.name = fmt::Get16(r + fmt::kNodeName);
    n.descr = fmt::Get16(r + fmt::kNodeDescr);
    n.refer = fmt::Get16(r + fmt::kNodeRefer);
    n.access = fmt::Get16(r + fmt::kNodeAccess);
    n.syntax = fmt::Get16(r + fmt::kNodeSyntax);
    n.flags = fmt::Get16(r + fmt::kNodeFlags);
    n.indexNode = fmt::Get16(r + fmt::kNodeIndexNode);
    n.size = fmt::Get16(r + fmt::kNodeSizeField);
    n.arc = fmt::Get32(r + fmt::kNodeArc);
    if (n.parent >= count || n.nextSibling >= count || n.firstChild >= count || n.indexNode >= count)
      return false;
    if (!Terminated(names_, n.name)) return false;
  }
  if (!ValidateLists() || !LabelsDistinct()) return false;

  const std::size_t trapCount = trapBlock_.size() / fmt::kTrapSize;
  traps_.resize(trapCount);
  for (std::size_t i = 0; i < trapCount; ++i) {
    const std::uint8_t* r = &trapBlock_[i * fmt::kTrapSize];
    Trap& t = traps_[i];
    t.enterprise = fmt::Get16(r + fmt::kTrapEnterprise);
    t.name = fmt::Get16(r + fmt::kTrapName);
    t.descr = fmt::Get16(r + fmt::kTrapDescr);
    t.number = fmt::Get32(r + fmt::kTrapNumber);
    if (!Terminated(trapStrings_, t.enterprise) || !Terminated(trapStrings_, t.name) ||
        !Terminated(trapStrings_, t.descr))
      return false;
  }
  BuildIndex();
  ResolveTrapEnterprises();
  return true;
}

// Every list the lookups walk (the top-level chain and each node's children) must form a tree:
// each node in at most one list, once, with `parent` naming the list's owner. That rules out
// cycles through siblings, children and parents alike.
bool Book::ValidateLists() {
  depth_.assign(nodes_.size(), 0);
  std::vector<std::uint16_t> owners;  // nodes whose child lists are still to be checked
  auto walk = [&](std::uint16_t first, std::uint16_t owner) {
    std::uint16_t d = owner ? static_cast<std::uint16_t>(depth_[owner] + 1) : 1;
    for (std::uint16_t k = first; k; k = nodes_[k].nextSibling) {
      // depth_ doubles as the visited mark, since a walked node gets at least 1. If sibling 2
      // points back to 1, the second visit to 1 finds its depth set and fails. Nodes that no list
      // reaches keep 0 and are accepted.
      if (depth_[k] || nodes_[k].parent != owner) return false;
      depth_[k] = d;
      if (nodes_[k].firstChild) owners.push_back(k);
    }
    return true;
  };
  if (!walk(Top(), 0)) return false;
  while (!owners.empty()) {
    std::uint16_t owner = owners.back();
    owners.pop_back();
    if (!walk(nodes_[owner].firstChild, owner)) return false;
  }
  return true;
}

// Callers list enumerations by asking for the value after the previous one; a value given
// twice would send them round for ever.
bool Book::LabelsDistinct() const {
  std::vector<std::uint32_t> values;
  for (std::size_t k = 1; k < nodes_.size(); ++k) {
    // Unreached nodes must be skipped: ValidateLists did not walk their lists, so one could run in
    // a circle and never end.
    if (!(nodes_[k].access & 1) || nodes_[k].syntax == 0 || !depth_[k]) continue;
    values.clear();
    for (std::uint16_t l = nodes_[k].firstChild; l; l = nodes_[l].nextSibling) values.push_back(nodes_[l].arc);
    // Sorting brings equal values together: 3, 1, 3 becomes 1, 3, 3.
    std::sort(values.begin(), values.end());
    if (std::adjacent_find(values.begin(), values.end()) != values.end()) return false;
  }
  return true;
}

// The keys are views into names_, which must stay unchanged while the index is in use. The walk
// goes down level by level and not below leaves, so a shared name maps to its shallowest node and
// enumeration labels are left out.
void Book::BuildIndex() {
  index_.reserve(nodes_.size());
  BreadthFirst(Top(), [&](std::uint16_t k) {
    index_.try_emplace(std::string_view(NameOf(k)), k);  // the first one met stays
    return false;
  });
}

std::uint16_t Book::FindName(std::string_view n) const {
  auto it = index_.find(n);
  return it == index_.end() ? 0 : it->second;
}

std::uint16_t Book::FindNameBreadthFirst(std::string_view n, std::uint16_t first) const {
  NameEqual equal;
  return BreadthFirst(first, [&](std::uint16_t k) { return equal(NameOf(k), n); });
}

// Resolves each enterprise text to arcs once, at load. ParseOid returns 0 for an unknown name or
// for more than 128 arcs, which leaves `arcs` empty; generic traps have empty arcs too, and only
// `generic` tells the two apart.
void Book::ResolveTrapEnterprises() {
  std::vector<DWORD> arcs(128);
  for (Trap& t : traps_) {
    std::string_view enterprise = TrapString(t.enterprise);
    t.generic = NameEqual()(enterprise, fmt::kGenericEnterprise);
    if (t.generic) continue;
    WORD n = ParseOid(*this, enterprise, arcs.data(), static_cast<WORD>(arcs.size()));
    t.arcs.assign(arcs.begin(), arcs.begin() + n);
  }
}

std::uint16_t Book::FindInList(std::uint16_t first, std::uint32_t arc) const {
  for (std::uint16_t k = first; k; k = nodes_[k].nextSibling)
    if (nodes_[k].arc == arc) return k;
  return 0;
}

NodeMatch Book::Deepest(const DWORD* arcs, WORD count) const {
  NodeMatch m;
  if (!arcs) return m;
  std::uint16_t list = Top();
  for (WORD i = 0; i < count && list; ++i) {
    std::uint16_t k = FindInList(list, arcs[i]);
    if (!k) break;
    m.node = k;
    m.matched = static_cast<std::uint16_t>(i + 1);
    list = nodes_[k].syntax == 0 ? nodes_[k].firstChild : 0;  // behind a leaf come instance arcs
  }
  return m;
}

std::size_t Book::ReadDescr(std::uint16_t k, char* buffer, std::size_t bytes) const {
  // Widened to 64 bits so that a large area start plus the offset cannot wrap round to the front
  // of the file.
  return file_.ReadAt(static_cast<std::uint64_t>(descrArea_) + nodes_[k].descr, buffer, bytes);
}

std::size_t Book::ReadRefer(std::uint16_t k, char* buffer, std::size_t bytes) const {
  return file_.ReadAt(static_cast<std::uint64_t>(referArea_) + nodes_[k].refer, buffer, bytes);
}

}  // namespace oidbook
