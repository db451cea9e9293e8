// Decodes arbitrary bytes; whatever is accepted must encode, and its encoding must decode to the
// same message and encode again to the same bytes.
#include <cstdlib>

#include "ber/codec.h"

namespace {

bool SameMessage(const ber::Message& a, const ber::Message& b) {
  auto sameArcs = [&](ber::OidRef x, ber::OidRef y) {
    auto p = a.Arcs(x), q = b.Arcs(y);
    return std::equal(p.begin(), p.end(), q.begin(), q.end());
  };
  auto sameBytes = [](std::span<const uint8_t> p, std::span<const uint8_t> q) {
    return std::equal(p.begin(), p.end(), q.begin(), q.end());
  };
  if (a.pduType != b.pduType || a.requestId != b.requestId || a.errorStatus != b.errorStatus ||
      a.errorIndex != b.errorIndex || a.genericTrap != b.genericTrap || a.specificTrap != b.specificTrap ||
      a.timeStamp != b.timeStamp || !sameBytes(a.community, b.community) ||
      !sameBytes(a.agentAddress, b.agentAddress) || !sameArcs(a.enterprise, b.enterprise) ||
      a.bindings.size() != b.bindings.size())
    return false;
  for (size_t i = 0; i < a.bindings.size(); ++i) {
    const ber::Value &x = a.bindings[i].value, &y = b.bindings[i].value;
    if (!sameArcs(a.bindings[i].name, b.bindings[i].name) || x.syntax != y.syntax || x.integer != y.integer ||
        x.number != y.number || !sameBytes(x.octets, y.octets) || !sameArcs(x.oid, y.oid))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ber::Message m, again;
  if (ber::Decode({data, size}, m) != ber::Status::Ok) return 0;
  // Every arc takes an octet (the first two share one), so the pool never outgrows the input.
  if (m.arcs.size() > size || m.bindings.size() > size / 2) abort();
  std::vector<uint8_t> first, second;
  if (ber::Encode(m, first) != ber::Status::Ok) abort();
  if (first.size() > size) abort();  // minimal encoding is never longer than what was accepted
  if (ber::Decode(first, again) != ber::Status::Ok || !SameMessage(m, again)) abort();
  if (ber::Encode(again, second) != ber::Status::Ok || first != second) abort();
  return 0;
}
