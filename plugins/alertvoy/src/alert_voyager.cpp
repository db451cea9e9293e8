#include "alert_voyager.h"

#include <new>

#include "alertvoy_messages.h"
#include "archive_io.h"
#include "bounded_text.h"
#include "description.h"
#include "far_copy.h"
#include "farpool.h"
#include "host_messages.h"
#include "logview_messages.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "severity.h"
#include "texts.h"
#include "trap_dialog.h"
#include "trap_event.h"
#include "windows.h"
#include "warnings.h"

namespace alertvoy {

using namespace om::trap_manager;
namespace agent = om::trap_agent;
namespace reg = om::registry;

namespace {

constexpr WORD kShowHelp = 129;

// The menu entry the host offers for the trap configuration dialog (OM_HOST_ADD_ENTRY), and its help.
struct HostEntryRecord {
  WORD reserved;
  LPCSTR text;
  WORD message;
  DWORD objectId;
};
struct HostEntryHelp {
  LPCSTR text;
  WORD context;
  WORD reserved;
};

// 32: result 32-bit, one structure argument of 443 bytes (the TrapEvent).
const DescriptionRow kManagerRows[] = {
    {DESC_MESSAGE, OM_TRAP_EVENT, 0}, {DESC_RESULT, DESC_LONG, 0}, {DESC_ARG, DESC_STRUCT, sizeof(TrapEvent)},
    {DESC_END_ENTRY, 0, 0},          {DESC_END_TABLE, 0, 0},
};

}  // namespace

LRESULT AlertVoyager::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY: {
      const DWORD host = GetInstanceOfClass("Tolvex", 0);
      if (host && hostEntry_) Send(host, om::host::OM_HOST_REMOVE_ENTRY, hostEntry_);
      hostEntry_ = 0;
      return Destroy();
    }
    case OM_IS_PERSISTENT:
      return 1;
    case OM_TRAP_EVENT: {
      const auto* event = reinterpret_cast<const TrapEvent*>(p1);
      return IsNullObjectId(event) ? 0 : Dispatch(*event);
    }
    case OM_GET_SEVERITY_COLOR: {
      auto* colour = reinterpret_cast<DWORD*>(p2);
      SeverityRecord record;
      if (IsNullObjectId(colour) || !SeverityRecordAt(LOWORD(p1), record)) return 0;
      std::memcpy(colour, &record.colour, sizeof record.colour);
      return 1;
    }
    case OM_GET_SEVERITY_NAME: {
      SeverityRecord record;
      if (!SeverityRecordAt(static_cast<DWORD>(p1), record)) return 0;
      return qv::FarCopy(FieldText(record.name));
    }
    case OM_SHOW_TRAP_BROWSER:
      return ShowTrapBrowser(p1);
    case OM_OPEN_TRAP_DIALOG:
      OpenTrapDialog(p1);
      return QVLeaf::OnMessage(senderId, message, p1, p2);
    case kShowHelp: {
      const DWORD help = GetInstanceOfClass("Help Manager Class", 0);
      return help ? Send(help, om::help::OM_HELP_SHOW, Module().helpId, p1) : 0;
    }
    default:
      return QVLeaf::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT AlertVoyager::Dispatch(const TrapEvent& event) {
  const DWORD agentId = event.agentId, trapId = event.trapId;
  if (agentId == 0) return 0;
  if (Send(agentId, agent::OM_AGENT_IS_ENABLED, trapId) != 1) return 1;
  const WORD severity = LOWORD(Send(agentId, agent::OM_AGENT_GET_SEVERITY, trapId));
  AlarmAddressObjects(event.address, severity);
  return DispatchActions(event, reinterpret_cast<LPARAM>(&event), severity);
}

void AlertVoyager::AlarmAddressObjects(const TypedAddress& address, WORD severity) {
  const std::string className = address.ClassName();
  const auto cls = static_cast<DWORD>(Send(HUBX_REGISTRY_ID, reg::OM_FIND_CLASS, reinterpret_cast<LPARAM>(className.c_str())));
  if (!IsValidObjectId(cls)) return;
  IdArray objects;
  AppendIdList(reinterpret_cast<void*>(Send(cls, om::address_class::OM_ADDRESS_GET_OBJECTS,
                                            reinterpret_cast<LPARAM>(&address))),
               objects, TRUE);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) Send(*it, om::alarm::OM_SET_ALARM_SEVERITY, severity, 1);
}

LRESULT AlertVoyager::DispatchActions(const TrapEvent& event, LPARAM eventPointer, WORD severity) {
  if (severity >= severities_.size() || severities_[severity] == 0) return 0;
  IdArray actions;
  AppendIdList(reinterpret_cast<void*>(Send(severities_[severity], om::severity::OM_SEVERITY_GET_ACTIONS)), actions, TRUE);
  AppendIdList(reinterpret_cast<void*>(Send(event.agentId, agent::OM_AGENT_GET_ACTIONS, event.trapId)), actions, TRUE);
  for (DWORD action : actions) Send(action, om::action::OM_ACTION_EXECUTE, eventPointer);
  return 1;
}

bool AlertVoyager::SeverityRecordAt(DWORD index, SeverityRecord& record) {
  if (index >= severities_.size() || severities_[index] == 0) return false;
  return Send(severities_[index], om::severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&record)) == 1;
}

void AlertVoyager::RebuildSeverityList() {
  severities_.clear();
  IdArray ids;
  AppendIdList(reinterpret_cast<void*>(Send(HUBX_REGISTRY_ID, reg::OM_LIST_OBJECTS,
                                            reinterpret_cast<LPARAM>(kSeverityClassName))),
               ids, TRUE);
  for (DWORD id : ids) {
    SeverityRecord record;
    if (Send(id, om::severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&record)) != 1) continue;
    if (record.id >= severities_.size()) severities_.resize(size_t{record.id} + 1, 0);
    severities_[record.id] = id;
  }
}

// The request's parent, else the host's active MDI child, else its MDI client. The request is read
// within its 90 bytes; its title ends at the field's end whatever the caller left there.
void AlertVoyager::OpenTrapDialog(LPARAM p1) {
  TrapDialogRequest request{};
  const bool given = !IsNullObjectId(reinterpret_cast<void*>(p1));
  if (given) std::memcpy(&request, reinterpret_cast<const void*>(p1), sizeof request);
  request.title[sizeof request.title - 1] = '\0';
  HWND parent = given ? static_cast<HWND>(request.parentWindow) : 0;
  if (!parent) {
    if (const DWORD host = GetInstanceOfClass("Tolvex", 0)) {
      const auto client = static_cast<HWND>(Send(host, om::host::OM_HOST_GET_MDI_CLIENT));
      if (client) {
        const auto active = static_cast<HWND>(LOWORD(::SendMessage(client, WM_MDIGETACTIVE, 0, 0)));
        parent = active ? active : client;
      }
    }
  }
  RunTrapDialog(parent, given ? &request : nullptr);
  RebuildSeverityList();
}

LRESULT AlertVoyager::ShowTrapBrowser(LPARAM address) {
  const DWORD browser = GetInstanceOfClass("Trap Browser", 0);
  if (!browser) {
    Warn(help::kNoTrapBrowser, Text(text::kNoTrapBrowser), 2);
    return 0;
  }
  if (address == 0)
    Send(browser, om::trap_browser::OM_BROWSER_OPEN);
  else
    Send(browser, om::trap_browser::OM_BROWSER_SELECT, address, 3);
  return 1;
}

void AlertVoyager::AddHostEntry() {
  const DWORD host = GetInstanceOfClass("Tolvex", 0);
  if (!host) return;
  const std::string text = Text(text::kHostEntry), helpText = Text(text::kHostEntryHelp);
  const HostEntryRecord record{0, text.c_str(), OM_OPEN_TRAP_DIALOG, objectId_};
  const HostEntryHelp help{helpText.c_str(), static_cast<WORD>(help::kTrapDialog), 0};
  hostEntry_ = LOWORD(Send(host, om::host::OM_HOST_ADD_ENTRY, reinterpret_cast<LPARAM>(&record),
                           reinterpret_cast<LPARAM>(&help)));
}

// The archive has no empty object, so only the slots that hold a severity are written; the loader
// puts each severity back at the index of its record id, where a rebuild would put it.
SHORT AlertVoyager::Store(DWORD archiveId) {
  if (!QVLeaf::Store(archiveId)) return 0;
  ArchiveIo out(*this, archiveId);
  IdArray held;
  for (DWORD id : severities_)
    if (id) held.push_back(id);
  if (!out.Word(static_cast<WORD>(held.size()))) return 0;
  for (DWORD id : held)
    if (!out.Object(id)) return 0;
  return 1;
}

SHORT AlertVoyager::Load(DWORD archiveId) {
  if (!QVLeaf::Load(archiveId)) return 0;
  ArchiveIo in(*this, archiveId);
  WORD count = 0;
  if (!in.ReadWord(count)) return 0;
  IdArray ids;
  for (WORD i = 0; i < count; ++i) {
    DWORD id = 0;
    if (!in.ReadObject(id)) return 0;
    ids.push_back(id);
  }
  severities_.clear();
  for (DWORD id : ids) {
    SeverityRecord record;
    if (Send(id, om::severity::OM_SEVERITY_GET_RECORD, reinterpret_cast<LPARAM>(&record)) != 1) continue;
    if (record.id >= severities_.size()) severities_.resize(size_t{record.id} + 1, 0);
    severities_[record.id] = id;
  }
  return 1;
}

AlertVoyagerClass::AlertVoyagerClass() : QVClassObject(0, kAlertVoyagerClassName) {
  SetInstanceRows(kManagerRows);
  if (const DWORD help = GetInstanceOfClass("Help Manager Class", 0)) {
    const std::string title = Text(text::kHelpTitle);
    Module().helpId = static_cast<DWORD>(Send(help, om::help::OM_HELP_REGISTER, reinterpret_cast<LPARAM>(title.c_str()),
                                              reinterpret_cast<LPARAM>("ALERTVOY")));
  }
}

LRESULT AlertVoyagerClass::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_DESTROY:
      if (const DWORD help = GetInstanceOfClass("Help Manager Class", 0); help && Module().helpId)
        Send(help, om::help::OM_HELP_UNREGISTER, Module().helpId);
      Module().helpId = 0;
      return QVClassObject::OnMessage(senderId, message, p1, p2);
    case om::classobj::OM_LOAD:
      return LoadOne(p1, p2);
    case om::classobj::OM_CREATE:
      return Create();
    default:
      return QVClassObject::OnMessage(senderId, message, p1, p2);
  }
}

// There is one trap manager: a second instance would split the severities and the host entry.
LRESULT AlertVoyagerClass::Create() {
  if (InstanceCount()) return 0;
  auto* manager = new (std::nothrow) AlertVoyager(objectId_);
  if (!manager) return 0;
  const DWORD id = CreateInstance(manager);
  if (!id) return 0;
  manager->RebuildSeverityList();
  manager->AddHostEntry();
  return id;
}

LRESULT AlertVoyagerClass::LoadOne(LPARAM archiveId, LPARAM number) {
  if (InstanceCount()) return 0;
  auto* manager = new (std::nothrow) AlertVoyager(objectId_);
  if (!manager) return 0;
  const DWORD id = archiveId && number ? RegisterInstance(manager, static_cast<DWORD>(number)) : 0;
  if (!IsValidObjectId(id)) {
    delete manager;
    return 0;
  }
  manager->AddHostEntry();
  if (Send(id, om::object::OM_LOAD, archiveId) != 0) return 1;
  Send(id, OM_DESTROY);
  return 0;
}

}  // namespace alertvoy
