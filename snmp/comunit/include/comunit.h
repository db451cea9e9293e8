// The ComUnit: the block in which one SNMP message travels between the SNMP plug-ins, the SNMP
// server and the transport program. Little-endian, no padding:
//   0 userValue(4) 4 transportType(2) 6 flags(4) 10 replyWindow(4) 14 requesterId(4) 18 cookie(2)
//  20 status(2) 22 timeout(4) 26 tries(1) 27 toAddress(2+n) fromAddress(2+n) message(2+n)
// It is read and written byte by byte, never by casting a struct onto the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "wintypes.h"

inline constexpr size_t kComUnitHeaderSize = 27;
inline constexpr size_t kComUnitMinSize = kComUnitHeaderSize + 3 * 2;
inline constexpr size_t kComUnitMaxPart = 0xFFFF;

inline constexpr size_t kComUnitUserValue = 0;
inline constexpr size_t kComUnitTransportType = 4;
inline constexpr size_t kComUnitFlags = 6;
inline constexpr size_t kComUnitReplyWindow = 10;
inline constexpr size_t kComUnitRequesterId = 14;
inline constexpr size_t kComUnitCookie = 18;
inline constexpr size_t kComUnitStatus = 20;
inline constexpr size_t kComUnitTimeout = 22;
inline constexpr size_t kComUnitTries = 26;

inline constexpr DWORD COMUNIT_IN_TRANSMISSION = 0x00000001;
inline constexpr DWORD COMUNIT_TRAP = 0x00000002;
inline constexpr DWORD COMUNIT_KEEP_OPEN = 0x80000000;

inline constexpr WORD COMUNIT_TRANSPORT_UDP = 1;

// Statuses of taking a unit apart or packing one; clear of the SNMP error statuses (1-5), the
// transport's (257-266), the request engine's (337-341) and the BER codec's (4101-4114).
enum class ComUnitStatus : uint32_t {
  Ok = 0,
  HeaderPastBlock = 4151,  // the block ends inside the header or a part length
  PartPastBlock = 4152,    // a part's length runs past the end of the block
  PartTooLong = 4153,      // packing: a part longer than 65,535 bytes
};

// A unit taken apart. The parts are views into the block they came from.
struct ComUnit {
  DWORD userValue = 0;
  WORD transportType = 0;
  DWORD flags = 0;
  DWORD replyWindow = 0;
  DWORD requesterId = 0;
  WORD cookie = 0;
  WORD status = 0;
  DWORD timeout = 0;
  BYTE tries = 0;
  std::span<const uint8_t> toAddress;
  std::span<const uint8_t> fromAddress;
  std::span<const uint8_t> message;
};

// Bytes the packed unit takes: 33 plus the three part lengths.
size_t ComUnitSize(const ComUnit& unit);

// Takes apart the unit at the start of block. The block may be longer than the unit (callers pass
// a global block's size); `size`, when given, receives the unit's own extent.
ComUnitStatus TakeApartComUnit(std::span<const uint8_t> block, ComUnit& unit, size_t* size = nullptr);

// Packs the unit into block, which must hold ComUnitSize(unit) bytes.
ComUnitStatus PackComUnit(const ComUnit& unit, std::span<uint8_t> block);
ComUnitStatus PackComUnit(const ComUnit& unit, std::vector<uint8_t>& out);

// Header helpers on a unit given by pointer: 0 when the unit (or the out-argument) is null and
// nothing was written, else 1. The unit must have its whole header.
int SetUnitStatus(void* unit, WORD status);
int GetUnitStatus(const void* unit, WORD* status);
int SetUnitFlags(void* unit, DWORD flags);
int GetUnitFlags(const void* unit, DWORD* flags);
int SetUnitReplyWindow(void* unit, DWORD replyWindow);
int GetUnitReplyWindow(const void* unit, DWORD* replyWindow);
int SetUnitRequesterId(void* unit, DWORD requesterId);
int GetUnitRequesterId(const void* unit, DWORD* requesterId);
int SetUnitCookie(void* unit, WORD cookie);
int GetUnitCookie(const void* unit, WORD* cookie);
int SetUnitUserValue(void* unit, DWORD userValue);
int GetUnitUserValue(const void* unit, DWORD* userValue);
