/*
 * Reads and writes a container of typed, named binary resources: a 24-byte header, a directory of
 * 16-byte entries, then names and data addressed by offsets from the start of the file. Both parse
 * entry points share ParseImpl, which checks the header before using the sizes in it, resolves the
 * keys of each entry and hands standard types to their decoders. The caller's vector is assigned
 * only after every entry has passed, so a failed parse leaves it as it was. Write lays out the
 * same structure and fills in the directory, file size and checksum once they are known.
 */
#include "qvl_container.h"

#include <array>
#include <cstring>
#include <set>
#include <utility>

#include "byte_io.h"
#include "win_resource_layouts.h"

namespace win::qvl {

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'L', 0x1A};
constexpr uint16_t kVersion = 1;
constexpr uint32_t kHeaderSize = 24;
constexpr uint32_t kEntrySize = 16;
// The top bit tells a name from a number: 0x80000028 is the name at offset 40, while 0x00000028 is
// the number 40.
constexpr uint32_t kNamedBit = 0x80000000u;

// Returns false so that a caller can report and leave in one statement. A null error just drops
// the text.
bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

std::string Describe(const Key& k) { return k.id ? "#" + std::to_string(k.id) : k.name; }

// A reference is a number, or the offset of a name inside [namesStart, namesEnd).
bool ReadKey(const uint8_t* data, uint32_t ref, uint32_t namesStart, uint32_t namesEnd, Key* k) {
  *k = {};
  if (!(ref & kNamedBit)) {
    // Zero is refused because a Key with id 0 counts as a named one.
    if (ref == 0 || ref > 0xFFFF) return false;
    k->id = static_cast<uint16_t>(ref);
    return true;
  }
  const uint32_t off = ref & ~kNamedBit;
  if (off < namesStart || off >= namesEnd) return false;
  // The search stops at the end of the file, so a name without a terminator fails instead of being
  // read past the buffer.
  const void* nul = std::memchr(data + off, 0, namesEnd - off);
  if (!nul) return false;
  k->name.assign(reinterpret_cast<const char*>(data + off),
                 static_cast<size_t>(static_cast<const uint8_t*>(nul) - (data + off)));
  return !k->name.empty() && k->name.size() <= kMaxNameLength;
}

// Resources of the standard types must decode, so their readers meet only sound blocks.
bool CheckContent(const Entry& e, std::string* why) {
  const uint8_t* p = e.data.data();
  const size_t n = e.data.size();
  // Named types carry id 0 and land in the default case, as do numbers without a decoder here;
  // their bytes are accepted as they are.
  switch (e.type.id) {
    case 1: case 2: case 3: { res::Image im; return res::DecodeImage(p, n, &im, why); }
    case 4: { std::vector<res::MenuItem> m; return res::DecodeMenu(p, n, &m, why); }
    case 5: { res::DialogTemplate d; return res::DecodeDialog(p, n, &d, why); }
    case 6: { res::StringBlock b; return res::DecodeStringBlock(p, n, &b, why); }
    case 9: { std::vector<res::Accelerator> a; return res::DecodeAccelerators(p, n, &a, why); }
    default: return true;
  }
}

bool ParseImpl(const uint8_t* data, size_t size, bool checksum, std::vector<Entry>* out,
               std::string* error) {
  if (size < kHeaderSize) return Fail(error, "file too short for a QVL header");
  if (std::memcmp(data, kMagic, 4) != 0) return Fail(error, "not a QVL file (bad magic)");
  // The results of the reads below need no test: the size check leaves 20 bytes after the magic,
  // just what two 16-bit and four 32-bit fields take.
  bytes::Reader r(data + 4, kHeaderSize - 4);
  uint16_t version, headerSize;
  uint32_t count, fileSize, crc, reserved;
  r.U16(&version);
  r.U16(&headerSize);
  r.U32(&count);
  r.U32(&fileSize);
  r.U32(&crc);
  r.U32(&reserved);
  if (version != kVersion) return Fail(error, "unsupported QVL version " + std::to_string(version));
  if (headerSize != kHeaderSize || reserved != 0) return Fail(error, "QVL header damaged");
  if (size > kMaxFileSize) return Fail(error, "QVL file too large");
  if (fileSize != size)
    return Fail(error, "QVL file size " + std::to_string(size) + " does not match its header (" +
                           std::to_string(fileSize) + ")");
  if (count > kMaxEntries) return Fail(error, "QVL entry count too large");
  // Computed in 64 bits so that a large count cannot wrap. Three entries end the directory at 24 +
  // 3 * 16 = 72, which is also the lowest offset a name or data may have.
  const uint64_t dirEnd = kHeaderSize + static_cast<uint64_t>(count) * kEntrySize;
  if (dirEnd > size) return Fail(error, "QVL directory runs past the end of the file");
  // The checksum covers the bytes after the header only, so damage to the header has to be caught
  // by the checks above.
  if (checksum && Crc32(data + kHeaderSize, size - kHeaderSize) != crc)
    return Fail(error, "QVL checksum mismatch (file damaged)");

  std::vector<Entry> entries;
  std::set<std::pair<Key, Key>> seen;
  const uint32_t namesStart = static_cast<uint32_t>(dirEnd);
  const uint32_t end = static_cast<uint32_t>(size);
  for (uint32_t i = 0; i < count; ++i) {
    bytes::Reader e(data + kHeaderSize + i * kEntrySize, kEntrySize);
    uint32_t typeRef, nameRef, off, len;
    e.U32(&typeRef);
    e.U32(&nameRef);
    e.U32(&off);
    e.U32(&len);
    const std::string which = "QVL entry " + std::to_string(i);
    Entry entry;
    if (!ReadKey(data, typeRef, namesStart, end, &entry.type))
      return Fail(error, which + ": bad type reference");
    if (!ReadKey(data, nameRef, namesStart, end, &entry.name))
      return Fail(error, which + ": bad name reference");
    // Comparing len with end - off, once off is known not to exceed end, avoids the wrap that off
    // + len could have. Empty data may start right at the end of the file.
    if (off < namesStart || off > end || len > end - off)
      return Fail(error, which + ": data outside the file");
    // Type and name must be unique as a pair, so one name may still appear under two types.
    if (!seen.insert({entry.type, entry.name}).second)
      return Fail(error, which + ": duplicate resource " + Describe(entry.name));
    entry.data.assign(data + off, data + off + len);
    std::string why;
    if (!CheckContent(entry, &why))
      return Fail(error, which + " (" + Describe(entry.name) + "): " + why);
    entries.push_back(std::move(entry));
  }
  *out = std::move(entries);
  return true;
}

}  // namespace

// Table-driven CRC-32 in its reflected form, with the register starting at all ones and inverted
// at the end. The table is built on the first call and holds eight single-bit steps for each byte
// value, so the loop can take a whole byte at a time. Empty input gives 0.
uint32_t Crc32(const uint8_t* data, size_t size) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool Parse(const uint8_t* data, size_t size, std::vector<Entry>* out, std::string* error) {
  return ParseImpl(data, size, true, out, error);
}

// Skips the checksum alone; header, bounds, duplicate and content checks still apply.
bool ParseUnchecked(const uint8_t* data, size_t size, std::vector<Entry>* out,
                    std::string* error) {
  return ParseImpl(data, size, false, out, error);
}

std::vector<uint8_t> Write(const std::vector<Entry>& entries) {
  bytes::Writer w;
  w.Raw(std::string(kMagic, 4));
  w.U16(kVersion);
  w.U16(kHeaderSize);
  w.U32(static_cast<uint32_t>(entries.size()));
  w.U32(0);  // file size, patched below
  w.U32(0);  // checksum, patched below
  w.U32(0);
  const size_t dir = w.Size();
  // Room for the directory is taken first, so that names and data can be appended behind it and
  // their offsets patched in later.
  for (size_t i = 0; i < entries.size(); ++i)
    for (int k = 0; k < 4; ++k) w.U32(0);
  auto putKey = [&](const Key& k) -> uint32_t {
    if (k.id) return k.id;
    const uint32_t at = static_cast<uint32_t>(w.Size());
    w.CString(k.name);
    return kNamedBit | at;
  };
  std::vector<std::array<uint32_t, 2>> refs;
  // Names are all written before any data. The braces evaluate from left to right, so an entry's
  // type name comes before its own name.
  for (const Entry& e : entries) refs.push_back({putKey(e.type), putKey(e.name)});
  // Data starts on a multiple of 4: if the names end at offset 45, three zero bytes bring it to
  // 48.
  for (size_t i = 0; i < entries.size(); ++i) {
    while (w.Size() % 4) w.U8(0);
    const size_t at = dir + i * kEntrySize;
    w.PutU32At(at, refs[i][0]);
    w.PutU32At(at + 4, refs[i][1]);
    w.PutU32At(at + 8, static_cast<uint32_t>(w.Size()));
    w.PutU32At(at + 12, static_cast<uint32_t>(entries[i].data.size()));
    w.Raw(entries[i].data);
  }
  std::vector<uint8_t> out = w.Take();
  const uint32_t size = static_cast<uint32_t>(out.size());
  // The size takes bytes 12 to 15 and the checksum bytes 16 to 19, low byte first, so 0x0130 is
  // stored as 30 01 00 00. Both lie in the header, outside the range that the checksum covers.
  for (int k = 0; k < 4; ++k) out[12 + k] = static_cast<uint8_t>(size >> (8 * k));
  const uint32_t crc = Crc32(out.data() + kHeaderSize, out.size() - kHeaderSize);
  for (int k = 0; k < 4; ++k) out[16 + k] = static_cast<uint8_t>(crc >> (8 * k));
  return out;
}

}  // namespace win::qvl
