/*
 * Converts between ComUnit structs and their packed little-endian bytes. Packing and taking apart
 * use the same offset constants and the same load and store helpers, so a layout change in the
 * header reaches both. Taking apart copies the header fields but leaves the three parts as views,
 * so the block must outlive the unit. The get and set functions at the end touch single header
 * fields in a packed block in place.
 */
#include "comunit.h"

namespace {

uint16_t Load16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The casts come before the shifts: a byte of 0x80 or more shifted by 24 as int would run into the
// sign bit.
uint32_t Load32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
// Lowest byte first: 70000 is 0x00011170 and is stored as 70 11 01 00.
void Store32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Reads one part (16-bit length, bytes) at offset `at`, moving `at` past it.
ComUnitStatus ReadPart(std::span<const uint8_t> block, size_t& at, std::span<const uint8_t>& part) {
  // at never exceeds block.size(), since the caller has checked the header and each step below
  // checks before moving. The subtraction therefore cannot wrap, and a claimed length is compared
  // with what is really left.
  if (block.size() - at < 2) return ComUnitStatus::HeaderPastBlock;
  size_t len = Load16(block.data() + at);
  at += 2;
  if (block.size() - at < len) return ComUnitStatus::PartPastBlock;
  part = block.subspan(at, len);
  at += len;
  return ComUnitStatus::Ok;
}

// Returns the position after the part. It checks no bounds and relies on PackComUnit having done
// so; a part of 65,536 bytes would otherwise get the length 0.
uint8_t* WritePart(uint8_t* p, std::span<const uint8_t> part) {
  Store16(p, static_cast<uint16_t>(part.size()));
  p += 2;
  for (uint8_t b : part) *p++ = b;
  return p;
}

// Stores byte by byte through the function given, so the odd alignment of offsets such as 6 or 10
// does not matter.
template <typename T, typename Store>
int SetField(void* unit, size_t offset, T v, Store store) {
  if (!unit) return 0;
  store(static_cast<uint8_t*>(unit) + offset, v);
  return 1;
}

template <typename T, typename Load>
int GetField(const void* unit, size_t offset, T* out, Load load) {
  if (!unit || !out) return 0;
  *out = load(static_cast<const uint8_t*>(unit) + offset);
  return 1;
}

}  // namespace

size_t ComUnitSize(const ComUnit& unit) {
  return kComUnitMinSize + unit.toAddress.size() + unit.fromAddress.size() + unit.message.size();
}

ComUnitStatus TakeApartComUnit(std::span<const uint8_t> block, ComUnit& unit, size_t* size) {
  // Clears the caller's unit first, so a refused block cannot leave values from an earlier one
  // behind.
  unit = ComUnit{};
  if (block.size() < kComUnitHeaderSize) return ComUnitStatus::HeaderPastBlock;
  const uint8_t* h = block.data();
  // Filled separately and copied out only when all three parts have been read, so the caller never
  // sees a half-read unit.
  ComUnit u;
  u.userValue = Load32(h + kComUnitUserValue);
  u.transportType = Load16(h + kComUnitTransportType);
  u.flags = Load32(h + kComUnitFlags);
  u.replyWindow = Load32(h + kComUnitReplyWindow);
  u.requesterId = Load32(h + kComUnitRequesterId);
  u.cookie = Load16(h + kComUnitCookie);
  u.status = Load16(h + kComUnitStatus);
  u.timeout = Load32(h + kComUnitTimeout);
  u.tries = h[kComUnitTries];
  size_t at = kComUnitHeaderSize;
  // The order is that of the layout, and each part starts where the one before ended. With parts
  // of 4, 4 and 3 bytes, at goes 27, 33, 39, 44.
  for (std::span<const uint8_t>* part : {&u.toAddress, &u.fromAddress, &u.message})
    if (ComUnitStatus s = ReadPart(block, at, *part); s != ComUnitStatus::Ok) return s;
  unit = u;
  if (size) *size = at;
  return ComUnitStatus::Ok;
}

ComUnitStatus PackComUnit(const ComUnit& unit, std::span<uint8_t> block) {
  // All checks come before the first write, so a refused block keeps its contents. Part lengths
  // are tested first, so an overlong part is reported as such even when the block is also too
  // small.
  if (unit.toAddress.size() > kComUnitMaxPart || unit.fromAddress.size() > kComUnitMaxPart ||
      unit.message.size() > kComUnitMaxPart)
    return ComUnitStatus::PartTooLong;
  if (block.size() < ComUnitSize(unit)) return ComUnitStatus::PartPastBlock;
  uint8_t* h = block.data();
  Store32(h + kComUnitUserValue, unit.userValue);
  Store16(h + kComUnitTransportType, unit.transportType);
  Store32(h + kComUnitFlags, unit.flags);
  Store32(h + kComUnitReplyWindow, unit.replyWindow);
  Store32(h + kComUnitRequesterId, unit.requesterId);
  Store16(h + kComUnitCookie, unit.cookie);
  Store16(h + kComUnitStatus, unit.status);
  Store32(h + kComUnitTimeout, unit.timeout);
  h[kComUnitTries] = unit.tries;
  uint8_t* p = h + kComUnitHeaderSize;
  p = WritePart(p, unit.toAddress);
  p = WritePart(p, unit.fromAddress);
  WritePart(p, unit.message);
  return ComUnitStatus::Ok;
}

ComUnitStatus PackComUnit(const ComUnit& unit, std::vector<uint8_t>& out) {
  // Replaces the contents of out, so the unit's parts must not be views into that same vector.
  out.assign(ComUnitSize(unit), 0);
  // The explicit span selects the other overload; passing out itself would call this function
  // again without end.
  ComUnitStatus s = PackComUnit(unit, std::span<uint8_t>(out));
  if (s != ComUnitStatus::Ok) out.clear();
  return s;
}

// Load and store widths must match the field: a 32-bit store to the status at offset 20 would also
// overwrite the first half of the timeout at 22.
int SetUnitStatus(void* unit, WORD v) { return SetField(unit, kComUnitStatus, v, Store16); }
int GetUnitStatus(const void* unit, WORD* v) { return GetField(unit, kComUnitStatus, v, Load16); }
int SetUnitFlags(void* unit, DWORD v) { return SetField(unit, kComUnitFlags, v, Store32); }
int GetUnitFlags(const void* unit, DWORD* v) { return GetField(unit, kComUnitFlags, v, Load32); }
int SetUnitReplyWindow(void* unit, DWORD v) { return SetField(unit, kComUnitReplyWindow, v, Store32); }
int GetUnitReplyWindow(const void* unit, DWORD* v) { return GetField(unit, kComUnitReplyWindow, v, Load32); }
int SetUnitRequesterId(void* unit, DWORD v) { return SetField(unit, kComUnitRequesterId, v, Store32); }
int GetUnitRequesterId(const void* unit, DWORD* v) { return GetField(unit, kComUnitRequesterId, v, Load32); }
int SetUnitCookie(void* unit, WORD v) { return SetField(unit, kComUnitCookie, v, Store16); }
int GetUnitCookie(const void* unit, WORD* v) { return GetField(unit, kComUnitCookie, v, Load16); }
int SetUnitUserValue(void* unit, DWORD v) { return SetField(unit, kComUnitUserValue, v, Store32); }
int GetUnitUserValue(const void* unit, DWORD* v) { return GetField(unit, kComUnitUserValue, v, Load32); }
