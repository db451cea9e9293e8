/*
 * Encodes a request as an SNMPv1 message and packs it, with the addresses and transport settings,
 * into a newly allocated block. BuildMessage maps the request onto the codec's message, Encode
 * writes that into a byte buffer, and PackComUnit copies the parts into the block. Until then the
 * data is mostly borrowed as spans, so the request must not change during the call. The output
 * pointers are set only on success.
 */
#include <new>
#include <vector>

#include "ber/codec.h"
#include "bercode.h"
#include "comunit.h"

namespace {

// A null string gives an empty span, so a request without a source or agent address is packed with
// that part empty.
std::span<const uint8_t> Bytes(const OctetString* s) {
  return s ? std::span<const uint8_t>(s->GetData(), static_cast<size_t>(s->GetLength())) : std::span<const uint8_t>();
}

std::span<const uint32_t> Arcs(const ObjectIdentifier& oid) {
  return {oid.GetData(), static_cast<size_t>(oid.GetLength())};
}

// The binding as the codec takes it; false when its value is not what its syntax calls for.
bool AddBinding(ber::Message& m, const SnmpVar* var) {
  if (!var || !var->oid) return false;
  ber::VarBind b;
  b.name = m.AddOid(Arcs(*var->oid));
  b.value.syntax = static_cast<ber::Syntax>(var->syntax);
  // A Null binding is accepted whatever its value pointer holds. For other syntaxes the object's
  // runtime class must match, because the static_casts below rely on it; a syntax with no known
  // class is refused.
  if (var->syntax != SNMP_SYNTAX_NULL) {
    const CRuntimeClass* wanted = ValueClassOf(var->syntax);
    if (!wanted || !var->value || !var->value->IsKindOf(wanted)) return false;
  }
  switch (var->syntax) {
    case SNMP_SYNTAX_INTEGER:
      b.value.integer = static_cast<const Integer*>(var->value)->GetValue();
      break;
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_OPAQUE:
      b.value.octets = Bytes(static_cast<const OctetString*>(var->value));
      break;
    case SNMP_SYNTAX_OID:
      b.value.oid = m.AddOid(Arcs(*static_cast<const ObjectIdentifier*>(var->value)));
      break;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_TIMETICKS:
      b.value.number = static_cast<const Unsigned*>(var->value)->GetValue();
      break;
  }
  m.bindings.push_back(b);
  return true;
}

DWORD BuildMessage(const SnmpReq& r, ber::Message& m) {
  // The message is reused from call to call, so the bindings and arcs of the previous request,
  // even one that failed halfway, have to go first.
  m.Clear();
  if (r.pduType > SNMP_PDU_TRAP) return BERCODE_BAD_PDU_TYPE;
  if (!r.community) return BERCODE_NO_COMMUNITY;
  m.community = Bytes(r.community);
  // The reverse of the decoder's mapping: type 2 becomes tag 0xA2. The range check above keeps the
  // sum within 0xA0 to 0xA4.
  m.pduType = static_cast<ber::PduType>(0xA0 + r.pduType);
  m.requestId = static_cast<int32_t>(r.requestId);
  m.errorStatus = r.errorStatus;
  m.errorIndex = r.errorIndex;
  if (r.enterprise) m.enterprise = m.AddOid(Arcs(*r.enterprise));
  m.agentAddress = Bytes(r.agentAddress);
  m.genericTrap = r.genericTrap;
  m.specificTrap = r.specificTrap;
  m.timeStamp = r.timeStamp;
  for (int i = 0, n = r.GetVarCount(); i < n; ++i)
    if (!AddBinding(m, r.GetVar(i))) return BERCODE_BAD_BINDING;
  return BERCODE_OK;
}

}  // namespace

extern "C" DWORD SNMPREQ2COMUNIT(SnmpReq* request, LPVOID* unit, WORD* length) {
  if (!request || !unit || !length) return BERCODE_NULL_ARGUMENT;
  if (request->transport != COMUNIT_TRANSPORT_UDP) return BERCODE_BAD_TRANSPORT;
  if (!request->address || request->address->GetLength() != 4) return BERCODE_BAD_ADDRESS;
  // No threads share these, and reusing them spares an allocation per request.
  thread_local ber::Message message;
  thread_local std::vector<uint8_t> bytes;
  if (DWORD s = BuildMessage(*request, message); s != BERCODE_OK) return s;
  if (ber::Status s = ber::Encode(message, bytes); s != ber::Status::Ok) return static_cast<DWORD>(s);

  ComUnit u;
  u.transportType = request->transport;
  u.replyWindow = request->replyWindow;
  u.requesterId = request->requester;
  u.cookie = request->cookie;
  u.timeout = request->timeout;
  u.tries = request->retries;
  u.toAddress = Bytes(request->address);
  u.fromAddress = Bytes(request->sourceAddress);
  // Borrows the encoding buffer, which must stay untouched until PackComUnit has run.
  u.message = bytes;
  size_t size = ComUnitSize(u);
  // Two limits apply: the whole unit has to fit the 16-bit length handed back, and the message has
  // to fit within one part. Checking before the allocation leaves nothing to free.
  if (size > 0xFFFF || bytes.size() > kComUnitMaxPart) return BERCODE_UNIT_TOO_LARGE;
  // The nothrow form returns null when memory runs out, which becomes a status instead of an
  // exception leaving a C function.
  uint8_t* block = new (std::nothrow) uint8_t[size];
  if (!block) return BERCODE_NO_MEMORY;
  if (ComUnitStatus s = PackComUnit(u, std::span<uint8_t>(block, size)); s != ComUnitStatus::Ok) {
    delete[] block;
    return static_cast<DWORD>(s);
  }
  *unit = block;
  *length = static_cast<WORD>(size);
  return BERCODE_OK;
}

// Matches the new[] above, so units must be freed here and not with free or plain delete. Null is
// accepted.
extern "C" void RELEASECOMUNIT(LPVOID unit) { delete[] static_cast<uint8_t*>(unit); }
