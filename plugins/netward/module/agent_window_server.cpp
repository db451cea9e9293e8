// The agent window's road to its agent: the connection object it belongs to, the "SNMP Server" it
// submits through, the watchdog over the request in flight, and the objects it hands to others.
#include <algorithm>

#include "agent_view.h"
#include "agent_window.h"
#include "gsend.h"
#include "host_messages.h"
#include "module_state.h"
#include "netward_messages.h"
#include "netward_texts.h"
#include "object_directory.h"
#include "snmp_server_messages.h"
#include "snmp_values.h"
#include "timer_messages.h"
#include "timer_service.h"
#include "user_stat.h"
#include "view_messages.h"
#include "windows.h"

using namespace om::agent_window;
namespace reg = om::registry;
using netward::Text;

namespace {
constexpr DWORD kWatchdogMs = 60000;
constexpr DWORD kWatchdogTicks = 1090;  // 55 ms each: a check a minute
constexpr WORD kServerMajorVersion = 2;
constexpr WORD kReconnect = 82;  // to "QV Connection": open that connection again
constexpr WORD kVariablesTaken = 41, kArrayDiscard = 37;
constexpr WORD kDragStart = 32;
}  // namespace

void AgentWindow::WatchOrigin(BOOL loaded) {
  const auto current = static_cast<DWORD>(Send(HUBX_REGISTRY_ID, reg::OM_GET_CURRENT_OBJECT));
  if (!loaded) originId_ = IsValidObjectId(current) ? current : 0;
  if (originId_) Send(HUBX_REGISTRY_ID, reg::OM_WATCH_OBJECT_STATE, originId_, OM_OBJECT_STATE_CHANGED);
  active_ = (originId_ == 0 || current == originId_) ? 1 : 0;
  if (agent_) agent_->SetRequester(MAKE_GLOBAL_ID(objectId_));
  FillAddress();
}

void AgentWindow::FillAddress() {
  BYTE value[4] = {0, 0, 0, 0};
  const OctetString* address = agent_ ? agent_->GetAddress() : nullptr;
  if (address && address->GetLength() >= 4) std::memcpy(value, address->GetData(), 4);
  address_.SetIpAddress(value, originId_);
}

// The timer object is made when nobody has made it yet: a window opened before any other timer user
// of the session would otherwise have no watchdog at all. A class registered here is the module's to
// shut down (the manager class does, when it goes).
void AgentWindow::StartWatchdog() {
  DWORD timer = 0;
  WORD registeredHere = 0;
  GetTimerQueObj(timer, registeredHere);
  if (registeredHere) netward::Module().timerClassRegistered = true;
  if (!IsValidObjectId(timer)) return;
  Send(timer, om::timer::OM_TIMER_START_PERIODIC, kWatchdogTicks, OM_AW_WATCHDOG);
}

LRESULT AgentWindow::CheckOrigin() {
  if (active_) return 1;
  if (const DWORD connection = FindClass("QV Connection")) Send(connection, kReconnect, originId_);
  return 0;
}

DWORD AgentWindow::ConnectServer() {
  const std::string connecting = Text(text::kConnecting);
  SendToHost(om::host::OM_HOST_STATUS_TEXT, reinterpret_cast<LPARAM>(connecting.c_str()));
  DWORD server = 0;
  const DWORD local = GetInstanceOfClass("SNMP Server", 0);
  if (LOWORD(originId_) != 0) {
    IdArray ids;
    if (AppendIdList(reinterpret_cast<void*>(Send(HUBX_REGISTRY_ID, reg::OM_LIST_OBJECTS_ALL_NODES,
                                                  reinterpret_cast<LPARAM>("SNMP Server"))),
                     ids, TRUE)) {
      const DWORD localGlobal = local ? MAKE_GLOBAL_ID(local) : 0;
      for (DWORD id : ids)
        if (id != localGlobal) {
          server = id;
          break;
        }
    }
  } else {
    server = local;
  }
  DWORD result = 0;
  if (!IsValidObjectId(server)) {
    netward::ShowWarningText(0, Text(text::kNoServer).c_str(), Caption().c_str(), help::kNoServer);
  } else if (HIWORD(static_cast<DWORD>(Send(server, OM_GET_VERSION))) != kServerMajorVersion) {
    netward::ShowWarningText(0, Text(text::kServerVersion).c_str(), Caption().c_str(), help::kServerVersion);
  } else {
    Send(server, om::snmp_server::OM_SNMP_CONNECT);
    result = server;
  }
  SendToHost(om::host::OM_HOST_RESTORE_STATUS);
  return result;
}

void AgentWindow::DisconnectServer() {
  if (IsValidObjectId(serverId_)) Send(serverId_, om::snmp_server::OM_SNMP_DISCONNECT);
  serverId_ = 0;
}

LRESULT AgentWindow::SubmitRequest(WORD cookie, void* block) {
  if (!active_) {
    Post(objectId_, OM_AW_CHECK_ORIGIN);
    return -2;
  }
  if (!IsValidObjectId(serverId_)) serverId_ = ConnectServer();
  if (!IsValidObjectId(serverId_)) return -1;
  const LRESULT posted = Post(serverId_, om::snmp_server::OM_SNMP_SUBMIT, cookie, reinterpret_cast<LPARAM>(block));
  if (posted == -1) {
    // Nothing is out: the watchdog stays as it was, and the next submission connects again.
    DisconnectServer();
    return -1;
  }
  pendingCookie_ = cookie;
  requestPending_ = 1;
  submitTick_ = GetTickCount();
  return posted;
}

// The transport itself ends a request after its time-out on every try; the watchdog only catches
// one whose answer got lost on the way, so it never fails a request the transport still carries.
DWORD AgentWindow::WatchdogLimit() const {
  if (!agent_) return kWatchdogMs;
  const DWORD tries = static_cast<DWORD>(agent_->GetRetries()) + 1;
  const DWORD timeout = std::min<DWORD>(agent_->GetTimeout(), 0xFFFF);
  return std::max(kWatchdogMs, timeout * tries);
}

LRESULT AgentWindow::CheckWatchdog() {
  if (!requestPending_) return 0;
  const DWORD now = GetTickCount();
  if (now < submitTick_) {
    submitTick_ = now;
    return 0;
  }
  if (now - submitTick_ > WatchdogLimit()) Send(objectId_, OM_SNMP_FAILED, pendingCookie_, 258);
  return 1;
}

void AgentWindow::DeliverVariables(DWORD arrayId) {
  if (Send(variableTarget_, kVariablesTaken, arrayId) == -1) GSend(0, arrayId, kArrayDiscard);
  PostToView(LMBN_REFRESHED);
}

BOOL AgentWindow::StartDrag(WORD manySelected) {
  const DWORD entityClass = FindClass("Variable Entity");
  if (!entityClass) return FALSE;
  const DWORD agentClass = FindClass("DDAgent Class");
  const DWORD dragAgent = agentClass ? GetInstanceOfClass("DDAgent Class", 0) : 0;
  if (!dragAgent) return FALSE;
  const auto entity = static_cast<DWORD>(GSend(0, entityClass, om::classobj::OM_CREATE));
  if (!IsValidObjectId(entity)) return FALSE;
  if (Send(dragAgent, kDragStart, entity, manySelected ? 5 : 1) == 1) {
    ownObjects_.push_back(entity);
    return TRUE;
  }
  // The drag did not start: the entity made for it goes again.
  GSend(0, entity, OM_DESTROY);
  return FALSE;
}

void AgentWindow::OpenTable(LPCSTR text, HGLOBAL agentRecord) {
  if (!CheckOrigin()) {
    GlobalFree(agentRecord);
    EndViewOperation(text::kNotCurrent);
    return;
  }
  const DWORD tableClass = FindClass("SNMP TAB");
  const LRESULT table = tableClass ? Send(tableClass, om::classobj::OM_CREATE,
                                          MAKELONG(agentRecord, LOWORD(originId_)),
                                          reinterpret_cast<LPARAM>(text))
                                   : 0;
  if (!IsValidObjectId(static_cast<DWORD>(table))) {
    // A table that was not made did not take the record.
    if (!tableClass) GlobalFree(agentRecord);
    EndViewOperation(0);
  }
}
