// A variable binding: a name, a syntax and the value object that syntax calls for.
#pragma once

#include "snmp_values.h"

class SnmpVar : public CObject {
  DECLARE_SERIAL(SnmpVar)
 public:
  SnmpVar() = default;
  // Takes ownership of oid and value.
  SnmpVar(ObjectIdentifier* oid, WORD syntax, CObject* value, WORD reserved = 0);
  SnmpVar(const SnmpVar& other);
  ~SnmpVar() override;
  // A deep copy. A NULL-syntax source leaves the target with syntax 5 and neither name nor value;
  // an unknown syntax leaves syntax 0 and neither.
  SnmpVar& operator=(const SnmpVar& other);

  ObjectIdentifier* GetOid() const { return oid; }
  CObject* GetValue() const { return value; }
  WORD GetSyntax() const { return syntax; }
  WORD GetReserved() const { return reserved; }
  const DWORD* GetOidData() const;
  int GetOidLength() const { return oid ? oid->GetLength() : 0; }

  void Serialize(CArchive& ar) override;

  WORD syntax = 0;
  WORD reserved = 0;
  CObject* value = nullptr;
  ObjectIdentifier* oid = nullptr;
};

// The value class a syntax calls for, or null for NULL and for syntaxes SNMPv1 does not have.
const CRuntimeClass* ValueClassOf(WORD syntax);
