// The SNMP value classes: the in-memory and archived form of an SNMPv1 value, chosen by the
// binding's syntax (2 Integer; 4, 64, 68 OctetString; 6 ObjectIdentifier; 65, 66, 67 Unsigned).
#pragma once

#include "afxcoll.h"

// SNMPv1 syntaxes as a binding's `syntax` holds them: the ASN.1 tags of RFC 1155.
enum : WORD {
  SNMP_SYNTAX_INTEGER = 2,
  SNMP_SYNTAX_OCTETS = 4,
  SNMP_SYNTAX_NULL = 5,
  SNMP_SYNTAX_OID = 6,
  SNMP_SYNTAX_IPADDRESS = 64,
  SNMP_SYNTAX_COUNTER = 65,
  SNMP_SYNTAX_GAUGE = 66,
  SNMP_SYNTAX_TIMETICKS = 67,
  SNMP_SYNTAX_OPAQUE = 68,
};

class Integer : public CObject {
  DECLARE_SERIAL(Integer)
 public:
  explicit Integer(LONG value = 0) : value(value) {}
  Integer(const Integer& other) : CObject(), value(other.value) {}
  Integer& operator=(const Integer& other) {
    value = other.value;
    return *this;
  }
  LONG GetValue() const { return value; }
  void Serialize(CArchive& ar) override;

  LONG value;
};

class Unsigned : public CObject {
  DECLARE_SERIAL(Unsigned)
 public:
  explicit Unsigned(DWORD value = 0) : value(value) {}
  Unsigned(const Unsigned& other) : CObject(), value(other.value) {}
  Unsigned& operator=(const Unsigned& other) {
    value = other.value;
    return *this;
  }
  DWORD GetValue() const { return value; }
  void Serialize(CArchive& ar) override;

  DWORD value;
};

// The bytes are the array's elements.
class OctetString : public CByteArray {
  DECLARE_SERIAL(OctetString)
 public:
  OctetString() = default;
  OctetString(const BYTE* bytes, int length);
  OctetString(const OctetString& other);
  OctetString& operator=(const OctetString& other);
  // Never null: an empty string answers a pointer to an empty, read-only buffer.
  const BYTE* GetData() const;
  int GetLength() const { return GetSize(); }
};

// Each element is one arc.
class ObjectIdentifier : public CDWordArray {
  DECLARE_SERIAL(ObjectIdentifier)
 public:
  ObjectIdentifier() = default;
  ObjectIdentifier(const DWORD* arcs, int count);
  ObjectIdentifier(const ObjectIdentifier& other);
  ObjectIdentifier& operator=(const ObjectIdentifier& other);
  ObjectIdentifier& operator+=(const ObjectIdentifier& other);
  // Never null: an empty identifier answers a pointer to an empty, read-only buffer.
  const DWORD* GetData() const;
  int GetLength() const { return GetSize(); }

  // -1, 0, 1. Trailing zero arcs do not count, and a proper prefix compares equal to the longer
  // identifier (the ordering of the MIB walk is MibAccess's, not this one).
  static int Compare(const ObjectIdentifier& a, const ObjectIdentifier& b);
  bool operator==(const ObjectIdentifier& o) const { return Compare(*this, o) == 0; }
  bool operator<(const ObjectIdentifier& o) const { return Compare(*this, o) < 0; }
  bool operator>(const ObjectIdentifier& o) const { return Compare(*this, o) > 0; }
  bool operator<=(const ObjectIdentifier& o) const { return Compare(*this, o) <= 0; }
  bool operator>=(const ObjectIdentifier& o) const { return Compare(*this, o) >= 0; }
};
