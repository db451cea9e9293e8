/*
 * Turns the two binary forms of a trap table into one TrapTable. Both readers wrap their bytes in
 * a Reader, whose cursor moves forward and whose number and text reads refuse to pass the end;
 * they take the marked or short header and then hand the cursor to ReadEntries for the shared
 * entry loop. On failure the table may already hold the name or the entries read so far, so the
 * status decides whether its content counts.
 */
#include "trap_table_forms.h"

#include <cstring>
#include <set>

#include "farpool.h"

namespace alertvoy {

namespace {

class Reader {
 public:
  Reader(const BYTE* bytes, size_t size) : bytes_(bytes), size_(size) {}
  bool Word(DWORD& value) { return Number(2, value); }
  bool Dword(DWORD& value) { return Number(4, value); }
  bool Text(std::string& text) {
    if (at_ >= size_) return false;
    const void* nul = std::memchr(bytes_ + at_, 0, size_ - at_);
    if (!nul) return false;
    const size_t end = static_cast<size_t>(static_cast<const BYTE*>(nul) - bytes_);
    text.assign(reinterpret_cast<const char*>(bytes_ + at_), end - at_);
    at_ = end + 1;
    return true;
  }
  // Not bounds-checked here; the block reader calls it only once the size is known to be at least
  // 4.
  void Skip(size_t n) { at_ += n; }

 private:
  bool Number(size_t width, DWORD& value) {
    // The first test keeps size_ - width from wrapping: with size_ 3 and width 4 the read fails at
    // once.
    if (size_ < width || at_ > size_ - width) return false;
    value = 0;
    std::memcpy(&value, bytes_ + at_, width);
    at_ += width;
    return true;
  }
  const BYTE* bytes_;
  size_t size_;
  size_t at_ = 0;
};

// The count and entries after the header; `idWidth` is 2 for a resource and 4 for a block.
TableStatus ReadEntries(Reader& in, DWORD count, size_t idWidth, TrapTable& table) {
  std::set<DWORD> ids;
  for (DWORD i = 0; i < count; ++i) {
    TrapEntryFields entry;
    DWORD enabled = 0;
    if (!(idWidth == 2 ? in.Word(entry.trapId) : in.Dword(entry.trapId))) return TableStatus::Truncated;
    if (entry.trapId == 0 || !ids.insert(entry.trapId).second) return TableStatus::BadTrapId;
    if (!in.Word(enabled) || !in.Text(entry.name) || !in.Text(entry.description)) return TableStatus::Truncated;
    entry.enabled = static_cast<SHORT>(enabled) != 0;
    table.entries.push_back(std::move(entry));
  }
  return TableStatus::Ok;
}

}  // namespace

TableStatus ReadTrapTableResource(const BYTE* bytes, size_t size, TrapTable& table) {
  table = {};
  Reader in(bytes, size);
  DWORD first = 0, count = 0;
  if (!in.Word(first)) return TableStatus::Truncated;
  // 0xFFFF marks the long header; any other first word is itself the entry count, so 3 means that
  // three entries follow directly.
  if (first == 0xFFFF) {
    DWORD version = 0;
    if (!in.Word(version)) return TableStatus::Truncated;
    if (version != 0) return TableStatus::BadVersion;
    if (!in.Text(table.agentName) || !in.Word(count)) return TableStatus::Truncated;
    table.marked = true;
  } else {
    count = first;
  }
  return ReadEntries(in, count, 2, table);
}

TableStatus ReadTrapTableBlock(const BYTE* block, TrapTable& table) {
  table = {};
  DWORD size = 0;
  std::memcpy(&size, block, 4);
  // A result of 0xFFFFFFFF sets no bound; otherwise a block that claims 500 bytes in an allocation
  // of 200 is read as 200.
  const DWORD allocated = FarBlockSize(block);
  if (allocated != 0xFFFFFFFFu && size > allocated) size = allocated;
  if (size < 4) return TableStatus::Truncated;
  Reader in(block, size);
  in.Skip(4);
  DWORD first = 0, count = 0;
  if (!in.Dword(first)) return TableStatus::Truncated;
  if (first == 0xFFFFFFFFu) {
    DWORD version = 0;
    if (!in.Dword(version)) return TableStatus::Truncated;
    if (LOWORD(version) != 0) return TableStatus::BadVersion;
    if (!in.Text(table.agentName) || !in.Dword(count)) return TableStatus::Truncated;
    table.marked = true;
  } else {
    count = first;
  }
  return ReadEntries(in, count, 4, table);
}

}  // namespace alertvoy
