// SNMPv1 BER decoding. Accepts definite lengths in short or long form (the long form may use more
// octets than needed, as BER lets a sender choose, up to four), refuses every other deviation.
#include <cstring>

#include "ber/codec.h"
#include "tags.h"

namespace ber {
namespace {

// A window on the input that shrinks from the front as elements are read.
struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool Empty() const { return p == end; }
};

// Reads a tag and a definite length; on success `content` is the element's content and r is past it.
inline Status ReadElement(Reader& r, uint8_t expectedTag, Reader& content) {
  if (r.end - r.p < 2) return Status::Truncated;
  if (r.p[0] != expectedTag) return Status::WrongTag;
  size_t len = r.p[1];
  r.p += 2;
  if (len & 0x80) {
    size_t n = len & 0x7F;
    if (n == 0) return Status::IndefiniteLength;
    if (n > 4) return Status::OverlongLength;
    if (static_cast<size_t>(r.end - r.p) < n) return Status::Truncated;
    len = 0;
    for (size_t i = 0; i < n; ++i) len = (len << 8) | r.p[i];
    r.p += n;
  }
  if (static_cast<size_t>(r.end - r.p) < len) return Status::Truncated;
  content = {r.p, r.p + len};
  r.p += len;
  return Status::Ok;
}

// Reads the tag octet and leaves it for the caller to judge.
inline Status ReadAnyElement(Reader& r, uint8_t& tag, Reader& content) {
  if (r.Empty()) return Status::Truncated;
  tag = r.p[0];
  return ReadElement(r, tag, content);
}

// Integer contents as a 64-bit value; redundant leading sign octets are tolerated, but what
// remains must fit in `maxOctets` octets.
inline Status IntegerContent(const Reader& c, size_t maxOctets, int64_t& value) {
  const uint8_t* p = c.p;
  size_t n = static_cast<size_t>(c.end - c.p);
  if (n == 0) return Status::IntegerRange;
  while (n > 1 && ((p[0] == 0x00 && !(p[1] & 0x80)) || (p[0] == 0xFF && (p[1] & 0x80)))) {
    ++p;
    --n;
  }
  if (n > maxOctets) return Status::IntegerRange;
  int64_t v = static_cast<int8_t>(p[0]);
  for (size_t i = 1; i < n; ++i) v = v * 256 + p[i];
  value = v;
  return Status::Ok;
}

inline Status ReadInt32(const Reader& c, int32_t& out) {
  int64_t v;
  if (Status s = IntegerContent(c, 4, v); s != Status::Ok) return s;
  out = static_cast<int32_t>(v);
  return Status::Ok;
}

inline Status ReadUint32(const Reader& c, uint32_t& out) {
  int64_t v;
  if (Status s = IntegerContent(c, 5, v); s != Status::Ok) return s;
  if (v < 0 || v > 0xFFFFFFFFll) return Status::IntegerRange;
  out = static_cast<uint32_t>(v);
  return Status::Ok;
}

inline Status ReadIntegerElement(Reader& r, int32_t& out) {
  Reader c;
  if (Status s = ReadElement(r, kInteger, c); s != Status::Ok) return s;
  return ReadInt32(c, out);
}

// Reads one multi-octet sub-identifier whose first octet b (continuation bit set) is already taken.
inline Status ReadLongArc(const uint8_t*& p, const uint8_t* end, uint8_t b, uint64_t limit, uint64_t& v) {
  if (b == 0x80) return Status::BadOid;  // a sub-identifier may not start with a zero septet
  v = b & 0x7F;
  do {
    if (p == end) return Status::BadOid;
    b = *p++;
    v = (v << 7) | (b & 0x7F);
    if (v > limit) return Status::ArcRange;
  } while (b & 0x80);
  return Status::Ok;
}

// Identifier contents into the arc pool. The first sub-identifier carries two arcs (40 X + Y), and
// may reach 80 + 0xFFFFFFFF (arc 2 with a 32-bit second arc). Every further arc takes at least one
// octet, which bounds how far the pool grows.
Status ReadOid(const Reader& c, Message& m, OidRef& ref) {
  const uint8_t* p = c.p;
  if (p == c.end) return Status::BadOid;
  size_t start = m.arcs.size();
  size_t octets = static_cast<size_t>(c.end - p);
  m.arcs.resize(start + (octets < kMaxArcs ? octets + 1 : kMaxArcs));
  uint32_t* arcs = m.arcs.data() + start;
  Status s = Status::Ok;
  uint64_t v = *p++;
  if (v & 0x80) s = ReadLongArc(p, c.end, static_cast<uint8_t>(v), 0xFFFFFFFFull + 80, v);
  uint32_t x = v < 40 ? 0 : v < 80 ? 1 : 2;
  arcs[0] = x;
  arcs[1] = static_cast<uint32_t>(v - 40ull * x);
  size_t count = 2;
  while (s == Status::Ok && p != c.end) {
    uint8_t b = *p++;
    if (count == kMaxArcs) {
      s = Status::TooManyArcs;
    } else if (b < 0x80) {
      arcs[count++] = b;
    } else if ((s = ReadLongArc(p, c.end, b, 0xFFFFFFFFull, v)) == Status::Ok) {
      arcs[count++] = static_cast<uint32_t>(v);
    }
  }
  if (s != Status::Ok) count = 0;
  m.arcs.resize(start + count);
  ref = {static_cast<uint32_t>(start), static_cast<uint32_t>(count)};
  return s;
}

inline Status ReadOidElement(Reader& r, Message& m, OidRef& ref) {
  Reader c;
  if (Status s = ReadElement(r, kObjectId, c); s != Status::Ok) return s;
  return ReadOid(c, m, ref);
}

inline std::span<const uint8_t> Bytes(const Reader& c) {
  return {c.p, static_cast<size_t>(c.end - c.p)};
}

Status ReadValue(Reader& r, Message& m, Value& v) {
  uint8_t tag;
  Reader c;
  if (Status s = ReadAnyElement(r, tag, c); s != Status::Ok) return s;
  v.syntax = static_cast<Syntax>(tag);
  switch (static_cast<Syntax>(tag)) {
    case Syntax::Integer:
      return ReadInt32(c, v.integer);
    case Syntax::OctetString:
    case Syntax::Opaque:
      v.octets = Bytes(c);
      return Status::Ok;
    case Syntax::Null:
      return c.Empty() ? Status::Ok : Status::BadNull;
    case Syntax::ObjectIdentifier:
      return ReadOid(c, m, v.oid);
    case Syntax::IpAddress:
      if (c.end - c.p != 4) return Status::BadIpAddress;
      v.octets = Bytes(c);
      return Status::Ok;
    case Syntax::Counter:
    case Syntax::Gauge:
    case Syntax::TimeTicks:
      return ReadUint32(c, v.number);
  }
  return Status::WrongTag;
}

Status ReadBindings(Reader& r, Message& m) {
  Reader list;
  if (Status s = ReadElement(r, kSequence, list); s != Status::Ok) return s;
  while (!list.Empty()) {
    Reader b;
    if (Status s = ReadElement(list, kSequence, b); s != Status::Ok) return s;
    VarBind& vb = m.bindings.emplace_back();
    if (Status s = ReadOidElement(b, m, vb.name); s != Status::Ok) return s;
    if (Status s = ReadValue(b, m, vb.value); s != Status::Ok) return s;
    if (!b.Empty()) return Status::TrailingBytes;
  }
  return Status::Ok;
}

Status ReadRequestPdu(Reader& pdu, Message& m) {
  if (Status s = ReadIntegerElement(pdu, m.requestId); s != Status::Ok) return s;
  if (Status s = ReadIntegerElement(pdu, m.errorStatus); s != Status::Ok) return s;
  if (m.errorStatus < 0 || m.errorStatus > 5) return Status::BadEnumeration;
  if (Status s = ReadIntegerElement(pdu, m.errorIndex); s != Status::Ok) return s;
  if (m.errorIndex < 0) return Status::IntegerRange;
  return ReadBindings(pdu, m);
}

Status ReadTrapPdu(Reader& pdu, Message& m) {
  if (Status s = ReadOidElement(pdu, m, m.enterprise); s != Status::Ok) return s;
  Reader c;
  if (Status s = ReadElement(pdu, kIpAddress, c); s != Status::Ok) return s;
  if (c.end - c.p != 4) return Status::BadIpAddress;
  m.agentAddress = Bytes(c);
  if (Status s = ReadIntegerElement(pdu, m.genericTrap); s != Status::Ok) return s;
  if (m.genericTrap < 0 || m.genericTrap > 6) return Status::BadEnumeration;
  if (Status s = ReadIntegerElement(pdu, m.specificTrap); s != Status::Ok) return s;
  if (Status s = ReadElement(pdu, kTimeTicks, c); s != Status::Ok) return s;
  if (Status s = ReadUint32(c, m.timeStamp); s != Status::Ok) return s;
  return ReadBindings(pdu, m);
}

Status DecodeInto(std::span<const uint8_t> input, Message& m) {
  Reader r{input.data(), input.data() + input.size()};
  Reader msg;
  if (Status s = ReadElement(r, kSequence, msg); s != Status::Ok) return s;
  if (!r.Empty()) return Status::TrailingBytes;
  if (Status s = ReadIntegerElement(msg, m.version); s != Status::Ok) return s;
  if (m.version != 0) return Status::BadVersion;
  Reader c;
  if (Status s = ReadElement(msg, kOctetString, c); s != Status::Ok) return s;
  m.community = Bytes(c);
  if (msg.Empty()) return Status::Truncated;
  uint8_t tag = msg.p[0];
  if (tag < static_cast<uint8_t>(PduType::GetRequest) || tag > static_cast<uint8_t>(PduType::Trap))
    return Status::WrongTag;
  Reader pdu;
  if (Status s = ReadElement(msg, tag, pdu); s != Status::Ok) return s;
  if (!msg.Empty()) return Status::TrailingBytes;
  m.pduType = static_cast<PduType>(tag);
  Status s = m.pduType == PduType::Trap ? ReadTrapPdu(pdu, m) : ReadRequestPdu(pdu, m);
  if (s != Status::Ok) return s;
  return pdu.Empty() ? Status::Ok : Status::TrailingBytes;
}

}  // namespace

Status Decode(std::span<const uint8_t> input, Message& message) {
  message.Clear();
  Status s = DecodeInto(input, message);
  if (s != Status::Ok) message.Clear();
  return s;
}

}  // namespace ber
