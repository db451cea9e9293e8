#include "user_stat.h"

#include "snmp_req.h"
#include "windows.h"

IMPLEMENT_SERIAL(UserStat, CObject, 0)

UserStat::~UserStat() {
  delete address;
  delete sourceAddress;
  delete community;
  delete name;
}

void UserStat::SetAddress(OctetString* a) {
  if (a == address) return;
  delete address;
  address = a;
}

void UserStat::SetSourceAddress(OctetString* a) {
  if (a == sourceAddress) return;
  delete sourceAddress;
  sourceAddress = a;
}

void UserStat::SetCommunity(OctetString* c) {
  if (c == community) return;
  delete community;
  community = c;
}

void UserStat::SetName(const char* text) {
  CString* fresh = new CString(text ? text : "");
  delete name;
  name = fresh;
}

namespace {

// An independent copy, or null when the source is null or memory runs out.
OctetString* CopyOf(const OctetString* source) {
  if (!source) return nullptr;
  try {
    return new OctetString(*source);
  } catch (CMemoryException* e) {
    e->Delete();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

}  // namespace

void UserStat::FillRequest(SnmpReq& request) const {
  delete request.address;
  request.address = nullptr;
  delete request.sourceAddress;
  request.sourceAddress = nullptr;
  request.transport = transport;
  request.replyWindow = replyWindow;
  request.requester = requester;
  request.timeout = static_cast<WORD>(timeout > 0xFFFF ? 0xFFFF : timeout);
  request.retries = retries;
  request.sourceAddress = CopyOf(sourceAddress);
  request.address = CopyOf(address);
  if (community) {
    delete request.community;
    request.community = CopyOf(community);
  }
  request.timeStamp = GetTickCount();
}

void UserStat::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << transport << replyWindow << timeout << retries << address << sourceAddress << community;
    ar << (name ? *name : CString());
    ar << polling << refresh;
    return;
  }
  ar >> transport >> replyWindow >> timeout >> retries;
  for (OctetString** field : {&address, &sourceAddress, &community}) {
    delete *field;
    *field = nullptr;
    *field = static_cast<OctetString*>(ar.ReadObject(RUNTIME_CLASS(OctetString)));
  }
  if (!name) name = new CString;
  ar >> *name;
  ar >> polling >> refresh;
  // An archive may refer back to an object already read; each field must own its own.
  bool shared = false;
  if (sourceAddress && sourceAddress == address) {
    sourceAddress = nullptr;
    shared = true;
  }
  if (community && (community == address || community == sourceAddress)) {
    community = nullptr;
    shared = true;
  }
  if (shared) AfxThrowArchiveException(CArchiveException::generic);
}
