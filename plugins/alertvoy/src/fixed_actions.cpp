#include "fixed_actions.h"

#include <cstring>
#include <new>

#include "address_name.h"
#include "alertvoy_messages.h"
#include "archive_io.h"
#include "bounded_text.h"
#include "farpool.h"
#include "gsend.h"
#include "host_messages.h"
#include "ini_access.h"
#include "logview_messages.h"
#include "module_state.h"
#include "object_directory.h"
#include "om_messages.h"
#include "texts.h"
#include "trap_db_record.h"
#include "trap_event.h"
#include "warnings.h"
#include "windows.h"

namespace alertvoy {

using namespace om::action;

namespace {

constexpr DWORD kNoSeverityColour = 333333;  // 0x00051615
constexpr size_t kSeverityNameInRecord = 30;

const TrapEvent* EventOf(LPARAM p) {
  const auto* event = reinterpret_cast<const TrapEvent*>(p);
  return IsNullObjectId(event) ? nullptr : event;
}

// The trap's severity index, as its agent gives it.
WORD SeverityOf(const TrapEvent& event) {
  return LOWORD(GSend(0, event.agentId, om::trap_agent::OM_AGENT_GET_SEVERITY, event.trapId));
}

// The colour of a severity as the trap manager gives it; none (333333) for severity 0, without the
// manager or without its answer.
DWORD SeverityColour(WORD severity, DWORD manager) {
  DWORD colour = 0;
  return severity != 0 && manager &&
                 GSend(0, manager, om::trap_manager::OM_GET_SEVERITY_COLOR, severity,
                       reinterpret_cast<LPARAM>(&colour)) == 1
             ? colour
             : kNoSeverityColour;
}

}  // namespace

LRESULT ActionBeep::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_IS_PERSISTENT:
      return 1;
    case OM_ACTION_EXECUTE:
      MessageBeep(beepType_);
      return 1;
    default:
      return Action::OnMessage(senderId, message, p1, p2);
  }
}

SHORT ActionBeep::Store(DWORD archiveId) {
  return Action::Store(archiveId) && ArchiveIo(*this, archiveId).Word(beepType_);
}

SHORT ActionBeep::Load(DWORD archiveId) {
  return Action::Load(archiveId) && ArchiveIo(*this, archiveId).ReadWord(beepType_);
}

LRESULT ActionTrapLine::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_IS_PERSISTENT:
      return 1;
    case OM_ACTION_EXECUTE: {
      const TrapEvent* event = EventOf(p1);
      if (!event) return 0;
      const DWORD host = GetInstanceOfClass("Tolvex", 0);
      if (!host) {
        Warn(help::kNoHost, Text(text::kNoHost), 1);
        return 0;
      }
      // The host gets a terminated copy, whatever the sender left in the field, and the colour the
      // trap's record gets in the trap database.
      const std::string line = FieldText(event->eventText);
      const DWORD colour = SeverityColour(SeverityOf(*event), GetInstanceOfClass("AlertVoyager", 0));
      Send(host, om::host::OM_HOST_TRAP_LINE, reinterpret_cast<LPARAM>(line.c_str()), static_cast<LPARAM>(colour));
      return 1;
    }
    default:
      return Action::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT ActionTrapBase::OnMessage(DWORD senderId, WORD message, LPARAM p1, LPARAM p2) {
  switch (message) {
    case OM_IS_PERSISTENT:
      return 1;
    case OM_ACTION_EXECUTE:
      return SendRecord(p1);
    default:
      return Action::OnMessage(senderId, message, p1, p2);
  }
}

LRESULT ActionTrapBase::SendRecord(LPARAM p1) {
  const TrapEvent* event = EventOf(p1);
  if (!event) return 0;
  const DWORD browser = GetInstanceOfClass("Trap Browser", 0);
  if (!browser) {
    Warn(help::kNoTrapBrowser, Text(text::kNoTrapBrowser), 2);
    return 0;
  }
  TrapDbRecord record;
  std::memcpy(&record.address, &event->address, sizeof record.address);
  SetFieldText(record.timeText, FieldText(event->timeText).c_str());
  SetFieldText(record.eventText, FieldText(event->eventText).c_str());
  const auto name = AddressName(event->address);
  SetFieldText(record.addressName, name ? name->c_str() : Text(text::kNoAddressName).c_str());

  const WORD severity = SeverityOf(*event);
  const DWORD manager = GetInstanceOfClass("AlertVoyager", 0);
  std::string severityName = Text(text::kNoSeverityName);
  if (manager) {
    auto* text = reinterpret_cast<char*>(GSend(0, manager, om::trap_manager::OM_GET_SEVERITY_NAME, severity));
    if (!IsNullObjectId(text)) {
      severityName.assign(text, strnlen(text, kSeverityNameInRecord));
      GLOBALFREEPOINTER(text);
    }
  }
  SetFieldText(record.severityName, severityName.substr(0, kSeverityNameInRecord).c_str());
  record.severityColor = SeverityColour(severity, manager);
  // The browser's answer tells whether it took the record.
  const LRESULT taken =
      GSend(0, browser, om::trap_browser::OM_BROWSER_APPEND_TRAP, reinterpret_cast<LPARAM>(&record), 2);
  return taken != 0 && taken != -1;
}

ActionBeepClass::ActionBeepClass() : ActionKindClass("Warning Sounds", text::kBeepClass) {}

QVLeaf* ActionBeepClass::MakeInstance() { return new (std::nothrow) ActionBeep(objectId_, 0xFFFF); }

// One instance per entry of RCDATA "SoundTypes": WORD count, then {WORD beep type, name}.
LRESULT ActionBeepClass::CreateDefaults() {
  if (InstanceCount()) return 0;
  const HINSTANCE module = qv::ResourceModule();
  const HRSRC found = FindResource(module, "SoundTypes", RT_RCDATA);
  const HGLOBAL loaded = found ? LoadResource(module, found) : 0;
  const auto* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  if (!bytes) {
    if (loaded) FreeResource(loaded);
    return 0;
  }
  const size_t size = SizeofResource(module, found);
  size_t at = 2;
  WORD count = 0;
  if (size >= 2) std::memcpy(&count, bytes, 2);
  for (WORD i = 0; i < count && at + 2 <= size; ++i) {
    WORD type;
    std::memcpy(&type, bytes + at, 2);
    at += 2;
    const void* nul = std::memchr(bytes + at, 0, size - at);
    if (!nul) break;
    const size_t end = static_cast<size_t>(static_cast<const BYTE*>(nul) - bytes);
    auto* beep = new (std::nothrow) ActionBeep(objectId_, type);
    if (beep) {
      beep->SetName(std::string(reinterpret_cast<const char*>(bytes + at), end - at));
      CreateInstance(beep);
    }
    at = end + 1;
  }
  UnlockResource(loaded);
  FreeResource(loaded);
  return 1;
}

ActionTrapLineClass::ActionTrapLineClass() : ActionKindClass("Trap Window", text::kTrapLineClass) {}
QVLeaf* ActionTrapLineClass::MakeInstance() { return new (std::nothrow) ActionTrapLine(objectId_); }
LRESULT ActionTrapLineClass::CreateDefaults() { return CreateFixedInstance(text::kTrapWindowName); }

ActionTrapBaseClass::ActionTrapBaseClass() : ActionKindClass("Trap Database", text::kTrapBaseClass) {}
QVLeaf* ActionTrapBaseClass::MakeInstance() { return new (std::nothrow) ActionTrapBase(objectId_); }
LRESULT ActionTrapBaseClass::CreateDefaults() { return CreateFixedInstance(text::kTrapDatabaseName); }

}  // namespace alertvoy
