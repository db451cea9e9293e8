// SNMPv1 BER encoding with minimal lengths and integers. Sizes are worked out first so that the
// output is written once, front to back, into a buffer of its exact size.
#include "ber/codec.h"
#include "tags.h"

namespace ber {
namespace {

// Octets of the length field: one below 128, else a count octet and the length without leading
// zeros. 127 takes 1, 128 takes 2 (81 80), 300 takes 3 (82 01 2C).
size_t LengthSize(size_t n) {
  if (n < 0x80) return 1;
  size_t octets = 0;
  for (size_t v = n; v; v >>= 8) ++octets;
  return 1 + octets;
}

size_t Tlv(size_t content) { return 1 + LengthSize(content) + content; }

// Fewest two's complement octets that hold v: 127 takes 1, but 128 takes 2 (00 80) because a lone
// 80 would read as -128. The loop ends at 8, before the bounds would overflow 64 bits.
size_t IntegerSize(int64_t v) {
  size_t n = 1;
  while (n < 8) {
    int64_t lo = -(int64_t{1} << (8 * n - 1));
    int64_t hi = (int64_t{1} << (8 * n - 1)) - 1;
    if (v >= lo && v <= hi) break;
    ++n;
  }
  return n;
}

size_t ArcSize(uint64_t v) {
  size_t n = 1;
  while (v >>= 7) ++n;
  return n;
}

// An identifier BER can carry: at least two arcs, the first 0-2, the second below 40 under 0 and 1.
bool OidEncodable(std::span<const uint32_t> a) {
  if (a.size() < 2 || a.size() > kMaxArcs || a[0] > 2) return false;
  if (a[0] < 2) return a[1] < 40;
  return a[1] <= 0xFFFFFFFFull - 80;
}

size_t OidSize(std::span<const uint32_t> a) {
  // The first two arcs share one sub-identifier: 1.3 gives 43 in one octet, 2.999 gives 1079 in
  // two. Both are read unchecked, so OidEncodable must have passed.
  size_t n = ArcSize(40ull * a[0] + a[1]);
  for (size_t i = 2; i < a.size(); ++i) n += ArcSize(a[i]);
  return n;
}

// Writes with no bound of its own: the buffer must have the size the functions above work out, and
// the writing methods must stay in step with them.
class Writer {
 public:
  explicit Writer(uint8_t* p) : p_(p) {}
  void Header(uint8_t tag, size_t len) {
    *p_++ = tag;
    if (len < 0x80) {
      *p_++ = static_cast<uint8_t>(len);
      return;
    }
    size_t octets = LengthSize(len) - 1;
    *p_++ = static_cast<uint8_t>(0x80 | octets);
    for (size_t i = octets; i-- > 0;) *p_++ = static_cast<uint8_t>(len >> (8 * i));
  }
  void Integer(uint8_t tag, int64_t v) {
    size_t n = IntegerSize(v);
    Header(tag, n);
    // The low n octets go out highest first; -129 gives FF 7F.
    for (size_t i = n; i-- > 0;) *p_++ = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
  }
  void Octets(uint8_t tag, std::span<const uint8_t> b) {
    Header(tag, b.size());
    for (uint8_t c : b) *p_++ = c;
  }
  void Oid(std::span<const uint32_t> a) {
    Header(kObjectId, OidSize(a));
    Arc(40ull * a[0] + a[1]);
    for (size_t i = 2; i < a.size(); ++i) Arc(a[i]);
  }
  uint8_t* End() const { return p_; }

 private:
  void Arc(uint64_t v) {
    // Groups of seven bits, highest first, with the top bit set on all but the last: 1079 becomes
    // 88 37.
    for (size_t i = ArcSize(v); i-- > 1;) *p_++ = static_cast<uint8_t>(0x80 | ((v >> (7 * i)) & 0x7F));
    *p_++ = static_cast<uint8_t>(v & 0x7F);
  }
  uint8_t* p_;
};

// Content size of a value, or 0 with ok false when the message cannot carry it.
size_t ValueSize(const Message& m, const Value& v, bool& ok) {
  // The sizes include the value's own tag and length, hence 2 for Null and 6 for an address. A
  // case that breaks out ends in the refusal below; ok is only ever cleared, so one bad binding
  // condemns the whole list.
  switch (v.syntax) {
    case Syntax::Integer:
      return Tlv(IntegerSize(v.integer));
    case Syntax::OctetString:
    case Syntax::Opaque:
      return Tlv(v.octets.size());
    case Syntax::Null:
      return 2;
    case Syntax::ObjectIdentifier:
      if (!OidEncodable(m.Arcs(v.oid))) break;
      return Tlv(OidSize(m.Arcs(v.oid)));
    case Syntax::IpAddress:
      if (v.octets.size() != 4) break;
      return 6;
    case Syntax::Counter:
    case Syntax::Gauge:
    case Syntax::TimeTicks:
      return Tlv(IntegerSize(v.number));
  }
  ok = false;
  return 0;
}

// Must emit exactly what ValueSize counted for the same syntax, and relies on its checks having
// passed.
void WriteValue(Writer& w, const Message& m, const Value& v) {
  uint8_t tag = static_cast<uint8_t>(v.syntax);
  switch (v.syntax) {
    case Syntax::Integer:
      w.Integer(tag, v.integer);
      break;
    case Syntax::OctetString:
    case Syntax::Opaque:
    case Syntax::IpAddress:
      w.Octets(tag, v.octets);
      break;
    case Syntax::Null:
      w.Header(tag, 0);
      break;
    case Syntax::ObjectIdentifier:
      w.Oid(m.Arcs(v.oid));
      break;
    case Syntax::Counter:
    case Syntax::Gauge:
    case Syntax::TimeTicks:
      w.Integer(tag, v.number);
      break;
  }
}

size_t BindingSize(const Message& m, const VarBind& b, bool& ok) {
  if (!OidEncodable(m.Arcs(b.name))) {
    ok = false;
    return 0;
  }
  // Leaves out the binding's own sequence header: Encode adds it with Tlv when measuring and with
  // Header when writing.
  return Tlv(OidSize(m.Arcs(b.name))) + ValueSize(m, b.value, ok);
}

bool IsRequestPdu(PduType t) {
  return t == PduType::GetRequest || t == PduType::GetNextRequest || t == PduType::GetResponse ||
         t == PduType::SetRequest;
}

}  // namespace

// Every refusal comes after the clear and before the resize, so out is empty on failure. The views
// in m must not point into out.
Status Encode(const Message& m, std::vector<uint8_t>& out) {
  out.clear();
  bool ok = true;
  size_t list = 0;
  for (const VarBind& b : m.bindings) list += Tlv(BindingSize(m, b, ok));
  if (!ok) return Status::BadValue;

  // Both PDU forms end in the binding list, so it is counted here; the branches add the fields
  // before it.
  size_t pdu = Tlv(list);
  if (m.pduType == PduType::Trap) {
    if (!OidEncodable(m.Arcs(m.enterprise))) return Status::BadOid;
    if (m.agentAddress.size() != 4) return Status::BadIpAddress;
    if (m.genericTrap < 0 || m.genericTrap > 6) return Status::BadEnumeration;
    pdu += Tlv(OidSize(m.Arcs(m.enterprise))) + 6 + Tlv(IntegerSize(m.genericTrap)) +
           Tlv(IntegerSize(m.specificTrap)) + Tlv(IntegerSize(m.timeStamp));
  } else if (IsRequestPdu(m.pduType)) {
    if (m.errorStatus < 0 || m.errorStatus > 5) return Status::BadEnumeration;
    if (m.errorIndex < 0) return Status::IntegerRange;
    pdu += Tlv(IntegerSize(m.requestId)) + Tlv(IntegerSize(m.errorStatus)) + Tlv(IntegerSize(m.errorIndex));
  } else {
    return Status::WrongTag;
  }
  if (m.version != 0) return Status::BadVersion;
  size_t msg = Tlv(IntegerSize(m.version)) + Tlv(m.community.size()) + Tlv(pdu);

  out.resize(Tlv(msg));
  Writer w(out.data());
  w.Header(kSequence, msg);
  w.Integer(kInteger, m.version);
  w.Octets(kOctetString, m.community);
  w.Header(static_cast<uint8_t>(m.pduType), pdu);
  if (m.pduType == PduType::Trap) {
    w.Oid(m.Arcs(m.enterprise));
    w.Octets(kIpAddress, m.agentAddress);
    w.Integer(kInteger, m.genericTrap);
    w.Integer(kInteger, m.specificTrap);
    w.Integer(kTimeTicks, m.timeStamp);
  } else {
    w.Integer(kInteger, m.requestId);
    w.Integer(kInteger, m.errorStatus);
    w.Integer(kInteger, m.errorIndex);
  }
  w.Header(kSequence, list);
  for (const VarBind& b : m.bindings) {
    w.Header(kSequence, BindingSize(m, b, ok));
    w.Oid(m.Arcs(b.name));
    WriteValue(w, m, b.value);
  }
  return Status::Ok;
}

// Encodes afresh because a new id may change its own size and the lengths around it: going from
// 127 to 128 adds an octet. If the input is refused or is a trap, which has no request-id, out
// keeps its contents.
Status ReplaceRequestId(std::span<const uint8_t> input, int32_t requestId, std::vector<uint8_t>& out) {
  Message m;
  if (Status s = Decode(input, m); s != Status::Ok) return s;
  if (m.pduType == PduType::Trap) return Status::WrongTag;
  m.requestId = requestId;
  return Encode(m, out);
}

}  // namespace ber
