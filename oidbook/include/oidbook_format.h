// Layout of the compiled MIB file "OIDBOOK.BIN", shared by the loader and the writer.
// Every field is little-endian and is read and written byte by byte through get16/get32/put16/put32.
#pragma once
#include <cstddef>
#include <cstdint>

namespace oidbook::format {

constexpr std::size_t kHeaderSize = 50;
constexpr std::size_t kVersionOffset = 1;
constexpr std::uint8_t kVersion = 1;

// A loaded block: header offsets of its file offset (32-bit), size (16-bit) and Checksum (16-bit).
struct BlockFields {
  std::size_t offset;
  std::size_t size;
  std::size_t checksum;
};
constexpr BlockFields kNodeBlock{2, 6, 8};
constexpr BlockFields kNameBlock{10, 14, 16};
constexpr BlockFields kTrapBlock{34, 38, 40};
constexpr BlockFields kTrapStringBlock{42, 46, 48};

// The text areas stay in the file; the loader reads only their offsets. The sizes are ours
// (the loader ignores them) and let tools see where an area ends.
constexpr std::size_t kDescrAreaOffset = 18;
constexpr std::size_t kDescrAreaSize = 22;
constexpr std::size_t kReferAreaOffset = 26;
constexpr std::size_t kReferAreaSize = 30;

// Node record (block A); record 0 is not a node.
constexpr std::size_t kNodeSize = 26;
constexpr std::size_t kNodeParent = 0;
constexpr std::size_t kNodeNextSibling = 2;
constexpr std::size_t kNodeFirstChild = 4;
constexpr std::size_t kNodeName = 6;
constexpr std::size_t kNodeDescr = 8;
constexpr std::size_t kNodeRefer = 10;
constexpr std::size_t kNodeAccess = 12;
constexpr std::size_t kNodeSyntax = 14;
constexpr std::size_t kNodeFlags = 16;
constexpr std::size_t kNodeIndexNode = 18;
constexpr std::size_t kNodeSizeField = 20;
constexpr std::size_t kNodeArc = 22;

// Trap record (block C).
constexpr std::size_t kTrapSize = 12;
constexpr std::size_t kTrapEnterprise = 0;
constexpr std::size_t kTrapName = 2;
constexpr std::size_t kTrapDescr = 4;
constexpr std::size_t kTrapReserved = 6;
constexpr std::size_t kTrapNumber = 8;

// Blocks are addressed with 16-bit sizes and offsets.
constexpr std::size_t kMaxBlockSize = 0xFFFF;
constexpr std::size_t kMaxNodes = kMaxBlockSize / kNodeSize - 1;  // record 0 is not a node
constexpr std::size_t kMaxTraps = kMaxBlockSize / kTrapSize;
// A text area is addressed by 16-bit offsets from its start: text that starts past 0xFFFF is lost.
constexpr std::size_t kTextAreaAddressable = 0x10000;

// Enterprise name of the generic traps of RFC 1157, whose number is the generic-trap number.
constexpr const char* kGenericEnterprise = "SNMP";

// `syntax`: 0 for an inner node, else the ASN.1 tag of the object's values.
constexpr std::uint16_t kSyntaxInner = 0;
constexpr std::uint16_t kSyntaxInteger = 2;
constexpr std::uint16_t kSyntaxOctetString = 4;
constexpr std::uint16_t kSyntaxNull = 5;
constexpr std::uint16_t kSyntaxObjectId = 6;
constexpr std::uint16_t kSyntaxIpAddress = 64;
constexpr std::uint16_t kSyntaxCounter = 65;
constexpr std::uint16_t kSyntaxGauge = 66;
constexpr std::uint16_t kSyntaxTimeTicks = 67;
constexpr std::uint16_t kSyntaxOpaque = 68;

// `access` bits.
constexpr std::uint16_t kAccessEnumerated = 0x01;  // the children are enumeration labels
constexpr std::uint16_t kAccessRead = 0x02;
constexpr std::uint16_t kAccessWrite = 0x04;
constexpr std::uint16_t kAccessNotify = 0x08;     // accessible-for-notify
constexpr std::uint16_t kAccessCreatable = 0x10;  // a table entry whose rows a SET can create

// `flags` bits: what kind of definition the node comes from.
constexpr std::uint16_t kFlagTable = 0x01;
constexpr std::uint16_t kFlagRow = 0x02;
constexpr std::uint16_t kFlagColumn = 0x04;
constexpr std::uint16_t kFlagScalar = 0x08;
constexpr std::uint16_t kFlagNotification = 0x10;
constexpr std::uint16_t kFlagIndexColumn = 0x20;  // a column of its row's INDEX
constexpr std::uint16_t kFlagImplied = 0x40;      // a row whose last index is IMPLIED
constexpr std::uint16_t kFlagDeprecated = 0x100;
constexpr std::uint16_t kFlagObsolete = 0x200;

// `size`: bytes of a fixed-size value; 0 for variable-length strings and identifiers.
constexpr std::uint16_t kSizeVariable = 0;
constexpr std::uint16_t kSizeNetworkAddress = 5;  // as an index: arc 1 (internet) and four bytes

inline std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Sum of the block's little-endian 16-bit words modulo 65536; an odd last byte is not summed.
inline std::uint16_t Checksum(const std::uint8_t* p, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += Get16(p + i);
  return static_cast<std::uint16_t>(sum);
}

}  // namespace oidbook::format
