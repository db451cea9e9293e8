/*
 * Builds SNMPv1 messages and the units that carry them, and turns received messages back into
 * plain values that tests can compare. Request, Response and Trap fill a ber::Message and encode
 * it; Unit wraps finished bytes for submission. Decode goes the other way and copies everything
 * out of the message it parsed, so its result stands alone.
 */
#include "snmp_units.h"

#include "ber/codec.h"

namespace units {
namespace {

// Returns a view, not a copy: the string has to live until the message is encoded. That is why
// callers pass named strings and not temporaries.
std::span<const uint8_t> Octets(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

Bytes EncodeOrDie(const ber::Message& m) {
  Bytes out;
  // A failed encoding yields no bytes at all, never a partial message, so a test sees an empty
  // vector.
  if (ber::Encode(m, out) != ber::Status::Ok) out.clear();
  return out;
}

}  // namespace

Bytes Request(ber::PduType type, const std::vector<uint32_t>& oid, int32_t requestId, const std::string& community,
              const std::string& setValue) {
  ber::Message m;
  m.community = Octets(community);
  m.pduType = type;
  m.requestId = requestId;
  ber::VarBind b;
  // The name is a reference into the arcs held by m and has meaning only together with that
  // message.
  b.name = m.AddOid(oid);
  // For other types the value keeps the default syntax of a VarBind, and setValue is ignored.
  if (type == ber::PduType::SetRequest) {
    b.value.syntax = ber::Syntax::OctetString;
    b.value.octets = Octets(setValue);
  }
  m.bindings.push_back(b);
  return EncodeOrDie(m);
}

Bytes Response(int32_t requestId, const std::string& value) {
  static const std::string community = "public";
  ber::Message m;
  m.community = Octets(community);
  m.pduType = ber::PduType::GetResponse;
  m.requestId = requestId;
  ber::VarBind b;
  b.name = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 2, 1, 1, 1, 0});
  b.value.syntax = ber::Syntax::OctetString;
  b.value.octets = Octets(value);
  m.bindings.push_back(b);
  return EncodeOrDie(m);
}

Bytes Trap(uint32_t timeStamp, const std::string& community) {
  static const uint8_t agent[4] = {127, 0, 0, 1};
  ber::Message m;
  m.community = Octets(community);
  m.pduType = ber::PduType::Trap;
  m.enterprise = m.AddOid(std::vector<uint32_t>{1, 3, 6, 1, 4, 1, 8072});
  m.agentAddress = agent;
  // Generic trap 6 means enterpriseSpecific in SNMPv1, so enterprise and specificTrap together
  // identify the trap.
  m.genericTrap = 6;
  m.specificTrap = 1;
  m.timeStamp = timeStamp;
  return EncodeOrDie(m);
}

// Copies the spec field by field and packs it. The transport type is fixed to UDP, while addresses
// and message pass unchecked, so a test can make units with odd values.
Bytes Unit(const RequestSpec& s) {
  ComUnit u;
  u.userValue = s.userValue;
  u.transportType = COMUNIT_TRANSPORT_UDP;
  u.flags = s.flags;
  u.replyWindow = s.replyWindow;
  u.requesterId = s.requesterId;
  u.cookie = s.cookie;
  u.timeout = s.timeout;
  u.tries = s.tries;
  u.toAddress = s.to;
  u.fromAddress = s.from;
  u.message = s.message;
  Bytes out;
  PackComUnit(u, out);
  return out;
}

Decoded Decode(const Bytes& message) {
  Decoded d;
  ber::Message m;
  // On failure ok stays false and the other fields keep their defaults, so callers have to look at
  // ok first.
  if (ber::Decode(message, m) != ber::Status::Ok) return d;
  d.ok = true;
  d.type = m.pduType;
  d.requestId = m.requestId;
  d.errorStatus = m.errorStatus;
  for (const ber::VarBind& b : m.bindings) {
    auto arcs = m.Arcs(b.name);
    std::string text;
    // Values become text: an integer 5 gives "5" and an object identifier 1.3.6 gives ".1.3.6". A
    // syntax without a case here, such as NULL, leaves the text empty.
    switch (b.value.syntax) {
      case ber::Syntax::OctetString: text.assign(b.value.octets.begin(), b.value.octets.end()); break;
      case ber::Syntax::Integer: text = std::to_string(b.value.integer); break;
      case ber::Syntax::Counter:
      case ber::Syntax::Gauge:
      case ber::Syntax::TimeTicks: text = std::to_string(b.value.number); break;
      case ber::Syntax::ObjectIdentifier:
        for (uint32_t a : m.Arcs(b.value.oid)) text += "." + std::to_string(a);
        break;
      default: break;
    }
    d.bindings.emplace_back(std::vector<uint32_t>(arcs.begin(), arcs.end()), text);
  }
  return d;
}

std::string OidText(const std::vector<uint32_t>& oid) {
  std::string s;
  for (uint32_t a : oid) s += "." + std::to_string(a);
  return s;
}

std::vector<uint32_t> Oid(const std::string& text) {
  std::vector<uint32_t> out;
  // Starts at 1 to step over the leading dot, which the text must have. For ".1.36" the first dot
  // found is at 2 and gives 1; then none is left, the end at 5 stands in for it and gives 36. An
  // arc that does not start with a number makes stoul throw.
  for (size_t at = 1; at < text.size();) {
    size_t dot = text.find('.', at);
    if (dot == std::string::npos) dot = text.size();
    out.push_back(static_cast<uint32_t>(std::stoul(text.substr(at, dot - at))));
    at = dot + 1;
  }
  return out;
}

}  // namespace units
