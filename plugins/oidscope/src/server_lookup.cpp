#include "server_lookup.h"

#include <cstring>
#include <vector>

#include "bercode.h"
#include "far_block.h"
#include "farpool.h"
#include "object_directory.h"
#include "om_messages.h"

namespace {
constexpr char kServerClass[] = "SNMP Server";
constexpr WORD kServerMajorVersion = 2;
}  // namespace

DWORD FindSnmpServer(QVLeaf& asker, bool remote) {
  DWORD server = 0;
  if (!remote) {
    server = GetInstanceOfClass(kServerClass, 0);
  } else {
    const DWORD local = MAKE_GLOBAL_ID(GetInstanceOfClass(kServerClass, 0));
    std::vector<DWORD> ids;
    void* list = reinterpret_cast<void*>(asker.Send(HUBX_REGISTRY_ID, om::registry::OM_LIST_OBJECTS_ALL_NODES,
                                                    reinterpret_cast<LPARAM>(kServerClass)));
    if (!IsNullObjectId(list)) AppendIdList(list, ids, TRUE);
    for (DWORD id : ids)
      if (id != local) {
        server = id;
        break;
      }
  }
  if (!IsValidObjectId(server)) return 0;
  const LRESULT version = asker.Send(server, om::object::OM_GET_VERSION);
  return HIWORD(static_cast<DWORD>(version)) == kServerMajorVersion ? server : 0;
}

void* EncodeRequestBlock(SnmpReq& request) {
  LPVOID unit = nullptr;
  WORD length = 0;
  if (SNMPREQ2COMUNIT(&request, &unit, &length) != BERCODE_OK) return nullptr;
  void* block = CopyToFarBlock(unit, length);
  RELEASECOMUNIT(unit);
  return block;
}

SnmpReq* DecodeReplyBlock(void* block, DWORD* status) {
  const HGLOBAL copy = IsNullObjectId(block) ? 0 : FarBlockToGlobal(block);
  if (!IsNullObjectId(block)) GLOBALFREEPOINTER(block);
  if (!copy) {
    *status = 257;
    return nullptr;
  }
  SnmpReq* reply = nullptr;
  const DWORD size = GlobalSize(copy);
  const void* p = size ? GlobalLock(copy) : nullptr;
  *status = p ? COMUNIT2SNMPREQ(p, static_cast<WORD>(size > 0xFFFF ? 0xFFFF : size), &reply) : 257;
  if (p) GlobalUnlock(copy);
  GlobalFree(copy);
  if (*status != BERCODE_OK) {
    if (reply) RELEASESNMPREQ(reply);
    return nullptr;
  }
  return reply;
}

bool FromAgentOf(const SnmpReq& reply, const SnmpReq& request) {
  const OctetString* from = reply.GetAddress();
  const OctetString* to = request.GetAddress();
  if (!from || !to) return false;
  return from->GetLength() == to->GetLength() &&
         std::memcmp(from->GetData(), to->GetData(), static_cast<size_t>(to->GetLength())) == 0;
}
