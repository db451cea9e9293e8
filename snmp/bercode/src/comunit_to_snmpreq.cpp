/*
 * Rebuilds a request from a packed unit in three steps: the unit is split into its parts, the
 * message part is BER-decoded, and Fill moves both results into a new SnmpReq. The codec's and the
 * unit's own status values are passed on unchanged. The caller's pointer is written only on
 * success, and a partly built request is destroyed on the way out.
 */
#include <memory>
#include <new>

#include "ber/codec.h"
#include "bercode.h"
#include "comunit.h"

namespace {

OctetString* NewOctets(std::span<const uint8_t> b) { return new OctetString(b.data(), static_cast<int>(b.size())); }

ObjectIdentifier* NewOid(std::span<const uint32_t> a) {
  return new ObjectIdentifier(a.data(), static_cast<int>(a.size()));
}

// A Null value becomes a null pointer, so such a binding has a name and a syntax but no value
// object.
CObject* NewValue(const ber::Message& m, const ber::Value& v) {
  switch (v.syntax) {
    case ber::Syntax::Integer:
      return new Integer(v.integer);
    case ber::Syntax::OctetString:
    case ber::Syntax::IpAddress:
    case ber::Syntax::Opaque:
      return NewOctets(v.octets);
    case ber::Syntax::ObjectIdentifier:
      return NewOid(m.Arcs(v.oid));
    case ber::Syntax::Counter:
    case ber::Syntax::Gauge:
    case ber::Syntax::TimeTicks:
      return new Unsigned(v.number);
    case ber::Syntax::Null:
      break;
  }
  return nullptr;
}

// Fills the request from the unit and its decoded message; throws when memory runs out, leaving
// whatever was built owned by the request.
void Fill(SnmpReq& r, const ComUnit& u, const ber::Message& m) {
  // The PDU tags start at 0xA0, so GetResponse, 0xA2, becomes 2 and Trap, 0xA4, becomes 4.
  r.pduType = static_cast<WORD>(static_cast<uint8_t>(m.pduType) - 0xA0);
  r.requestId = static_cast<DWORD>(m.requestId);
  r.errorStatus = m.errorStatus;
  r.errorIndex = m.errorIndex;
  r.community = NewOctets(m.community);
  if (m.pduType == ber::PduType::Trap) {
    r.enterprise = NewOid(m.Arcs(m.enterprise));
    r.agentAddress = NewOctets(m.agentAddress);
    r.genericTrap = m.genericTrap;
    r.specificTrap = m.specificTrap;
    r.timeStamp = m.timeStamp;
  }
  // The sender of a reply or trap is the agent, which later readers take from either field.
  r.transport = u.transportType;
  r.address = NewOctets(u.fromAddress);
  r.sourceAddress = NewOctets(u.fromAddress);
  // The window keeps its low 16 bits, while the timeout below is capped: 70000 becomes 65535.
  r.replyWindow = LOWORD(u.replyWindow);
  r.requester = u.requesterId;
  r.cookie = u.cookie;
  r.timeout = static_cast<WORD>(u.timeout > 0xFFFF ? 0xFFFF : u.timeout);
  r.retries = u.tries;

  r.SetVarCount(static_cast<int>(m.bindings.size()));
  for (size_t i = 0; i < m.bindings.size(); ++i) {
    const ber::VarBind& b = m.bindings[i];
    // The smart pointers free the name and the value if a later allocation throws. They let go
    // only once the SnmpVar exists, which owns both from then on.
    std::unique_ptr<ObjectIdentifier> name(NewOid(m.Arcs(b.name)));
    std::unique_ptr<CObject> value(NewValue(m, b.value));
    r.ElementAt(static_cast<int>(i)) = new SnmpVar(name.get(), static_cast<WORD>(b.value.syntax), value.get());
    name.release();
    value.release();
  }
}

}  // namespace

extern "C" DWORD COMUNIT2SNMPREQ(LPCVOID unit, WORD length, SnmpReq** request) {
  if (!unit || !request) return BERCODE_NULL_ARGUMENT;
  ComUnit u;
  if (ComUnitStatus s = TakeApartComUnit({static_cast<const uint8_t*>(unit), length}, u); s != ComUnitStatus::Ok)
    return static_cast<DWORD>(s);
  if (u.message.empty()) return BERCODE_NO_MESSAGE;
  // No threads share it, and reusing it spares the codec's allocations.
  thread_local ber::Message message;
  if (ber::Status s = ber::Decode(u.message, message); s != ber::Status::Ok) return static_cast<DWORD>(s);
  std::unique_ptr<SnmpReq> r;
  try {
    r.reset(new SnmpReq);
    Fill(*r, u, message);
  } catch (CMemoryException* e) {
    e->Delete();
    return BERCODE_NO_MEMORY;
  } catch (const std::bad_alloc&) {
    return BERCODE_NO_MEMORY;
  }
  *request = r.release();
  return BERCODE_OK;
}

// A null request is fine, since deleting null does nothing.
extern "C" void RELEASESNMPREQ(SnmpReq* request) { delete request; }
