/*
 * Loads the compiled MIB into memory, checks it once, then answers lookups by number and by name
 * from the decoded tables. load() reads the header and the four blocks, and decode_and_validate()
 * turns them into nodes and traps, refusing broken links before a list walk could follow them. The
 * name index is built next and the trap enterprises are resolved last, because their names are
 * parsed through that index. The lookups make no cycle checks of their own and rest on what
 * loading established. Description and reference texts are read on demand from the file, which
 * stays open until the last unload.
 */
#include "book.h"

#include <algorithm>
#include <new>

#include "oidbook.h"
#include "oidbook_format.h"

namespace oidbook {

namespace fmt = oidbook::format;

namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether a NUL ends the string at `offset` inside the block.
bool terminated(const std::vector<std::uint8_t>& block, std::size_t offset) {
  // An offset at or past the end of the block fails too, since the loop then finds no NUL.
  for (std::size_t i = offset; i < block.size(); ++i)
    if (block[i] == 0) return true;
  return false;
}

}  // namespace

std::size_t NameHash::operator()(std::string_view s) const {
  std::size_t h = 1469598103934665603ull;
  // Folding before mixing gives names that differ only in ASCII case the same hash, which the map
  // needs because NameEqual treats them as equal.
  for (char c : s) h = (h ^ static_cast<unsigned char>(fold(c))) * 1099511628211ull;
  return h;
}

bool NameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

Book& the_book() {
  static Book book;
  return book;
}

WORD Book::load(const char* path) {
  // Counted before the outcome is known; a failed load gives its count back through unload().
  // While a book is loaded, a further call only adds to the count and ignores its path.
  ++loadCount_;
  if (loaded_) return LOADMIB_OK;
  WORD status = LOADMIB_CANNOT_OPEN;
  if (path && file_.open(host_path(path))) status = read_blocks();
  if (status == LOADMIB_OK) {
    try {
      if (!decode_and_validate()) status = LOADMIB_DAMAGED;
    } catch (const std::bad_alloc&) {
      status = LOADMIB_NO_MEMORY;  // the decoded tables and the name index
    }
  }
  if (status != LOADMIB_OK) {
    // Nothing was loaded before this call, so the count drops from 1 to 0 and clear() discards the
    // half-filled tables and closes the file.
    unload();
    return status;
  }
  loaded_ = true;
  return LOADMIB_OK;
}

void Book::unload() {
  // A surplus unload is ignored, which keeps the count from going negative.
  if (loadCount_ == 0) return;
  if (--loadCount_ == 0) clear();
}

void Book::clear() {
  file_.close();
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

WORD Book::read_blocks() {
  try {
    header_.assign(fmt::kHeaderSize, 0);
  } catch (const std::bad_alloc&) {
    return LOADMIB_NO_MEMORY;
  }
  if (file_.read_at(0, header_.data(), fmt::kHeaderSize) != fmt::kHeaderSize) return LOADMIB_SHORT_READ;
  if (header_[fmt::kVersionOffset] != fmt::kVersion) return LOADMIB_BAD_VERSION;
  descrArea_ = fmt::get32(&header_[fmt::kDescrAreaOffset]);
  referArea_ = fmt::get32(&header_[fmt::kReferAreaOffset]);

  struct Block {
    const fmt::BlockFields& fields;
    std::vector<std::uint8_t>& bytes;
  };
  Block blocks[] = {{fmt::kNodeBlock, nodeBlock_},
                    {fmt::kNameBlock, names_},
                    {fmt::kTrapBlock, trapBlock_},
                    {fmt::kTrapStringBlock, trapStrings_}};
  try {
    // Sizes are 16-bit, so a damaged header can ask for at most 65535 bytes per block.
    for (Block& b : blocks) b.bytes.assign(fmt::get16(&header_[b.fields.size]), 0);
  } catch (const std::bad_alloc&) {
    return LOADMIB_NO_MEMORY;
  }
  for (Block& b : blocks) {
    std::uint32_t offset = fmt::get32(&header_[b.fields.offset]);
    if (file_.read_at(offset, b.bytes.data(), b.bytes.size()) != b.bytes.size()) return LOADMIB_SHORT_READ;
    if (fmt::checksum(b.bytes.data(), b.bytes.size()) != fmt::get16(&header_[b.fields.checksum]))
      return LOADMIB_BAD_CHECKSUM;
  }
  return LOADMIB_OK;
}

bool Book::decode_and_validate() {
  if (nodeBlock_.size() % fmt::kNodeSize || trapBlock_.size() % fmt::kTrapSize) return false;
  // Record 0 counts here although it is no node: a block of 78 bytes gives 3 records, so nodes 1
  // and 2.
  const std::size_t count = nodeBlock_.size() / fmt::kNodeSize;
  nodes_.resize(count);
  for (std::size_t k = 1; k < count; ++k) {
    const std::uint8_t* r = &nodeBlock_[k * fmt::kNodeSize];
    Node& n = nodes_[k];
    n.parent = fmt::get16(r + fmt::kNodeParent);
    n.nextSibling = fmt::get16(r + fmt::kNodeNextSibling);
    n.firstChild = fmt::get16(r + fmt::kNodeFirstChild);
    n.name = fmt::get16(r + fmt::kNodeName);
    n.descr = fmt::get16(r + fmt::kNodeDescr);
    n.refer = fmt::get16(r + fmt::kNodeRefer);
    n.access = fmt::get16(r + fmt::kNodeAccess);
    n.syntax = fmt::get16(r + fmt::kNodeSyntax);
    n.flags = fmt::get16(r + fmt::kNodeFlags);
    n.indexNode = fmt::get16(r + fmt::kNodeIndexNode);
    n.size = fmt::get16(r + fmt::kNodeSizeField);
    n.arc = fmt::get32(r + fmt::kNodeArc);
    // Later code indexes nodes_ with these links unchecked. With 3 records a link may be 0 (none),
    // 1 or 2.
    if (n.parent >= count || n.nextSibling >= count || n.firstChild >= count || n.indexNode >= count)
      return false;
    if (!terminated(names_, n.name)) return false;
  }
  // The order matters: labels_distinct() walks child lists and would not return from a cyclic one.
  if (!validate_lists() || !labels_distinct()) return false;

  const std::size_t trapCount = trapBlock_.size() / fmt::kTrapSize;
  traps_.resize(trapCount);
  for (std::size_t i = 0; i < trapCount; ++i) {
    const std::uint8_t* r = &trapBlock_[i * fmt::kTrapSize];
    Trap& t = traps_[i];
    t.enterprise = fmt::get16(r + fmt::kTrapEnterprise);
    t.name = fmt::get16(r + fmt::kTrapName);
    t.descr = fmt::get16(r + fmt::kTrapDescr);
    t.number = fmt::get32(r + fmt::kTrapNumber);
    if (!terminated(trapStrings_, t.enterprise) || !terminated(trapStrings_, t.name) ||
        !terminated(trapStrings_, t.descr))
      return false;
  }
  build_index();
  resolve_trap_enterprises();
  return true;
}

// Every list the lookups walk (the top-level chain and each node's children) must form a tree:
// each node in at most one list, once, with `parent` naming the list's owner. That rules out
// cycles through siblings, children and parents alike.
bool Book::validate_lists() {
  // A depth of 0 also means "not reached yet", so this table doubles as the visited mark.
  depth_.assign(nodes_.size(), 0);
  std::vector<std::uint16_t> owners;  // nodes whose child lists are still to be checked
  auto walk = [&](std::uint16_t first, std::uint16_t owner) {
    std::uint16_t d = owner ? static_cast<std::uint16_t>(depth_[owner] + 1) : 1;
    for (std::uint16_t k = first; k; k = nodes_[k].nextSibling) {
      // If node 1 links to sibling 2 and 2 links back to 1, the second visit to 1 finds its depth
      // already set and the file is refused.
      if (depth_[k] || nodes_[k].parent != owner) return false;
      depth_[k] = d;
      if (nodes_[k].firstChild) owners.push_back(k);
    }
    return true;
  };
  if (!walk(top(), 0)) return false;
  // An explicit stack instead of recursion, so a deep tree does not use up the call stack. Nodes
  // that no list reaches keep depth 0 and are not an error.
  while (!owners.empty()) {
    std::uint16_t owner = owners.back();
    owners.pop_back();
    if (!walk(nodes_[owner].firstChild, owner)) return false;
  }
  return true;
}

// Callers list enumerations by asking for the value after the previous one; a value given
// twice would send them round for ever.
bool Book::labels_distinct() const {
  std::vector<std::uint32_t> values;
  for (std::size_t k = 1; k < nodes_.size(); ++k) {
    // Only leaves marked as enumerated are checked. Unreached nodes are skipped because
    // validate_lists() has not checked their child lists.
    if (!(nodes_[k].access & 1) || nodes_[k].syntax == 0 || !depth_[k]) continue;
    values.clear();
    for (std::uint16_t l = nodes_[k].firstChild; l; l = nodes_[l].nextSibling) values.push_back(nodes_[l].arc);
    // Sorting puts equal values side by side: 3, 1, 3 becomes 1, 3, 3 and is refused.
    std::sort(values.begin(), values.end());
    if (std::adjacent_find(values.begin(), values.end()) != values.end()) return false;
  }
  return true;
}

void Book::build_index() {
  index_.reserve(nodes_.size());
  breadth_first(top(), [&](std::uint16_t k) {
    // The keys are views into names_, so that block must stay unchanged while the index is in use.
    // Returning false keeps the visit going through the whole tree.
    index_.try_emplace(std::string_view(name(k)), k);  // the first one met stays
    return false;
  });
}

std::uint16_t Book::find_name(std::string_view n) const {
  auto it = index_.find(n);
  return it == index_.end() ? 0 : it->second;
}

std::uint16_t Book::find_name_breadth_first(std::string_view n, std::uint16_t first) const {
  NameEqual equal;
  return breadth_first(first, [&](std::uint16_t k) { return equal(name(k), n); });
}

void Book::resolve_trap_enterprises() {
  std::vector<DWORD> arcs(128);
  for (Trap& t : traps_) {
    std::string_view enterprise = trap_string(t.enterprise);
    t.generic = NameEqual()(enterprise, fmt::kGenericEnterprise);
    if (t.generic) continue;
    // An unknown name or an identifier of more than 128 arcs gives 0, which leaves the trap's arcs
    // empty without failing the load.
    WORD n = parse_oid(*this, enterprise, arcs.data(), static_cast<WORD>(arcs.size()));
    t.arcs.assign(arcs.begin(), arcs.begin() + n);
  }
}

std::uint16_t Book::find_in_list(std::uint16_t first, std::uint32_t arc) const {
  for (std::uint16_t k = first; k; k = nodes_[k].nextSibling)
    if (nodes_[k].arc == arc) return k;
  return 0;
}

NodeMatch Book::deepest(const DWORD* arcs, WORD count) const {
  NodeMatch m;
  if (!arcs) return m;
  std::uint16_t list = top();
  for (WORD i = 0; i < count && list; ++i) {
    std::uint16_t k = find_in_list(list, arcs[i]);
    if (!k) break;
    m.node = k;
    m.matched = static_cast<std::uint16_t>(i + 1);
    // A leaf's children can be enumeration labels, and an instance arc must not be taken for one.
    // If 1.3 is a leaf, 1.3.0 stops at node 1.3 with two arcs matched.
    list = nodes_[k].syntax == 0 ? nodes_[k].firstChild : 0;  // behind a leaf come instance arcs
  }
  return m;
}

std::size_t Book::read_descr(std::uint16_t k, char* buffer, std::size_t bytes) const {
  // The sum is made in 64 bits, so an area near the 4 GB mark does not wrap round to the start of
  // the file.
  return file_.read_at(static_cast<std::uint64_t>(descrArea_) + nodes_[k].descr, buffer, bytes);
}

std::size_t Book::read_refer(std::uint16_t k, char* buffer, std::size_t bytes) const {
  return file_.read_at(static_cast<std::uint64_t>(referArea_) + nodes_[k].refer, buffer, bytes);
}

}  // namespace oidbook
