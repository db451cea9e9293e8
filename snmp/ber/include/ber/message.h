// The SNMPv1 message (RFC 1157) as the codec reads and writes it.
// Octet strings are views: after Decode they point into the decoded input, so a Message is valid
// only while its input lives; before Encode they point at the caller's bytes. Identifiers are
// runs of arcs in the message's own arc pool, so one Message can be reused without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace ber {

// The usual SNMP limit on sub-identifiers; the request engine's buffers hold twice as many, so
// a decoded name always leaves room for the arc a walk appends.
inline constexpr size_t kMaxArcs = 128;

// Value syntaxes of SNMPv1: the ASN.1 tag octet.
enum class Syntax : uint8_t {
  Integer = 0x02,
  OctetString = 0x04,
  Null = 0x05,
  ObjectIdentifier = 0x06,
  IpAddress = 0x40,
  Counter = 0x41,
  Gauge = 0x42,
  TimeTicks = 0x43,
  Opaque = 0x44,
};

// PDU tags; the low five bits are the PDU numbers of RFC 1157 (0 GetRequest ... 4 Trap).
enum class PduType : uint8_t {
  GetRequest = 0xA0,
  GetNextRequest = 0xA1,
  GetResponse = 0xA2,
  SetRequest = 0xA3,
  Trap = 0xA4,
};

enum class ErrorStatus : int32_t { NoError = 0, TooBig = 1, NoSuchName = 2, BadValue = 3, ReadOnly = 4, GenErr = 5 };

// Grows a vector without zero-filling what is about to be overwritten.
template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = DefaultInitAllocator<U>;
  };
  DefaultInitAllocator() = default;
  template <typename U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using ArcPool = std::vector<uint32_t, DefaultInitAllocator<uint32_t>>;

// A run of arcs in Message::arcs.
struct OidRef {
  uint32_t offset = 0;
  uint32_t count = 0;
};

struct Value {
  Syntax syntax = Syntax::Null;
  int32_t integer = 0;                // Integer
  uint32_t number = 0;                // Counter, Gauge, TimeTicks
  std::span<const uint8_t> octets;    // OctetString, IpAddress (4 octets), Opaque
  OidRef oid;                         // ObjectIdentifier
};

struct VarBind {
  OidRef name;
  Value value;
};

struct Message {
  int32_t version = 0;  // 0 = SNMPv1, the only version
  std::span<const uint8_t> community;
  PduType pduType = PduType::GetRequest;
  // GetRequest, GetNextRequest, GetResponse, SetRequest
  int32_t requestId = 0;
  int32_t errorStatus = 0;
  int32_t errorIndex = 0;
  // Trap
  OidRef enterprise;
  std::span<const uint8_t> agentAddress;  // 4 octets
  int32_t genericTrap = 0;
  int32_t specificTrap = 0;
  uint32_t timeStamp = 0;

  std::vector<VarBind> bindings;
  ArcPool arcs;

  // Empties the message, keeping the capacity of its vectors.
  void Clear();
  // Appends arcs to the pool and answers their run.
  OidRef AddOid(std::span<const uint32_t> oid);
  std::span<const uint32_t> Arcs(OidRef r) const { return {arcs.data() + r.offset, r.count}; }
};

}  // namespace ber
