#include "snmp_var.h"

IMPLEMENT_SERIAL(SnmpVar, CObject, 0)

const CRuntimeClass* ValueClassOf(WORD syntax) {
  switch (syntax) {
    case SNMP_SYNTAX_INTEGER:
      return RUNTIME_CLASS(Integer);
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_OPAQUE:
      return RUNTIME_CLASS(OctetString);
    case SNMP_SYNTAX_OID:
      return RUNTIME_CLASS(ObjectIdentifier);
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_TIMETICKS:
      return RUNTIME_CLASS(Unsigned);
    default:
      return nullptr;
  }
}

namespace {

// A copy of value as the class its syntax calls for; an empty value when the source has none.
CObject* CopyValue(WORD syntax, const CObject* value) {
  switch (syntax) {
    case SNMP_SYNTAX_INTEGER:
      return value ? new Integer(*static_cast<const Integer*>(value)) : new Integer;
    case SNMP_SYNTAX_OCTETS:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_OPAQUE:
      return value ? new OctetString(*static_cast<const OctetString*>(value)) : new OctetString;
    case SNMP_SYNTAX_OID:
      return value ? new ObjectIdentifier(*static_cast<const ObjectIdentifier*>(value)) : new ObjectIdentifier;
    default:
      return value ? new Unsigned(*static_cast<const Unsigned*>(value)) : new Unsigned;
  }
}

}  // namespace

SnmpVar::SnmpVar(ObjectIdentifier* oid, WORD syntax, CObject* value, WORD reserved)
    : syntax(syntax), reserved(reserved), value(value), oid(oid) {}

SnmpVar::SnmpVar(const SnmpVar& other) : CObject() { *this = other; }

SnmpVar::~SnmpVar() {
  delete value;
  delete oid;
}

SnmpVar& SnmpVar::operator=(const SnmpVar& other) {
  if (this == &other) return *this;
  const CRuntimeClass* wanted = ValueClassOf(other.syntax);
  // A value of another class than its syntax names is not copied as that class.
  const CObject* source = other.value && wanted && other.value->IsKindOf(wanted) ? other.value : nullptr;
  delete value;
  value = nullptr;
  syntax = other.syntax;
  if (!wanted) {
    delete oid;
    oid = nullptr;
    if (syntax != SNMP_SYNTAX_NULL) syntax = 0;
    return *this;
  }
  value = CopyValue(syntax, source);
  if (!oid) oid = new ObjectIdentifier;
  if (other.oid)
    *oid = *other.oid;
  else
    oid->SetSize(0);
  return *this;
}

const DWORD* SnmpVar::GetOidData() const {
  static const DWORD empty[1] = {0};
  return oid ? oid->GetData() : empty;
}

void SnmpVar::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << oid << value << syntax << reserved;
    return;
  }
  // Members take each object as soon as it is read, so a failed load leaks nothing.
  delete oid;
  oid = nullptr;
  oid = static_cast<ObjectIdentifier*>(ar.ReadObject(RUNTIME_CLASS(ObjectIdentifier)));
  delete value;
  value = nullptr;
  value = ar.ReadObject(nullptr);
  ar >> syntax >> reserved;
  // The value must be of the class its syntax calls for (none for NULL and unknown syntaxes),
  // since readers pick the class by the syntax.
  const CRuntimeClass* wanted = ValueClassOf(syntax);
  if (value && (!wanted || !value->IsKindOf(wanted))) AfxThrowArchiveException(CArchiveException::badClass);
}
