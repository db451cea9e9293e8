#include "snmp_values.h"

#include <cstring>

IMPLEMENT_SERIAL(Integer, CObject, 0)
IMPLEMENT_SERIAL(Unsigned, CObject, 0)
IMPLEMENT_SERIAL(OctetString, CByteArray, 0)
IMPLEMENT_SERIAL(ObjectIdentifier, CDWordArray, 0)

void Integer::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}

void Unsigned::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << value;
  else
    ar >> value;
}

OctetString::OctetString(const BYTE* bytes, int length) {
  if (length <= 0 || !bytes) return;
  SetSize(length);
  memcpy(CByteArray::GetData(), bytes, static_cast<size_t>(length));
}

OctetString::OctetString(const OctetString& other) : CByteArray() { *this = other; }

OctetString& OctetString::operator=(const OctetString& other) {
  if (this == &other) return *this;
  SetSize(other.GetSize());
  if (other.GetSize() > 0) memcpy(CByteArray::GetData(), other.GetData(), static_cast<size_t>(other.GetSize()));
  return *this;
}

const BYTE* OctetString::GetData() const {
  static const BYTE empty[1] = {0};
  return GetSize() > 0 ? CByteArray::GetData() : empty;
}

ObjectIdentifier::ObjectIdentifier(const DWORD* arcs, int count) {
  if (count <= 0 || !arcs) return;
  SetSize(count);
  memcpy(CDWordArray::GetData(), arcs, sizeof(DWORD) * static_cast<size_t>(count));
}

ObjectIdentifier::ObjectIdentifier(const ObjectIdentifier& other) : CDWordArray() { *this = other; }

ObjectIdentifier& ObjectIdentifier::operator=(const ObjectIdentifier& other) {
  if (this == &other) return *this;
  SetSize(other.GetSize());
  if (other.GetSize() > 0)
    memcpy(CDWordArray::GetData(), other.GetData(), sizeof(DWORD) * static_cast<size_t>(other.GetSize()));
  return *this;
}

ObjectIdentifier& ObjectIdentifier::operator+=(const ObjectIdentifier& other) {
  int n = GetSize(), m = other.GetSize();
  if (m == 0) return *this;
  // Read the source's arcs before growing: appending an identifier to itself is allowed.
  CDWordArray copy;
  copy.SetSize(m);
  memcpy(copy.GetData(), other.GetData(), sizeof(DWORD) * static_cast<size_t>(m));
  SetSize(n + m);
  memcpy(CDWordArray::GetData() + n, copy.GetData(), sizeof(DWORD) * static_cast<size_t>(m));
  return *this;
}

const DWORD* ObjectIdentifier::GetData() const {
  static const DWORD empty[1] = {0};
  return GetSize() > 0 ? CDWordArray::GetData() : empty;
}

int ObjectIdentifier::Compare(const ObjectIdentifier& a, const ObjectIdentifier& b) {
  int na = a.GetSize(), nb = b.GetSize();
  const DWORD *pa = a.GetData(), *pb = b.GetData();
  while (na > 0 && pa[na - 1] == 0) --na;
  while (nb > 0 && pb[nb - 1] == 0) --nb;
  if (na == 0 || nb == 0) return na == nb ? 0 : na == 0 ? -1 : 1;
  for (int i = 0, n = na < nb ? na : nb; i < n; ++i)
    if (pa[i] != pb[i]) return pa[i] > pb[i] ? 1 : -1;
  return 0;
}
