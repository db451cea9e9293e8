#include "snmp_req.h"

#include "user_stat.h"

#include <cstring>
#include <unordered_set>

IMPLEMENT_SERIAL(SnmpReq, CObject, 0)

SnmpReq::SnmpReq(WORD cookie, WORD pduType, const UserStat* agent) {
  if (agent) agent->FillRequest(*this);
  this->pduType = pduType;
  this->cookie = cookie;
  reserved1 = 0;
}

SnmpReq::~SnmpReq() {
  SetVarCount(0);
  delete varList;
  delete community;
  delete sourceAddress;
  delete address;
  delete enterprise;
  delete agentAddress;
  delete outOfRange_;
}

void SnmpReq::SetVarCount(int n) {
  if (n < 0) n = 0;
  if (!varList) varList = new CObArray;
  for (int i = n; i < varList->GetSize(); ++i) delete static_cast<SnmpVar*>(varList->GetAt(i));
  varList->SetSize(n);
}

int SnmpReq::GetVarCount() const { return varList ? varList->GetSize() : -1; }

SnmpVar* SnmpReq::GetVar(int i) const {
  if (!varList || i < 0 || i >= varList->GetSize()) return nullptr;
  return static_cast<SnmpVar*>(varList->GetAt(i));
}

SnmpVar*& SnmpReq::ElementAt(int i) {
  if (varList && i >= 0 && i < varList->GetSize()) return reinterpret_cast<SnmpVar*&>(varList->ElementAt(i));
  delete outOfRange_;
  outOfRange_ = nullptr;
  return outOfRange_;
}

namespace {

// Makes every object the request owns appear once in it. An archive may refer back to an object
// it has already read, which would leave two owners; such a second reference is dropped, and so
// is a list element that is no binding. Answers whether everything was in order.
bool ClaimOwnership(SnmpReq& r) {
  std::unordered_set<const CObject*> seen;
  bool ok = true;
  auto claim = [&](auto*& p) {
    if (p && !seen.insert(p).second) {
      p = nullptr;
      ok = false;
    }
  };
  claim(r.community);
  claim(r.enterprise);
  claim(r.agentAddress);
  claim(r.sourceAddress);
  claim(r.address);
  if (!r.varList) return ok;
  for (int i = 0; i < r.varList->GetSize(); ++i) {
    CObject*& element = r.varList->ElementAt(i);
    if (!element) continue;
    if (!seen.insert(element).second) {
      element = nullptr;
      ok = false;
    } else if (!element->IsKindOf(RUNTIME_CLASS(SnmpVar))) {
      delete element;
      element = nullptr;
      ok = false;
    } else {
      SnmpVar* v = static_cast<SnmpVar*>(element);
      claim(v->oid);
      claim(v->value);
    }
  }
  return ok;
}

// Reads an object of the given class into an owned field, freeing what the field held.
template <typename T>
void ReadOwned(CArchive& ar, T*& field, const CRuntimeClass* cls) {
  delete field;
  field = nullptr;
  field = static_cast<T*>(ar.ReadObject(cls));
}

}  // namespace

void SnmpReq::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << varList << errorStatus << errorIndex << pduType << community << enterprise << agentAddress << genericTrap
       << specificTrap << timeStamp << requestId << transport << sourceAddress << address << replyWindow << cookie
       << requester << timeout << retries;
    return;
  }
  SetVarCount(0);
  ReadOwned(ar, varList, RUNTIME_CLASS(CObArray));
  ar >> errorStatus >> errorIndex >> pduType;
  ReadOwned(ar, community, RUNTIME_CLASS(OctetString));
  ReadOwned(ar, enterprise, RUNTIME_CLASS(ObjectIdentifier));
  ReadOwned(ar, agentAddress, RUNTIME_CLASS(OctetString));
  ar >> genericTrap >> specificTrap >> timeStamp >> requestId >> transport;
  ReadOwned(ar, sourceAddress, RUNTIME_CLASS(OctetString));
  ReadOwned(ar, address, RUNTIME_CLASS(OctetString));
  ar >> replyWindow >> cookie >> requester >> timeout >> retries;
  reserved1 = 0;
  memset(spare, 0, sizeof spare);
  if (!ClaimOwnership(*this)) AfxThrowArchiveException(CArchiveException::generic);
}
