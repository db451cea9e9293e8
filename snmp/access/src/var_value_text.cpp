// The value of a binding as text, by its syntax.
#include <cstring>

#include "mib_access.h"
#include "oidbook.h"
#include "snmp_var.h"

namespace {

// Capping keeps a large length usable: a plain cast would turn 65536 into 0.
WORD Narrow(UINT length) { return static_cast<WORD>(length > 0xFFFF ? 0xFFFF : length); }

}  // namespace

UINT MibAccess::FormatValue(const SnmpVar& var, LPSTR buffer, UINT length) {
  if (!buffer || length == 0) return 0;
  // Later refusals return 0 and rely on this for an empty string. FormatIpAddress, for one, writes
  // nothing when the buffer is under 16 characters.
  buffer[0] = 0;
  const CObject* value = var.GetValue();
  if (!value) return 0;
  const DWORD* arcs = var.GetOidData();
  const WORD count = static_cast<WORD>(var.GetOidLength());
  switch (var.GetSyntax()) {
    case 2:
      // The syntax number does not prove the class of the object, and static_cast checks nothing,
      // so each case tests the class before it reads the value.
      if (!value->IsKindOf(RUNTIME_CLASS(Integer))) return 0;
      INT2STRING(arcs, count, static_cast<const Integer*>(value)->GetValue(), buffer, Narrow(length));
      break;
    case 65:
    case 66:  // a Gauge is unsigned: shown signed, values above 2^31 would read negative
      if (!value->IsKindOf(RUNTIME_CLASS(Unsigned))) return 0;
      UNS2STRING(arcs, count, static_cast<const Unsigned*>(value)->GetValue(), buffer, Narrow(length));
      break;
    case 67:
      if (!value->IsKindOf(RUNTIME_CLASS(Unsigned))) return 0;
      return FormatTimeTicks(static_cast<const Unsigned*>(value)->GetValue(), buffer, length);
    case 4:
    case 68: {
      if (!value->IsKindOf(RUNTIME_CLASS(OctetString))) return 0;
      const auto* octets = static_cast<const OctetString*>(value);
      return FormatOctets(octets->GetData(), static_cast<UINT>(octets->GetLength()), buffer, length, 0);
    }
    case 64: {
      if (!value->IsKindOf(RUNTIME_CLASS(OctetString))) return 0;
      const auto* octets = static_cast<const OctetString*>(value);
      // FormatIpAddress reads four bytes without knowing the length, so any other length must stop
      // here.
      if (octets->GetLength() != 4) return 0;
      FormatIpAddress(octets->GetData(), buffer, length);
      break;
    }
    case 6: {
      if (!value->IsKindOf(RUNTIME_CLASS(ObjectIdentifier))) return 0;
      const auto* oid = static_cast<const ObjectIdentifier*>(value);
      OID2STRING(oid->GetData(), static_cast<WORD>(oid->GetLength()), buffer, Narrow(length));
      break;
    }
    default:
      return 0;
  }
  // Reached by the cases that do not return a length themselves. The text in the buffer is
  // measured, so an address that did not fit counts as 0.
  return static_cast<UINT>(std::strlen(buffer));
}
