/*
 * Receives trap blocks from SNMP servers and passes them on as TrapEvent records to the
 * AlertVoyager object. OnTrap decodes a block, BuildTrapEvent names it from the MIB and
 * SendToManager delivers it. The class object creates one maintainer at a time, kept in Module(),
 * has TableSync count the MIB's traps and fill the trap agent's table, and then subscribes at a
 * server. trapCount_ ties the two sides together: the ids in the table and in the events are both
 * worked out from it, so TableSync must run before the first trap.
 */
#include "evtsink_agent.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "alertvoy_messages.h"
#include "bercode.h"
#include "bounded_text.h"
#include "evtsink_messages.h"
#include "evtsink_state.h"
#include "farpool.h"
#include "gsend.h"
#include "object_directory.h"
#include "om_messages.h"
#include "snmp_req.h"
#include "snmp_server_messages.h"
#include "trap_entry_block.h"
#include "trap_event.h"

namespace evtsink {

using namespace om::trap_maintainer;
namespace agent = om::trap_agent;
namespace reg = om::registry;

namespace {

constexpr WORD kNameBuffer = 1024;
constexpr size_t kTextBuffer = 4096;
constexpr size_t kEventTextLimit = sizeof(TrapEvent::eventText) - 1;
constexpr WORD kUdp = 1;
constexpr LONG kEnterpriseSpecific = 6;

// The node is in the low 10 bits of an id's high word.
DWORD NodeOf(DWORD id) { return (id >> 16) & 0x3FF; }

}  // namespace

EvtSinkAgentObject::EvtSinkAgentObject(DWORD classId, WORD& mibStatus) : QVLeaf(classId, 0) {
  mib_ = std::make_unique<MibAccess>(mibStatus);
}

EvtSinkAgentObject::~EvtSinkAgentObject() {
  if (Module().maintainer == this) {
    Module().maintainer = nullptr;
    Module().maintainerId = 0;
  }
}

LRESULT EvtSinkAgentObject::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_TRAP:
      return OnTrap(reinterpret_cast<const void*>(p1), senderId);
    case OM_MAINTAINER_SUBSCRIBE:
      return Subscribe(static_cast<DWORD>(p1));
    case OM_MAINTAINER_UNSUBSCRIBE:
      return Unsubscribe(static_cast<DWORD>(p1));
    case OM_QUERY_CLOSE:
      return QueryClose();
    case om::classobj::OM_CLASS_36:
      return 0;
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

// servers_ and useCounts_ run in parallel, so an index is valid in both. The server is asked only
// for the first subscription, later ones raise the count, and a refusal (0 or -1) leaves no entry.
LRESULT EvtSinkAgentObject::Subscribe(DWORD server) {
  if (!IsValidObjectId(server)) return 0;
  auto it = std::find(servers_.begin(), servers_.end(), server);
  if (it != servers_.end()) {
    ++useCounts_[static_cast<size_t>(it - servers_.begin())];
    return 1;
  }
  const LRESULT reply = Send(server, om::snmp_server::OM_TRAP_SUBSCRIBE);
  if (reply == 0 || reply == -1) return 0;
  servers_.push_back(server);
  useCounts_.push_back(1);
  return 1;
}

LRESULT EvtSinkAgentObject::Unsubscribe(DWORD server) {
  auto it = std::find(servers_.begin(), servers_.end(), server);
  if (!IsValidObjectId(server) || it == servers_.end()) return 0;
  const size_t i = static_cast<size_t>(it - servers_.begin());
  // Two subscriptions need two calls to end. The entry goes before the message is sent, so
  // anything handled during Send already finds the server gone.
  if (--useCounts_[i] == 0) {
    servers_.erase(it);
    useCounts_.erase(useCounts_.begin() + static_cast<std::ptrdiff_t>(i));
    Send(server, om::snmp_server::OM_TRAP_UNSUBSCRIBE);
  }
  return 1;
}

// An object that may not close keeps its subscriptions: it goes on receiving traps.
LRESULT EvtSinkAgentObject::QueryClose() {
  if (!QVLeaf::OnMessage(0, OM_QUERY_CLOSE, 0, 0)) return 0;
  // The list is emptied first and the loop runs over its own copy, so a call that comes in during
  // Send cannot change what is being walked.
  const std::vector<DWORD> servers = std::exchange(servers_, {});
  useCounts_.clear();
  for (DWORD server : servers) Send(server, om::snmp_server::OM_TRAP_UNSUBSCRIBE);
  return QVLeaf::OnMessage(0, OM_QUERY_CLOSE, 0, 0);
}

void EvtSinkAgentObject::SubscribeAtServer() {
  DWORD server = GetInstanceOfClass("SNMP Server", 0);
  // Failing a direct hit, the registry is asked for the servers of all nodes and the first one
  // listed is taken.
  if (!server) {
    IdArray ids;
    AppendIdList(reinterpret_cast<void*>(GSend(0, HUBX_REGISTRY_ID, reg::OM_LIST_OBJECTS_ALL_NODES,
                                              reinterpret_cast<LPARAM>("SNMP Server"))),
                 ids, TRUE);
    if (!ids.empty()) server = ids.front();
  }
  if (server) Send(objectId_, OM_MAINTAINER_SUBSCRIBE, server);
}

LRESULT EvtSinkAgentObject::OnTrap(const void* block, DWORD senderId) {
  if (IsNullObjectId(block)) return 0;
  if (!IsValidObjectId(alertVoyagerId_)) {
    alertVoyagerId_ = GetInstanceOfClass("AlertVoyager", 0);
    if (!alertVoyagerId_) {
      Warn(259, 0xC022);
      return 0;
    }
  }
  // The block's size prefix counts itself; a FARPOOL block is not read past its allocation.
  DWORD size = 0;
  std::memcpy(&size, block, 4);
  const DWORD allocated = FarBlockSize(block);
  if (allocated != 0xFFFFFFFFu && size > allocated) size = allocated;
  // A bare prefix holds no trap, and the length goes on as a WORD: 65539 bytes less the 4 of the
  // prefix is 65535, the most that fits.
  if (size <= 4 || size > 0xFFFF + 4u) return 0;
  SnmpReq* decoded = nullptr;
  if (COMUNIT2SNMPREQ(static_cast<const BYTE*>(block) + 4, static_cast<WORD>(size - 4), &decoded) != 0 || !decoded)
    return 0;
  // 0 stands for a sender on this object's own node. For another node the registry supplies the
  // object that goes into the address.
  const DWORD origin =
      NodeOf(senderId) != NodeOf(objectId_) ? static_cast<DWORD>(Send(HUBX_REGISTRY_ID, reg::OM_GET_CURRENT_OBJECT)) : 0;
  TrapEvent event;
  const BOOL built = BuildTrapEvent(event, *decoded, origin);
  delete decoded;
  return built ? SendToManager(event) : 0;
}

// A trap manager that went away since it was found is looked up again, once.
LRESULT EvtSinkAgentObject::SendToManager(const TrapEvent& event) {
  const LPARAM record = reinterpret_cast<LPARAM>(&event);
  if (Send(alertVoyagerId_, om::trap_manager::OM_TRAP_EVENT, record) == -1 && ERROR_CODE() == HUBX_ERR_NO_RECEIVER) {
    alertVoyagerId_ = GetInstanceOfClass("AlertVoyager", 0);
    if (!alertVoyagerId_) {
      Warn(259, 0xC022);
      return 0;
    }
    return Send(alertVoyagerId_, om::trap_manager::OM_TRAP_EVENT, record) != -1;
  }
  return 1;
}

// FALSE means the trap is dropped. The event may then be partly filled, with its text but no
// address, so the caller must not send it.
BOOL EvtSinkAgentObject::BuildTrapEvent(TrapEvent& event, const SnmpReq& trap, DWORD origin) {
  const ObjectIdentifier* enterprise = trap.GetEnterprise();
  const WORD index = mib_->GetTrapNumber(static_cast<DWORD>(trap.GetGenericTrap()), static_cast<DWORD>(trap.GetSpecificTrap()),
                                         enterprise ? enterprise->GetData() : nullptr,
                                         enterprise ? static_cast<WORD>(enterprise->GetLength()) : 0);
  // An enterprise trap that the MIB does not know is not lost: it comes under the table's entry for
  // unknown traps, named by its enterprise and number. A generic trap the MIB lacks is not passed on.
  const bool unknown = index == 0xFFFF;
  if (unknown && trap.GetGenericTrap() != kEnterpriseSpecific) return FALSE;

  // Zeroed work space, far longer than the field, so that strnlen finds an end. At most the first
  // 254 characters reach the event.
  std::string text(kTextBuffer, '\0');
  if (unknown) {
    if (enterprise)
      mib_->OidToString(enterprise->GetData(), static_cast<WORD>(enterprise->GetLength()), text.data(),
                        static_cast<WORD>(kTextBuffer - 16));
    std::string name = std::string(text.c_str()) + " specific " + std::to_string(trap.GetSpecificTrap());
    std::memcpy(text.data(), name.c_str(), std::min(name.size() + 1, kTextBuffer - 1));
  } else {
    mib_->GetTrapName(index, text.data(), static_cast<WORD>(kTextBuffer));
  }
  size_t length = strnlen(text.data(), kTextBuffer);
  for (int i = 0; i < std::max(trap.GetVarCount(), 0); ++i) {
    const SnmpVar* var = trap.GetVar(i);
    if (!var) continue;
    if (i == 0 && length + 3 < kTextBuffer) {
      std::memcpy(text.data() + length, " - ", 3);
      length += 3;
    }
    const WORD room = static_cast<WORD>(kTextBuffer - length);
    mib_->OidToString(var->GetOidData(), static_cast<WORD>(var->GetOidLength()), text.data() + length, room);
    const size_t name = strnlen(text.data() + length, room);
    // Stops before the separator would reach the end of the buffer: with length 4000 and a name of
    // 93, 4000 + 93 + 3 is 4096 and nothing more is added.
    if (length + name + 3 >= kTextBuffer) break;
    length += name;
    std::memcpy(text.data() + length, " = ", 3);
    length += 3;
    length += mib_->FormatValue(*var, text.data() + length, static_cast<UINT>(kTextBuffer - length));
    length = strnlen(text.data(), kTextBuffer);
  }
  text.resize(std::min(length, kEventTextLimit));
  SetFieldText(event.eventText, text.c_str());

  const OctetString* source = trap.GetSourceAddress();
  // The record's address is filled as an IP address, so a trap over another transport or with a
  // source that is not 4 bytes long is dropped.
  if (trap.GetTransport() != kUdp || !source || source->GetLength() != 4) return FALSE;
  event.address.SetIpAddress(source->GetData(), origin);
  event.addressName[0] = 0;
  event.agentId = GetTrapAgentId();
  // The ids run against the MIB's order: with 5 traps, index 0 has id 5 and index 4 has id 1.
  // TableSync numbers the table the same way, and the two must be changed together.
  event.trapId = unknown ? kUnknownTrapId : static_cast<WORD>(trapCount_ - index);
  MibAccess::FormatTimeTicks(trap.GetTimeStamp(), event.timeText, sizeof event.timeText);
  return TRUE;
}

// Counts the MIB's traps, and with push also writes them to the trap agent's table. With compare a
// table that already matches is left untouched. FALSE comes only from a lack of memory for the
// name buffer; having no trap agent counts as success.
BOOL EvtSinkAgentObject::TableSync(bool push, bool compare) {
  std::vector<std::string> names;
  {
    auto buffer = std::unique_ptr<char[]>(new (std::nothrow) char[kNameBuffer]);
    if (!buffer) return FALSE;
    // Index 0xFFFF is kept out, as it is the value BuildTrapEvent takes for an unknown trap.
    for (WORD i = 0; i < 0xFFFF; ++i) {
      buffer[0] = 0;
      if (!mib_->GetTrapName(i, buffer.get(), kNameBuffer)) break;
      names.emplace_back(buffer.get(), strnlen(buffer.get(), kNameBuffer));
    }
  }
  trapCount_ = static_cast<WORD>(names.size());
  if (!push) return TRUE;
  const DWORD trapAgent = GetTrapAgentId();
  if (!trapAgent) return TRUE;
  if (compare) {
    IdArray listed;
    AppendIdList(reinterpret_cast<void*>(GSend(0, trapAgent, agent::OM_AGENT_LIST_TRAPS)), listed, TRUE);
    std::erase(listed, kUnknownTrapId);  // not one of the MIB's: it stays with its severity and actions
    bool equal = listed.size() == names.size();
    // The listed ids must be 1, 2, 3 and so on, with the names in reverse: of 5 names, id 1 has to
    // be names[4] and id 5 names[0].
    for (size_t k = 0; equal && k < listed.size(); ++k) {
      auto* name = reinterpret_cast<char*>(GSend(0, trapAgent, agent::OM_AGENT_GET_TRAP, static_cast<LPARAM>(k + 1)));
      equal = listed[k] == k + 1 && !IsNullObjectId(name) && names[trapCount_ - 1 - k] == name;
      // The name is a block the receiver frees, also when it did not match.
      if (!IsNullObjectId(name)) GLOBALFREEPOINTER(name);
    }
    if (equal) return TRUE;
    // One difference replaces the whole table, since an inserted trap can shift the ids of others.
    for (DWORD id : listed) GSend(0, trapAgent, agent::OM_AGENT_DELETE_TRAP, id);
  }
  for (WORD i = 0; i < trapCount_; ++i) {
    const LPCSTR description = mib_->GetTrapDescr(i);
    void* block = MakeTrapEntryBlock(static_cast<WORD>(trapCount_ - i), 1, names[i], description ? description : "");
    if (!block) break;
    GSend(0, trapAgent, agent::OM_AGENT_ADD_TRAP, reinterpret_cast<LPARAM>(block));
    GLOBALFREEPOINTER(block);
  }
  return TRUE;
}

// 377: a 32-bit value and a memory block, result 32-bit; 378 and 379: a 32-bit value, result 32-bit.
namespace {
const DescriptionRow kMaintainerRows[] = {
    {DESC_MESSAGE, OM_TRAP, 0},
    {DESC_RESULT, DESC_LONG, 0},
    {DESC_ARG, DESC_LONG, 0},
    {DESC_ARG, DESC_BLOCK, 0},
    {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, OM_MAINTAINER_SUBSCRIBE, 0},
    {DESC_RESULT, DESC_LONG, 0},
    {DESC_ARG, DESC_LONG, 0},
    {DESC_END_ENTRY, 0, 0},
    {DESC_MESSAGE, OM_MAINTAINER_UNSUBSCRIBE, 0},
    {DESC_RESULT, DESC_LONG, 0},
    {DESC_ARG, DESC_LONG, 0},
    {DESC_END_ENTRY, 0, 0},
    {DESC_END_TABLE, 0, 0},
};
constexpr LRESULT kVersion = 0x10000;  // 1.0
}  // namespace

EvtSinkAgentObjectClass::EvtSinkAgentObjectClass() : QVClassObject(0, kMaintainerClassName) {
  SetInstanceRows(kMaintainerRows);
}

LRESULT EvtSinkAgentObjectClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case om::classobj::OM_GET_VERSION:
      return kVersion;
    case om::classobj::OM_CREATE:
      return Create(static_cast<WORD>(p1));
    case om::classobj::OM_CLASS_36:
      return 0;
    case OM_MAINTAINER_RESYNC:
      return Resync();
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT EvtSinkAgentObjectClass::Create(WORD restore) {
  if (Module().maintainer) return 0;
  WORD status = 0;
  EvtSinkAgentObject* maintainer = nullptr;
  try {
    maintainer = new EvtSinkAgentObject(objectId_, status);
  } catch (...) {
    return 0;
  }
  // Not yet an instance, so it is deleted directly; once CreateInstance has given it an id it goes
  // by OM_DESTROY.
  if (status != 0) {
    delete maintainer;
    return 0;
  }
  const DWORD id = CreateInstance(maintainer);
  if (!id) return 0;
  Module().maintainer = maintainer;
  Module().maintainerId = id;
  // The trap ids depend on trapCount, so it is counted after a restore too; the table itself then
  // comes back from the host's archive.
  if (!maintainer->TableSync(restore == 0, false)) {
    Send(id, om::object::OM_DESTROY);
    return 0;
  }
  // Last, so that trapCount_ and the table are in place when traps start to arrive.
  maintainer->SubscribeAtServer();
  return id;
}

// Compares before writing, so a table that still matches the MIB keeps its entries. The reply is 1
// in every case, also without a maintainer or after a failure, so the sender cannot tell from it
// whether the table was renewed.
LRESULT EvtSinkAgentObjectClass::Resync() {
  EvtSinkAgentObject* maintainer = Module().maintainer;
  if (!maintainer) return 1;
  if (!maintainer->TableSync(true, true)) {
    if (const DWORD agent = GetTrapAgentId()) Send(agent, om::object::OM_DESTROY);
    Warn(257, 0xC023);
  }
  maintainer->SubscribeAtServer();
  return 1;
}

}  // namespace evtsink
